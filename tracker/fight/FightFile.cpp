#include "tracker/fight/FightFile.h"

#include "platform/Exception.h"
#include "platform/FileSizeSignal.h"
#include "tracker/fight/FightJson.h"
#include "tracker/fight/RegularFile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

namespace trevalo {

namespace {

QString SeveralNames(nlink_t names) {
    return names < 2 ? QString()
                     : QStringLiteral("it has %1 names (hard links), and a save under this one "
                                      "would leave the others with an old fight")
                           .arg(names);
}

[[noreturn]] void CannotOpen(const QString& path, const QString& reason) {
    throw Exception(
        QStringLiteral("Cannot open the fight file %1: %2").arg(QuotedPath(path), reason));
}

// Why a fight cannot be kept in the file \p status tells of, or nothing where it can: only a
// regular file holds one; and a save writes a new file under one name, so that a file of
// several names (hard links) would keep an old fight under the others.
QString Unfit(const struct stat& status) {
    return S_ISREG(status.st_mode) ? SeveralNames(status.st_nlink) : NotRegular(status);
}

} // namespace

Fight ReadFightFile(const QString& path) {
    RegularFile file;
    try {
        file = ReadRegularFile(path, kLargestFightFile, QStringLiteral("a fight file"));
    } catch (const Exception& error) {
        CannotOpen(path, error.Message());
    }
    const QString names = SeveralNames(file.Names);
    if (!names.isEmpty())
        CannotOpen(path, names);
    try {
        return FightFromJson(file.Bytes);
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
        throw Exception(
            QStringLiteral("Cannot save the fight to %1: %2").arg(QuotedPath(path), reason));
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
