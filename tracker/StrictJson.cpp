#include "tracker/StrictJson.h"

#include "platform/Exception.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <optional>
#include <rapidjson/reader.h>
#include <vector>

namespace trevalo {

namespace {

/// As deep as Qt's own reader went; a fight file needs three levels.
constexpr std::size_t kDeepest = 1024;

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

/// "line 3, column 14" for the byte at \p offset, counting characters, not bytes.
QString PlaceOf(const QByteArray& json, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, json.size());
    const QByteArrayView before(json.constData(), offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    qsizetype column = 1;
    for (qsizetype at = lineStart; at < offset; ++at)
        if ((static_cast<unsigned char>(json[at]) & 0xC0) != 0x80)
            ++column;
    return QStringLiteral("line %1, column %2").arg(before.count('\n') + 1).arg(column);
}

/// What is wrong, and the offset in the text that it is told at.
struct Failure {
    QString what;
    qsizetype at;
};

/// One key of an object and its value, in the order the text gives them.
struct Member {
    QString key;
    qsizetype at; ///< the key's opening quote
    QJsonValue value;
};

/// An array or an object that has begun and not yet ended, with its values so far.
struct Open {
    bool isObject;
    QJsonArray values;
    std::vector<Member> members;
};

/// Qt's JSON values put together from the reader's events. The text is read in place, so that
/// each text that the reader hands over lies where the file has it, and tells its place.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
public:
    explicit ValueBuilder(const char* text)
        : text_(text) {}

    bool Null() { return Add(QJsonValue(QJsonValue::Null)); }
    bool Bool(bool flag) { return Add(flag); }
    /// A number as its text, read in full precision as Qt reads it: a whole number as such
    /// where it fits in 64 bits, as a double otherwise.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const QByteArray number = QByteArray::fromRawData(text, length);
        bool whole = false;
        const qint64 integer = number.toLongLong(&whole);
        if (whole)
            return Add(integer);
        const double real = number.toDouble();
        if (std::isinf(real)) {
            failure_ = {QStringLiteral("it is not JSON: number too large"), OffsetOf(text)};
            return false;
        }
        return Add(real);
    }

    bool String(const char* text, rapidjson::SizeType length, bool) {
        const std::optional<QString> decoded = Decoded(text, length);
        return decoded && Add(*decoded);
    }

    bool Key(const char* text, rapidjson::SizeType length, bool) {
        const std::optional<QString> decoded = Decoded(text, length);
        if (decoded)
            open_.back().members.push_back({*decoded, OffsetOf(text) - 1, QJsonValue()});
        return decoded.has_value();
    }

    bool StartObject() { return Start(true); }
    bool StartArray() { return Start(false); }

    bool EndObject(rapidjson::SizeType) {
        std::vector<Member> members = std::move(open_.back().members);
        open_.pop_back();
        std::stable_sort(members.begin(), members.end(),
                         [](const Member& a, const Member& b) { return a.key < b.key; });
        // Told at the first place in the text where a key comes again.
        const Member* again = nullptr;
        for (std::size_t i = 1; i < members.size(); ++i)
            if (members[i].key == members[i - 1].key && (!again || members[i].at < again->at))
                again = &members[i];
        if (again) {
            failure_ = {JsonQuoted(again->key) + QStringLiteral(" is given twice"), again->at};
            return false;
        }
        // In the object's own order each key goes to its end.
        QJsonObject object;
        for (Member& member : members)
            object.insert(member.key, std::move(member.value));
        return Add(object);
    }

    bool EndArray(rapidjson::SizeType) {
        const QJsonArray values = std::move(open_.back().values);
        open_.pop_back();
        return Add(values);
    }

    const QJsonValue& Root() const { return root_; }

    /// What ended the reading, where it was one of this builder's own checks.
    const std::optional<Failure>& Failed() const { return failure_; }

    /// "object" or "array": the innermost one still open, which a text cut short leaves
    /// unterminated; nullptr where none is.
    const char* Innermost() const {
        if (open_.empty())
            return nullptr;
        return open_.back().isObject ? "object" : "array";
    }

private:
    qsizetype OffsetOf(const char* at) const { return at - text_; }

    /// \p text as UTF-8 that the reader has checked, but for a \\u escape of half a surrogate
    /// pair that it passes on as such; a byte-order mark at its start is a character as any.
    std::optional<QString> Decoded(const char* text, rapidjson::SizeType length) {
        QString decoded = decoder_.decode(QByteArrayView(text, length));
        if (decoder_.hasError()) {
            failure_ = {QStringLiteral("it is not JSON: unpaired surrogate escape in a string"),
                        OffsetOf(text) - 1};
            return std::nullopt;
        }
        return decoded;
    }

    bool Start(bool isObject) {
        if (open_.size() == kDeepest)
            return false;
        open_.push_back({isObject, QJsonArray(), {}});
        return true;
    }

    bool Add(QJsonValue value) {
        if (open_.empty())
            root_ = std::move(value);
        else if (open_.back().isObject)
            open_.back().members.back().value = std::move(value);
        else
            open_.back().values.append(std::move(value));
        return true;
    }

    const char* text_;
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom};
    std::vector<Open> open_;
    QJsonValue root_;
    std::optional<Failure> failure_;
};

/// What a reader's error code means, in words that fit "it is not JSON: ...".
QString Problem(rapidjson::ParseErrorCode code, QByteArrayView text, qsizetype at,
                const char* innermost) {
    using namespace rapidjson;
    if (at >= text.size()) {
        if (code == kParseErrorStringMissQuotationMark)
            return QStringLiteral("unterminated string");
        return innermost ? QStringLiteral("unterminated %1").arg(QLatin1String(innermost))
                         : QStringLiteral("no value");
    }
    if (text[at] == '\0')
        return QStringLiteral("illegal zero byte");
    switch (code) {
    case kParseErrorDocumentRootNotSingular:
        return QStringLiteral("garbage at the end of the document");
    case kParseErrorObjectMissName:
        return QStringLiteral("missing key");
    case kParseErrorObjectMissColon:
        return QStringLiteral("missing colon after a key");
    case kParseErrorObjectMissCommaOrCurlyBracket:
        return QStringLiteral("missing comma or } after a value");
    case kParseErrorArrayMissCommaOrSquareBracket:
        return QStringLiteral("missing comma or ] after a value");
    case kParseErrorStringUnicodeEscapeInvalidHex:
        return QStringLiteral("invalid escape sequence");
    case kParseErrorStringEscapeInvalid:
        return text[at] == '\\' ? QStringLiteral("invalid escape sequence")
                                : QStringLiteral("control character not escaped in a string");
    case kParseErrorStringUnicodeSurrogateInvalid:
        return QStringLiteral("unpaired surrogate escape in a string");
    case kParseErrorStringInvalidEncoding:
        return QStringLiteral("invalid UTF8 string");
    case kParseErrorNumberTooBig:
        return QStringLiteral("number too large");
    case kParseErrorNumberMissFraction:
    case kParseErrorNumberMissExponent:
        return QStringLiteral("illegal number");
    case kParseErrorTermination:
        return QStringLiteral("too deeply nested document");
    default:
        return QStringLiteral("illegal value");
    }
}

} // namespace

QJsonValue ReadStrictJson(const QByteArray& json) {
    const qsizetype skipped = json.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const QByteArrayView original = QByteArrayView(json).sliced(skipped);
    // Read in place, in a copy: every text the reader hands over lies where the file has it.
    // The reader checks a character's UTF-8 only after taking up to three bytes past its first:
    // zeros behind the end keep them in the copy.
    QByteArray text = original.toByteArray() + QByteArray(3, '\0');
    ValueBuilder builder(text.constData());
    rapidjson::InsituStringStream stream(text.data());
    rapidjson::Reader reader;
    // Numbers as their texts: the reader's own full precision would need its stack, which it
    // begins with a null pointer's arithmetic.
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag |
                                rapidjson::kParseValidateEncodingFlag |
                                rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
    Failure failure;
    if (builder.Failed()) {
        failure = *builder.Failed();
    } else if (result.IsError()) {
        // A refused beginning of an array or object is told at its bracket.
        const qsizetype at = static_cast<qsizetype>(result.Offset()) -
                             (result.Code() == rapidjson::kParseErrorTermination ? 1 : 0);
        failure = {QStringLiteral("it is not JSON: ") +
                       Problem(result.Code(), original, at, builder.Innermost()),
                   at};
    } else if (const auto end = static_cast<qsizetype>(stream.Tell()); end < original.size()) {
        // The reader takes a zero byte for the end of the text.
        failure = {QStringLiteral("it is not JSON: illegal zero byte"), end};
    } else {
        return builder.Root();
    }
    throw Exception(
        QStringLiteral("%1 (%2)").arg(failure.what, PlaceOf(json, skipped + failure.at)));
}

QString JsonQuoted(const QString& text) {
    QString quoted(QLatin1Char('"'));
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text[at];
        const bool pair =
            unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const char32_t character =
            pair ? QChar::surrogateToUcs4(unit, text[at + 1]) : char32_t{unit.unicode()};
        if (unit == QLatin1Char('"') || unit == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + unit;
        else if (QChar::isPrint(character))
            quoted += pair ? text.mid(at, 2) : QString(unit);
        else
            for (qsizetype part = at; part <= at + pair; ++part)
                quoted +=
                    QStringLiteral("\\u%1").arg(text[part].unicode(), 4, 16, QLatin1Char('0'));
        at += pair;
    }
    return quoted + QLatin1Char('"');
}

} // namespace trevalo
