/*
 * Leaves a fight's lock file behind by taking the lock in a forked child that ends without
 * unlocking.
 */
#include "tests/support/EndedLockHolder.h"

#include "tracker/fight/FightFileLock.h"

#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trevalo::test {

void LockInAProgramThatEnds(const QString& path) {
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(FightLockPath(path));
        // _exit skips QLockFile's destructor, so the lock file stays on disk; exit code 1 reports
        // that the lock could not be taken.
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(FightLockPath(path)));
}

} // namespace trevalo::test
