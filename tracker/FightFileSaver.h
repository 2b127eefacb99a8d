/// \file
/// A fight kept in a file: the file is written once after each action that changed the fight.
/// A write that fails is told once, with its reason; the fight stays in the window, and each
/// later change is written again, until one succeeds and the next failure is told anew. The
/// saver holds the file's lock: each write first locks the file again where its lock has gone,
/// and fails while another program holds the lock since.
#pragma once

#include "tracker/Fight.h"
#include "tracker/FightFileLock.h"

#include <QObject>
#include <QString>
#include <memory>

namespace trevalo {

class TfrmTrevaloMain;

class FightFileSaver : public QObject {
    Q_OBJECT
public:
    /// Puts \p fight, read from \p path, into \p main and keeps the fight in \p path from now
    /// on, holding the file's \p lock; the window's title names the file.
    static void Keep(TfrmTrevaloMain& main, const QString& path, const Fight& fight,
                     std::unique_ptr<FightFileLock> lock);

private:
    FightFileSaver(TfrmTrevaloMain& main, QString path, std::unique_ptr<FightFileLock> lock);

    void Save(const Fight& fight);

    QString path_;
    std::unique_ptr<FightFileLock> lock_;
    bool failing_ = false; ///< a write failed and was told, and none has succeeded since
};

} // namespace trevalo
