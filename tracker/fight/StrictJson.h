/// \file
/// JSON read only as RFC 8259 writes it, each key of an object once: a text that two readers
/// could take in two ways is refused rather than guessed at.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace trevalo {

/// The value \p json holds, after a byte-order mark at its start if there is one. Anything else
/// throws Exception saying what is wrong and where: "it is not JSON: invalid escape sequence
/// (line 3, column 14)", or "\"turn\" is given twice (line 9, column 5)".
QJsonValue ReadStrictJson(const QByteArray& json);

/// \p text in quotes as JSON writes it, with every character that does not show, such as
/// U+FEFF, as its \\u escape: a message shows which key the file holds, not one like it.
QString JsonQuoted(const QString& text);

} // namespace trevalo
