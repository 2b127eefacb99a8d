/// \file
/// A fight kept in a file: the file is written once after each action that changed the fight.
/// A write that fails is told once, with its reason; the fight stays in the window, and each
/// later change is written again, until one succeeds and the next failure is told anew. The
/// saver holds the file's lock: each write first locks the file again where its lock has gone,
/// and fails while another program holds the lock since.
#pragma once

#include "tracker/fight/Fight.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/keeping/KeptWrites.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace trevalo {

class FightWatch;

class FightFileSaver : public QObject {
    Q_OBJECT
public:
    /// Keeps the fight that \p watch tells in \p path, which holds \p written, holding the
    /// file's \p lock. Owned by \p owner.
    FightFileSaver(QObject& owner, FightWatch& watch, QString path, Fight written,
                   std::unique_ptr<FightFileLock> lock);

    const QString& Path() const { return path_; }
    /// Whether the file holds \p fight, as the last write or the reading that succeeded left it.
    bool Holds(const Fight& fight) const { return written_ == fight; }
    /// Writes \p fight to the file now; the failure's message, untold, or nothing.
    std::optional<QString> Write(const Fight& fight);
    /// From now on a failure is not told: the end of the program tells what became of the fight.
    void Hush() { writes_.Hush(); }

private:
    void WriteNow(const Fight& fight);

    QString path_;
    std::unique_ptr<FightFileLock> lock_;
    Fight written_;
    KeptWrites writes_;
};

} // namespace trevalo
