#include "tracker/fight/StrictJson.h"

#include "platform/Exception.h"
#include "platform/Utf8Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <rapidjson/reader.h>
#include <string_view>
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
    std::string_view key; ///< its UTF-8, where the reader left it in the text
    qsizetype at;         ///< its opening quote
    QJsonValue value;
};

/// An array or an object that has begun and not yet ended, with its values so far. Kept for
/// the next one as deep, so that a table's rows take no new list of members each.
struct Open {
    bool isObject = false;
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
    /// A number as its text: a whole number as such where it fits in 64 bits, as the nearest
    /// double otherwise.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* const end = text + length;
        qint64 integer = 0;
        if (const auto read = std::from_chars(text, end, integer);
            read.ec == std::errc() && read.ptr == end)
            return Add(integer);
        double real = 0;
        if (const auto read = std::from_chars(text, end, real); read.ec == std::errc())
            return Add(real);
        // Out of a double's range: beyond it too large, below it zero.
        real = QByteArray::fromRawData(text, length).toDouble();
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
        if (HalfSurrogate(text, length))
            return false;
        Innermost().members.push_back({{text, length}, OffsetOf(text) - 1, QJsonValue()});
        return true;
    }

    bool StartObject() { return Start(true); }
    bool StartArray() { return Start(false); }

    bool EndObject(rapidjson::SizeType) {
        std::vector<Member>& members = open_[--depth_].members;
        std::stable_sort(members.begin(), members.end(),
                         [](const Member& a, const Member& b) { return a.key < b.key; });
        // Told at the first place in the text where a key comes again.
        const Member* again = nullptr;
        for (std::size_t i = 1; i < members.size(); ++i)
            if (members[i].key == members[i - 1].key && (!again || members[i].at < again->at))
                again = &members[i];
        if (again) {
            failure_ = {JsonQuoted(*Decoded(again->key.data(), again->key.size())) +
                            QStringLiteral(" is given twice"),
                        again->at};
            return false;
        }
        // In the object's own order each key goes to its end.
        QJsonObject object;
        for (const Member& member : members) {
            const bool ascii = std::all_of(member.key.cbegin(), member.key.cend(),
                                           [](char byte) { return (byte & 0x80) == 0; });
            if (ascii)
                object.insert(QLatin1String(member.key.data(), member.key.size()), member.value);
            else
                object.insert(*Decoded(member.key.data(), member.key.size()), member.value);
        }
        members.clear();
        return Add(object);
    }

    bool EndArray(rapidjson::SizeType) {
        QJsonArray values;
        values.swap(open_[--depth_].values);
        return Add(values);
    }

    const QJsonValue& Root() const { return root_; }

    /// What ended the reading, where it was one of this builder's own checks.
    const std::optional<Failure>& Failed() const { return failure_; }

    /// "object" or "array": the innermost one still open, which a text cut short leaves
    /// unterminated; nullptr where none is.
    const char* InnermostKind() const {
        if (depth_ == 0)
            return nullptr;
        return open_[depth_ - 1].isObject ? "object" : "array";
    }

private:
    qsizetype OffsetOf(const char* at) const { return at - text_; }

    /// Whether \p text holds a \\u escape of half a surrogate pair, which the reader passes
    /// on as such, the three bytes ED A0..BF xx; it is told.
    bool HalfSurrogate(const char* text, std::size_t length) {
        const QByteArrayView bytes(text, static_cast<qsizetype>(length));
        for (qsizetype at = bytes.indexOf('\xED'); at >= 0; at = bytes.indexOf('\xED', at + 1))
            if (at + 1 < bytes.size() && static_cast<unsigned char>(bytes[at + 1]) >= 0xA0) {
                failure_ = {QStringLiteral("it is not JSON: unpaired surrogate escape in a string"),
                            OffsetOf(text) - 1};
                return true;
            }
        return false;
    }

    /// \p text as UTF-8 that the reader has checked, but for half a surrogate pair.
    std::optional<QString> Decoded(const char* text, std::size_t length) {
        if (HalfSurrogate(text, length))
            return std::nullopt;
        return TextFromUtf8(QByteArrayView(text, static_cast<qsizetype>(length)));
    }

    Open& Innermost() { return open_[depth_ - 1]; }

    bool Start(bool isObject) {
        if (depth_ == kDeepest)
            return false;
        if (depth_ == open_.size())
            open_.emplace_back();
        open_[depth_++].isObject = isObject;
        return true;
    }

    bool Add(QJsonValue value) {
        if (depth_ == 0)
            root_ = std::move(value);
        else if (Innermost().isObject)
            Innermost().members.back().value = std::move(value);
        else
            Innermost().values.append(value);
        return true;
    }

    const char* text_;
    std::vector<Open> open_;
    std::size_t depth_ = 0;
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
                       Problem(result.Code(), original, at, builder.InnermostKind()),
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
