/// \file
/// The fight of a program started without a file, kept against a crash: after each action that
/// changed it, it is written as a fight file is, to a recovery file of this program's own in the
/// user's state folder, locked while the program runs. Every end of the program that takes it
/// down in order deletes the file; so a recovery file whose lock's program no longer runs is
/// the fight of a program that crashed, or one that its fight file could not take as the program
/// ended (see FightRescue), and the next start offers it back (see RecoveredFight).
#pragma once

#include "tracker/fight/Fight.h"
#include "tracker/keeping/KeptWrites.h"

#include <QLockFile>
#include <QObject>
#include <QString>

namespace trevalo {

class FightWatch;
struct RecoveredFight;

class FightRecovery : public QObject {
public:
    /// Keeps the fight that \p watch tells from now on; owned by \p owner. Nothing is written
    /// before the first change.
    FightRecovery(QObject& owner, FightWatch& watch);
    /// Deletes the recovery file, as the program ends in order.
    ~FightRecovery() override;

    /// Takes the file of \p recovered, whose fight the window holds, as this program's own.
    void Adopt(RecoveredFight& recovered);

private:
    void Save(const Fight& fight);
    void Delete();

    QString path_;
    QLockFile lock_;
    KeptWrites writes_;
    bool ended_ = false; ///< the program is ending: nothing is written any more
};

} // namespace trevalo
