/// \file
/// One program per fight file: a lock file beside the file, FILE.lock, held while the file is
/// open. It stands beside the file that the name given leads to, its symbolic links followed
/// and its folder named by its real path, so that every name of a file finds the same lock.
/// A lock whose program has ended without taking it down is taken over; one whose program runs
/// refuses the file, naming that program.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace trevalo {

/// The lock file of the fight file \p path.
QString FightLockPath(const QString& path);

/// How long a lock file's maker may take to name itself once it holds the file: one that names
/// no holder after this and is held by no one was cut short as it was made.
inline constexpr int kLockMakerGrace = 100;

/// Tries to lock \p lock at once, taking a dead holder's lock over, also one cut short as it
/// was made (as is the guard a take-over makes beside it); false while a running program holds
/// it, or when it cannot be made (lock.error() says which).
bool TryFightLock(QLockFile& lock);

/// Holds the lock of a fight file for as long as it lives.
class FightFileLock {
public:
    /// Locks the fight file \p path. Throws Exception naming the file and the program that
    /// holds it while one does; where no lock can be made there (a folder that cannot be
    /// written to, or none), or \p path leads to something other than a file (a folder, a
    /// device), nothing is held, and opening the file tells what is wrong.
    static std::unique_ptr<FightFileLock> Take(const QString& path);

    /// Locks the file again where its lock file has gone, as with its folder removed and made
    /// again, or where none could be made before. Throws Exception naming the file and the
    /// program that holds it, where another one has taken it since.
    void Hold();

    ~FightFileLock();
    FightFileLock(const FightFileLock&) = delete;
    FightFileLock& operator=(const FightFileLock&) = delete;

private:
    explicit FightFileLock(QString path);

    /// Tries to lock; false while a running program holds the lock.
    bool Lock();
    /// Whether the lock held is still the file at its name.
    bool StillThere() const;
    /// The message of a refusal that begins with \p cannot: the file and the program that
    /// holds its lock.
    QString Refusal(const QString& cannot) const;

    QString path_; ///< the fight file's name as given
    std::unique_ptr<QLockFile> lock_;
    quint64 device_ = 0; ///< the lock file's device and inode while it is held
    quint64 inode_ = 0;
};

} // namespace trevalo
