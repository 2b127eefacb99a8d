/// \file
/// The fight of a fight file that cannot take it, kept as the program ends in a recovery file
/// of this program's own, with the note of the file it belonged to: the next start without a
/// file offers it back and names that file.
#pragma once

#include "tracker/fight/Fight.h"

#include <QLockFile>
#include <QString>
#include <optional>

namespace trevalo {

class FightRescue {
public:
    /// For the fight of the fight file \p origin.
    explicit FightRescue(const QString& origin);
    FightRescue(const FightRescue&) = delete;
    FightRescue& operator=(const FightRescue&) = delete;

    /// The recovery file.
    const QString& Path() const { return path_; }
    /// Whether the recovery file holds \p fight.
    bool Holds(const Fight& fight) const { return kept_ == fight; }

    /// Keeps \p fight in the recovery file, locked while the program runs, so that no other
    /// start offers it yet. Throws Exception with the reason when it cannot be kept.
    void Keep(const Fight& fight);
    /// The program ends: the next start may offer the fight.
    void Release() { lock_.unlock(); }
    /// The fight file holds the fight again: nothing is kept.
    void Delete();

private:
    QString origin_;
    QString path_;
    QLockFile lock_;
    bool written_ = false; ///< files of it may be there
    std::optional<Fight> kept_;
};

} // namespace trevalo
