/// \file
/// Text kept as UTF-8 read back with every character it holds.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace trevalo {

/// \p utf8 as text. Unlike QString::fromUtf8, a U+FEFF at the start stays: it is a character
/// of the text, not a byte-order mark, as a name may begin with one.
QString TextFromUtf8(QByteArrayView utf8);

} // namespace trevalo
