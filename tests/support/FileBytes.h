/// \file
/// What a file holds, for a test to compare before and after.
#pragma once

#include <QByteArray>
#include <QString>

namespace trevalo::test {

/// The bytes of the file \p path; a text that no file holds where it cannot be read, so that
/// an unreadable file never equals one that was read.
QByteArray Bytes(const QString& path);

} // namespace trevalo::test
