#include "tracker/fight/CombatantsCsv.h"

#include "platform/Exception.h"
#include "platform/Utf8Text.h"
#include "tracker/fight/FightJson.h"

#include <QString>
#include <algorithm>
#include <iterator>
#include <limits>

namespace trevalo {

namespace {

/// The most characters of a bad field that a message quotes.
constexpr int kLongestShown = 20;

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Where the first byte of \p text stands that does not begin a well-formed UTF-8 sequence,
/// or -1 where every one does.
qsizetype FirstNonUtf8(QByteArrayView text) {
    for (qsizetype at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // The bounds of the second byte keep out overlong forms, surrogates and code points
        // past U+10FFFF.
        qsizetype length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            return at;
        }
        if (at + length > text.size())
            return at;
        const auto second = static_cast<unsigned char>(text[at + 1]);
        if (second < low || second > high ||
            !std::all_of(text.begin() + at + 2, text.begin() + at + length, IsContinuation))
            return at;
        at += length;
    }
    return -1;
}

/// Throws \p what after the line and column of byte \p at of \p text.
[[noreturn]] void FailAt(QByteArrayView text, qsizetype at, const QString& what) {
    qsizetype line = 1;
    qsizetype column = 1;
    for (qsizetype i = 0; i < at; ++i) {
        const char byte = text[i];
        if (byte == '\n' || (byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (byte != '\r' && !IsContinuation(byte)) {
            ++column;
        }
    }
    throw Exception(QStringLiteral("line %1, column %2: ").arg(line).arg(column) + what);
}

/// A field of a record: its value, and where it begins in the text (at its opening quote,
/// if it has one), for messages.
struct CsvField {
    QByteArray Text;
    qsizetype Start = 0;
};

/// The records of a CSV text, one at a time.
class CsvRecords {
public:
    explicit CsvRecords(QByteArrayView text)
        : text_(text) {}

    /// The next record's fields into \p fields; false at the end of the text.
    bool Next(std::vector<CsvField>& fields) {
        if (at_ == text_.size())
            return false;
        fields.clear();
        for (;;) {
            CsvField& field = fields.emplace_back();
            field.Start = at_;
            if (at_ < text_.size() && text_[at_] == '"')
                ReadQuoted(field);
            else
                ReadPlain(field);
            if (at_ == text_.size())
                return true;
            const char end = text_[at_++];
            if (end == ',')
                continue;
            if (end == '\r' && at_ < text_.size() && text_[at_] == '\n')
                ++at_;
            return true;
        }
    }

    /// Throws \p what after the line and column of byte \p at.
    [[noreturn]] void Fail(qsizetype at, const QString& what) const { FailAt(text_, at, what); }

private:
    static bool EndsField(char byte) { return byte == ',' || byte == '\r' || byte == '\n'; }

    void ReadPlain(CsvField& field) {
        const qsizetype start = at_;
        for (; at_ < text_.size() && !EndsField(text_[at_]); ++at_)
            if (text_[at_] == '"')
                Fail(at_, QStringLiteral("a double quote stands inside a field that does not "
                                         "begin with one; a field that holds one must be in "
                                         "double quotes, with its own double quotes doubled"));
        field.Text = text_.sliced(start, at_ - start).toByteArray();
    }

    void ReadQuoted(CsvField& field) {
        const qsizetype opening = at_++;
        for (;;) {
            const qsizetype quote = text_.indexOf('"', at_);
            if (quote < 0)
                Fail(opening, QStringLiteral("the double quote that begins this field is never "
                                             "closed"));
            field.Text += text_.sliced(at_, quote - at_);
            at_ = quote + 1;
            if (at_ == text_.size() || text_[at_] != '"')
                break;
            field.Text += '"';
            ++at_;
        }
        if (at_ < text_.size() && !EndsField(text_[at_]))
            Fail(at_, QStringLiteral("text follows the double quote that closes a field; a "
                                     "double quote inside a field must be doubled"));
    }

    QByteArrayView text_;
    qsizetype at_ = 0; ///< where the next record begins, or the text's size at its end
};

/// Where the columns read stand in a record; -1 for one that the file does not have.
struct Columns {
    qsizetype Name = -1;
    qsizetype Init = -1;
    qsizetype Passes = -1;
    qsizetype Count = 0; ///< of the first record
};

/// A column name that the first record may give, and the column it stands for.
struct ColumnName {
    const char* Name;
    qsizetype Columns::*Column;
    const char* What; ///< for messages
};

constexpr ColumnName kColumnNames[] = {{"Name", &Columns::Name, "name"},
                                       {"Init", &Columns::Init, "initiative"},
                                       {"Initiative", &Columns::Init, "initiative"},
                                       {"Passes", &Columns::Passes, "number of passes"}};

Columns FindColumns(const CsvRecords& records, const std::vector<CsvField>& header) {
    Columns columns;
    columns.Count = static_cast<qsizetype>(header.size());
    for (qsizetype index = 0; index < columns.Count; ++index) {
        const CsvField& field = header[static_cast<std::size_t>(index)];
        const QString name = TextFromUtf8(field.Text).trimmed();
        const auto* const known = std::find_if(
            std::begin(kColumnNames), std::end(kColumnNames), [&name](const ColumnName& column) {
                return name.compare(QLatin1String(column.Name), Qt::CaseInsensitive) == 0;
            });
        if (known == std::end(kColumnNames))
            continue;
        if (columns.*known->Column >= 0)
            records.Fail(field.Start, QStringLiteral("\"%1\" is a second column for the %2")
                                          .arg(name, QLatin1String(known->What)));
        columns.*known->Column = index;
    }
    if (columns.Name < 0)
        throw Exception(QStringLiteral("it has no \"Name\" column in its first line"));
    return columns;
}

/// \p field in double quotes, cut short if it is long.
QString Shown(const QByteArray& field) {
    QString text = TextFromUtf8(field);
    if (CharacterCount(text) > kLongestShown) {
        qsizetype end = 0;
        for (int shown = 0; shown < kLongestShown; ++shown)
            end += text[end].isHighSurrogate() ? 2 : 1;
        text = text.first(end) + QChar(0x2026);
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

std::optional<QString> ReadName(const CsvRecords& records, const CsvField* field) {
    if (field == nullptr || field->Text.isEmpty())
        return std::nullopt;
    // The records hold UTF-8 up to a zero: a zero would not come back.
    if (field->Text.contains('\0'))
        records.Fail(field->Start,
                     QStringLiteral("the name holds a NUL character, which a name cannot hold"));
    QString name = TextFromUtf8(field->Text);
    if (CharacterCount(name) > kLongestCombatantName)
        records.Fail(
            field->Start,
            QStringLiteral("the name is longer than %1 characters").arg(kLongestCombatantName));
    return name;
}

std::optional<std::int32_t> ReadNumber(const CsvRecords& records, const CsvField* field,
                                       const char* what) {
    if (field == nullptr || field->Text.isEmpty())
        return std::nullopt;
    bool whole = false;
    const int number = field->Text.toInt(&whole);
    if (!whole)
        records.Fail(field->Start, QStringLiteral("the %1 %2 is not a whole number from %3 to %4")
                                       .arg(QLatin1String(what), Shown(field->Text))
                                       .arg(std::numeric_limits<std::int32_t>::min())
                                       .arg(std::numeric_limits<std::int32_t>::max()));
    return number;
}

} // namespace

std::vector<FightCombatant> CombatantsFromCsv(const QByteArray& bytes) {
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    if (text.isEmpty())
        throw Exception(QStringLiteral("it is empty"));
    if (const qsizetype bad = FirstNonUtf8(text); bad >= 0)
        FailAt(text, bad,
               QStringLiteral("the text is not UTF-8 here; a spreadsheet can save the sheet as "
                              "CSV in UTF-8"));
    CsvRecords records(text);
    std::vector<CsvField> record;
    records.Next(record);
    const Columns columns = FindColumns(records, record);
    std::vector<FightCombatant> combatants;
    while (records.Next(record)) {
        // Sheets write such rows for rows that are formatted but empty.
        if (std::all_of(record.begin(), record.end(),
                        [](const CsvField& field) { return field.Text.isEmpty(); }))
            continue;
        const auto fields = static_cast<qsizetype>(record.size());
        if (fields > columns.Count)
            records.Fail(record[static_cast<std::size_t>(columns.Count)].Start,
                         QStringLiteral("the row has more fields than the first line has "
                                        "columns; a field that holds a comma must be in double "
                                        "quotes"));
        if (combatants.size() == std::size_t{kMostFightRows})
            throw Exception(QStringLiteral("it holds more than %1 combatants").arg(kMostFightRows));
        const auto cell = [&record, fields](qsizetype column) {
            return column >= 0 && column < fields ? &record[static_cast<std::size_t>(column)]
                                                  : nullptr;
        };
        combatants.push_back({ReadName(records, cell(columns.Name)),
                              ReadNumber(records, cell(columns.Init), "initiative"),
                              ReadNumber(records, cell(columns.Passes), "number of passes"), true});
    }
    return combatants;
}

} // namespace trevalo
