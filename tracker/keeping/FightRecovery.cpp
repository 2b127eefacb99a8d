#include "tracker/keeping/FightRecovery.h"

#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/fight/RecoveryFiles.h"
#include "tracker/keeping/FightWatch.h"
#include "tracker/keeping/RecoveredFight.h"

#include <QFile>
#include <QGuiApplication>

namespace trevalo {

FightRecovery::FightRecovery(QObject& owner, FightWatch& watch)
    : QObject(&owner)
    , path_(NewRecoveryPath())
    , lock_(FightLockPath(path_))
    , writes_([](const QString& failure) {
        qWarning("Trevalo: the fight cannot be kept against a crash: %s", qUtf8Printable(failure));
    }) {
    connect(&watch, &FightWatch::Changed, this,
            [this](const Fight&, const Fight& after) { Save(after); });
    // Logging out may end the program without its loop's end; a change after a logout that
    // was cancelled is kept again.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &FightRecovery::Delete);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, [this] {
        ended_ = true;
        Delete();
    });
}

FightRecovery::~FightRecovery() {
    Delete();
}

void FightRecovery::Adopt(RecoveredFight& recovered) {
    if (!writes_.Run([this] { LockRecoveryFile(lock_, path_); }))
        return;
    // Moved, so that at every moment one of the two files holds the fight.
    if (!QFile::rename(recovered.Path, path_)) {
        Save(recovered.Taken);
        QFile::remove(recovered.Path);
    }
    // Restored, it is this program's fight, kept as any other without a file.
    QFile::remove(OriginNotePath(recovered.Path));
    recovered.Lock->unlock();
}

void FightRecovery::Save(const Fight& fight) {
    if (ended_)
        return;
    // A new fight is what a start without a crash shows anyway.
    if (fight == Fight()) {
        QFile::remove(path_);
        return;
    }
    writes_.Run([this, &fight] {
        LockRecoveryFile(lock_, path_);
        WriteFightFile(path_, fight);
    });
}

void FightRecovery::Delete() {
    QFile::remove(path_);
}

} // namespace trevalo
