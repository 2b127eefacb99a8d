#include "tracker/fight/FightFileLock.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

namespace trevalo {

namespace {

// The maker of a lock file holds it (the native lock) before it names itself in it; a file that
// no one holds and that names no one, even after the maker's moment, was left by a maker that
// ended. Taken down under that native lock, as a stale lock is.
bool RemoveIfCutShort(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || ::flock(file.handle(), LOCK_EX | LOCK_NB) != 0)
        return false;
    QLockFile lock(path);
    qint64 pid = 0;
    QString host;
    QString application;
    const auto namesItsMaker = [&] { return lock.getLockInfo(&pid, &host, &application); };
    if (namesItsMaker())
        return false;
    QThread::msleep(kLockMakerGrace);
    return !namesItsMaker() && QFile::remove(path);
}

// The system follows no more links than this in one name.
constexpr int kMostLinks = 40;

// The file that \p path leads to, by its real path. Where there is none yet, the name that
// saving makes: its links followed as saving follows them, in its folder's real path.
QString FileBehind(const QString& path) {
    QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    for (int links = 0; file.isSymLink() && links < kMostLinks; ++links)
        file.setFile(file.symLinkTarget());
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

// Letting go of a lock removes the file at its name: once its own file has gone, that is
// another program's lock, or nothing. So such a lock is kept, unused, as long as the program
// runs.
void KeepUnused(std::unique_ptr<QLockFile> lost) {
    static auto& unused = *new std::vector<std::unique_ptr<QLockFile>>;
    unused.push_back(std::move(lost));
}

} // namespace

QString FightLockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

bool TryFightLock(QLockFile& lock) {
    // Only a holder that has ended counts as gone, however long a program keeps its file open.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    // The guard first: a take-over cut short leaves one that blocks every later take-over.
    const bool guardRemoved = RemoveIfCutShort(lock.fileName() + QStringLiteral(".rmlock"));
    const bool lockRemoved = RemoveIfCutShort(lock.fileName());
    return (guardRemoved || lockRemoved) && lock.tryLock(0);
}

FightFileLock::FightFileLock(QString path)
    : path_(std::move(path))
    , lock_(std::make_unique<QLockFile>(FightLockPath(FileBehind(path_)))) {}

FightFileLock::~FightFileLock() {
    if (lock_->isLocked() && !StillThere())
        KeepUnused(std::move(lock_));
}

std::unique_ptr<FightFileLock> FightFileLock::Take(const QString& path) {
    std::unique_ptr<FightFileLock> held(new FightFileLock(path));
    // Nothing is locked beside what is no file, as a device: opening it refuses it.
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return held;
    if (!held->Lock())
        throw Exception(held->Refusal(QStringLiteral("Cannot open the fight file")));
    return held;
}

void FightFileLock::Hold() {
    if (lock_->isLocked()) {
        if (StillThere())
            return;
        const QString name = lock_->fileName();
        KeepUnused(std::exchange(lock_, std::make_unique<QLockFile>(name)));
    }
    if (!Lock())
        throw Exception(Refusal(QStringLiteral("Cannot save the fight to")));
}

bool FightFileLock::Lock() {
    if (!TryFightLock(*lock_))
        return lock_->error() != QLockFile::LockFailedError;
    // Where it cannot be told, no file matches and the next save locks anew.
    struct stat held {};
    ::stat(QFile::encodeName(lock_->fileName()).constData(), &held);
    device_ = held.st_dev;
    inode_ = held.st_ino;
    return true;
}

bool FightFileLock::StillThere() const {
    // The file held stays open, so no other file can take its inode while it is held.
    struct stat there {};
    return ::stat(QFile::encodeName(lock_->fileName()).constData(), &there) == 0 &&
           there.st_dev == device_ && there.st_ino == inode_;
}

QString FightFileLock::Refusal(const QString& cannot) const {
    qint64 pid = 0;
    QString host;
    QString application;
    lock_->getLockInfo(&pid, &host, &application);
    return QStringLiteral("%1 \"%2\": it is open in another program, %3 (process %4 on %5)")
        .arg(cannot, QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath()),
             application.isEmpty() ? QStringLiteral("unnamed") : application, QString::number(pid),
             host.isEmpty() ? QStringLiteral("this computer") : host);
}

} // namespace trevalo
