/// \file
/// A file read whole, safely: only a regular file, told before it is opened, never waited on.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

namespace trevalo {

/// \p path as messages name a file: whole, in quotes.
QString QuotedPath(const QString& path);

/// Why the file that \p status tells of is no regular file, in the user's words; empty for a
/// regular file.
QString NotRegular(const struct stat& status);

/// A regular file's bytes and how many names (hard links) it has.
struct RegularFile {
    QByteArray Bytes;
    nlink_t Names = 1;
};

/// Reads \p path whole. Anything but a regular file is refused before it is opened (opening a
/// device can act on it), and a named pipe is not waited on; what was opened is checked again,
/// in case the name changed hands meanwhile. A file larger than \p largest bytes is refused as
/// too large for \p kind. A failure throws Exception saying why, without naming the file.
RegularFile ReadRegularFile(const QString& path, qint64 largest, const QString& kind);

} // namespace trevalo
