#include "tracker/fight/RegularFile.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace trevalo {

QString QuotedPath(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
           QLatin1Char('"');
}

QString NotRegular(const struct stat& status) {
    if (S_ISREG(status.st_mode))
        return QString();
    const char* const kind = S_ISDIR(status.st_mode)    ? "a folder"
                             : S_ISFIFO(status.st_mode) ? "a named pipe"
                             : S_ISSOCK(status.st_mode) ? "a socket"
                             : S_ISCHR(status.st_mode)  ? "a character device"
                             : S_ISBLK(status.st_mode)  ? "a block device"
                                                        : "a special file";
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
}

namespace {

void RefuseIrregular(const struct stat& status) {
    const QString irregular = NotRegular(status);
    if (!irregular.isEmpty())
        throw Exception(irregular);
}

} // namespace

RegularFile ReadRegularFile(const QString& path, qint64 largest, const QString& kind) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0)
        RefuseIrregular(status);
    // Opened so that a named pipe does not wait for a writer, nor a terminal becomes the
    // program's.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0)
        throw Exception(qt_error_string(errno));
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw Exception(file.errorString());
    }
    if (::fstat(handle, &status) != 0)
        throw Exception(qt_error_string(errno));
    RefuseIrregular(status);
    // One byte past the largest is read, so that a file that holds more than its size says
    // (one that grows, or one the system makes as it is read) is told too.
    const bool tooLarge = file.size() > largest;
    RegularFile read{tooLarge ? QByteArray() : file.read(largest + 1), status.st_nlink};
    if (file.error() != QFileDevice::NoError)
        throw Exception(file.errorString());
    if (tooLarge || read.Bytes.size() > largest)
        throw Exception(QStringLiteral("it is larger than %1 MiB, too large for %2")
                            .arg(largest >> 20)
                            .arg(kind));
    return read;
}

} // namespace trevalo
