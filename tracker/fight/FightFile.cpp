#include "tracker/fight/FightFile.h"

#include "platform/Exception.h"
#include "platform/FileSizeSignal.h"
#include "tracker/fight/FightJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace trevalo {

namespace {

QString Named(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
           QLatin1Char('"');
}

[[noreturn]] void CannotOpen(const QString& path, const QString& reason) {
    throw Exception(QStringLiteral("Cannot open the fight file %1: %2").arg(Named(path), reason));
}

// Why a fight cannot be kept in the file \p status tells of, or nothing where it can: only a
// regular file holds one; and a save writes a new file under one name, so that a file of
// several names (hard links) would keep an old fight under the others.
QString Unfit(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return status.st_nlink < 2
                   ? QString()
                   : QStringLiteral("it has %1 names (hard links), and a save under this one "
                                    "would leave the others with an old fight")
                         .arg(status.st_nlink);
    }
    const char* const kind = S_ISDIR(status.st_mode)    ? "a folder"
                             : S_ISFIFO(status.st_mode) ? "a named pipe"
                             : S_ISSOCK(status.st_mode) ? "a socket"
                             : S_ISCHR(status.st_mode)  ? "a character device"
                             : S_ISBLK(status.st_mode)  ? "a block device"
                                                        : "a special file";
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
}

void RefuseUnfit(const QString& path, const struct stat& status) {
    const QString unfit = Unfit(status);
    if (!unfit.isEmpty())
        CannotOpen(path, unfit);
}

} // namespace

Fight ReadFightFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // Told before it is opened: opening a device can act on it.
    if (::stat(name.constData(), &status) == 0)
        RefuseUnfit(path, status);
    // What was opened is checked again, in case the name changed hands meanwhile; opened so
    // that a named pipe does not wait for a writer, nor a terminal becomes the program's.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0)
        CannotOpen(path, qt_error_string(errno));
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        CannotOpen(path, file.errorString());
    if (::fstat(handle, &status) != 0)
        CannotOpen(path, qt_error_string(errno));
    RefuseUnfit(path, status);
    // One byte past the largest is read, so that a file that holds more than its size says
    // (one that grows, or one the system makes as it is read) is told too.
    const bool tooLarge = file.size() > kLargestFightFile;
    const QByteArray json = tooLarge ? QByteArray() : file.read(kLargestFightFile + 1);
    if (file.error() != QFileDevice::NoError)
        CannotOpen(path, file.errorString());
    if (tooLarge || json.size() > kLargestFightFile)
        CannotOpen(path, QStringLiteral("it is larger than %1 MiB, too large for a fight file")
                             .arg(kLargestFightFile >> 20));
    try {
        return FightFromJson(json);
    } catch (const Exception& error) {
        CannotOpen(path, error.Message());
    }
}

void WriteFightFile(const QString& path, const Fight& fight) {
    FailWritesPastTheSizeLimit();
    const QByteArray json = FightToJson(fight);
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        file.cancelWriting();
        throw Exception(QStringLiteral("Cannot save the fight to %1: %2").arg(Named(path), reason));
    };
    struct stat status {};
    const QString unfit =
        ::stat(QFile::encodeName(path).constData(), &status) == 0 ? Unfit(status) : QString();
    if (!unfit.isEmpty())
        fail(unfit);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // A write cut short by a file size limit reports no error: what reached the disk is
    // measured before the new file takes the old one's place.
    const bool whole = file.write(json) == json.size() && file.flush();
    if (!whole || file.size() != json.size())
        fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                  : QStringLiteral("the file was cut short"));
    if (!file.commit())
        fail(file.errorString());
}

Fight OpenFightFile(const QString& path) {
    // A name that leads to nothing yet, also a link, is made; any other failure to reach the
    // file (a loop of links, a folder that cannot be searched) is told by reading it.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 || errno != ENOENT)
        return ReadFightFile(path);
    const Fight fight;
    WriteFightFile(path, fight);
    return fight;
}

} // namespace trevalo
