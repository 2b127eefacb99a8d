/*
 * Reads a whole file for before-and-after comparisons, with a marker text when it cannot be
 * opened.
 */
#include "tests/support/FileBytes.h"

#include <QFile>

namespace trevalo::test {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace trevalo::test
