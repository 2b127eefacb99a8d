#include "tracker/keeping/FightRescue.h"

#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/fight/RecoveryFiles.h"

#include <QFileInfo>

namespace trevalo {

FightRescue::FightRescue(const QString& origin)
    : origin_(QFileInfo(origin).absoluteFilePath())
    , path_(NewRecoveryPath())
    , lock_(FightLockPath(path_)) {}

void FightRescue::Keep(const Fight& fight) {
    LockRecoveryFile(lock_, path_);
    // The note first: a fight offered without it would not say whose it was.
    WriteOrigin(path_, origin_);
    written_ = true;
    kept_.reset();
    WriteFightFile(path_, fight);
    kept_ = fight;
}

void FightRescue::Delete() {
    if (std::exchange(written_, false))
        DeleteRecoveryFile(path_);
    kept_.reset();
    lock_.unlock();
}

} // namespace trevalo
