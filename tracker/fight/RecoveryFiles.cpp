/*
 * Names, locks, annotates and deletes recovery files kept in the trevalo folder of the user's
 * state folder. Each file's origin lives in a note beside it. The note is replaced whole when
 * written, and it reads back as empty when it is missing or oversized. Deleting a recovery file
 * takes its note with it.
 */
#include "tracker/fight/RecoveryFiles.h"

#include "platform/Exception.h"
#include "tracker/fight/FightFileLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace trevalo {

namespace {

// Far beyond any path; a larger note is no note of this program's.
constexpr qint64 kLongestNote = 64 * 1024;

} // namespace

QString RecoveryFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value counts as unset: for example, XDG_STATE_HOME=state falls back to
    // ~/.local/state.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/trevalo");
}

QString NewRecoveryPath() {
    // The process's number alone could come again after a crash, naming a stale file.
    return RecoveryFolder() + QStringLiteral("/fight-%1-%2.trevalo")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QDateTime::currentMSecsSinceEpoch());
}

void LockRecoveryFile(QLockFile& lock, const QString& path) {
    if (lock.isLocked())
        return;
    if (!QDir().mkpath(RecoveryFolder()))
        throw Exception(QStringLiteral("Cannot make the folder \"%1\"")
                            .arg(QDir::toNativeSeparators(RecoveryFolder())));
    if (!TryFightLock(lock))
        throw Exception(QStringLiteral("Cannot lock \"%1\"").arg(QDir::toNativeSeparators(path)));
}

QString OriginNotePath(const QString& path) {
    return path + QStringLiteral(".origin");
}

void WriteOrigin(const QString& path, const QString& origin) {
    QSaveFile note(OriginNotePath(path));
    const QByteArray bytes = origin.toUtf8();
    // QSaveFile writes to a temporary file, and commit replaces the note only after every byte
    // went through, so a failed write leaves any earlier note in place.
    if (!note.open(QIODevice::WriteOnly) || note.write(bytes) != bytes.size() || !note.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2")
                            .arg(QDir::toNativeSeparators(note.fileName()), note.errorString()));
}

QString ReadOrigin(const QString& path) {
    QFile note(OriginNotePath(path));
    // A missing, unreadable or oversized note all give the same empty answer as a file that has no
    // origin.
    if (!note.open(QIODevice::ReadOnly) || note.size() > kLongestNote)
        return {};
    return QString::fromUtf8(note.readAll());
}

void DeleteRecoveryFile(const QString& path) {
    // Failures are ignored, so a file that is already gone still lets its note be removed.
    QFile::remove(path);
    QFile::remove(OriginNotePath(path));
}

} // namespace trevalo
