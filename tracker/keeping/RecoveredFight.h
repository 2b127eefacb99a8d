/// \file
/// The question at a start without a file: the fight of each recovery file whose program has
/// ended is offered, newest first, until one is taken or the question is dismissed. Yes takes
/// it, No deletes it, and a dismissed question keeps it and the others for the next start. A
/// file that cannot be read, or holds a new fight, is deleted unasked, and so is what an ended
/// program left beside no recovery file.
#pragma once

#include "tracker/fight/Fight.h"

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

namespace trevalo {

/// A recovery file whose fight the user chose to restore, still locked.
struct RecoveredFight {
    QString Path;
    Fight Taken;
    std::unique_ptr<QLockFile> Lock;
};

/// What the question about a recovery file says of \p fight, kept for the fight file \p origin
/// when that is not empty.
QString RecoveryQuestion(const Fight& fight, const QString& origin = {});

/// Asks about the recovery files as above; the fight to restore, or none.
std::optional<RecoveredFight> OfferRecoveredFight();

} // namespace trevalo
