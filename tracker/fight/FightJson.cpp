/*
 * Converts a fight to the fight file's JSON and back. Writing builds one object holding the
 * format's name and version, the counters, the flags and the two row tables, writes each absent
 * value as null, and escapes U+FEFF so that no reader drops it. Reading parses strict JSON and
 * checks the format and version before anything else. ObjectReader then refuses unknown keys and
 * reads each key with its type and range checked, and RowReader names the row of each one. The
 * first fault found is thrown as an Exception whose message begins with its place.
 */
#include "tracker/fight/FightJson.h"

#include "platform/Exception.h"
#include "tracker/fight/StrictJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace trevalo {

namespace {

const QString kFormatName = QStringLiteral("trevalo-fight");
constexpr int kLongestEffectName = 200;
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

// An absent value becomes JSON null; the Optional readers below turn null back into nullopt, so a
// value that was absent comes back absent.
QJsonValue ToJson(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue ToJson(std::optional<std::int32_t> number) {
    return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

QJsonValue ToJson(std::optional<bool> flag) {
    return flag ? QJsonValue(*flag) : QJsonValue(QJsonValue::Null);
}

/// The keys of one JSON object, read one by one; what is wrong with any of them is thrown with
/// the object's place in front: "combatant 3: ".
class ObjectReader {
public:
    // Unknown keys are refused here, before any value is read, so a misspelt key is told by its
    // own name rather than as the correct key missing.
    ObjectReader(const QJsonObject& object, QString place, const QString& kind,
                 std::initializer_list<const char*> keys)
        : object_(object)
        , place_(std::move(place)) {
        QSet<QString> known;
        for (const char* key : keys)
            known.insert(QLatin1String(key));
        for (auto key = object.begin(); key != object.end(); ++key)
            if (!known.contains(key.key()))
                Fail(JsonQuoted(key.key()) + QStringLiteral(" is not a key of ") + kind);
    }

    // No key has a default: every key that a reader asks for must be present, null included, or
    // reading fails.
    QJsonValue Take(const char* key) const {
        const auto found = object_.constFind(QLatin1String(key));
        if (found == object_.constEnd())
            Fail(JsonQuoted(QLatin1String(key)) + QStringLiteral(" is missing"));
        return *found;
    }

    bool Flag(const char* key) const {
        const QJsonValue value = Take(key);
        if (!value.isBool())
            Fail(JsonQuoted(QLatin1String(key)) + QStringLiteral(" must be true or false"));
        return value.toBool();
    }

    std::optional<bool> OptionalFlag(const char* key) const {
        const QJsonValue value = Take(key);
        if (value.isNull())
            return std::nullopt;
        if (!value.isBool())
            Fail(JsonQuoted(QLatin1String(key)) + QStringLiteral(" must be true, false or null"));
        return value.toBool();
    }

    /// \p orNull goes at the end of the message for a value that may also be null.
    std::int32_t Number(const char* key, std::int32_t lowest, std::int32_t highest,
                        const QString& orNull = QString()) const {
        const QJsonValue value = Take(key);
        const double number = value.toDouble();
        if (!value.isDouble() || number != std::floor(number) || number < lowest ||
            number > highest)
            Fail(JsonQuoted(QLatin1String(key)) +
                 QStringLiteral(" must be a whole number from %1 to %2").arg(lowest).arg(highest) +
                 orNull);
        // Exact, because the number is whole and lies within the int32 range checked above.
        return static_cast<std::int32_t>(number);
    }

    std::optional<std::int32_t> OptionalNumber(const char* key) const {
        // Only null is read as none; any other value goes through Number with " or null" added to
        // its message.
        if (Take(key).isNull())
            return std::nullopt;
        return Number(key, kLowest, kHighest, QStringLiteral(" or null"));
    }

    std::optional<QString> OptionalText(const char* key, int longest) const {
        const QJsonValue value = Take(key);
        if (value.isNull())
            return std::nullopt;
        const auto name = [key] { return JsonQuoted(QLatin1String(key)); };
        if (!value.isString())
            Fail(name() + QStringLiteral(" must be a text or null"));
        const QString text = value.toString();
        // The records hold UTF-8 up to a zero: a zero would not come back.
        if (text.contains(QChar::Null))
            Fail(name() + QStringLiteral(" holds a character that a text cannot hold"));
        // Counted as a user counts, so a name of 50 emoji passes the 50-character limit even
        // though it holds 100 UTF-16 units.
        if (CharacterCount(text) > longest)
            Fail(name() + QStringLiteral(" is longer than %1 characters").arg(longest));
        return text;
    }

    QJsonArray Rows(const char* key, const QString& rows) const {
        const QJsonValue value = Take(key);
        if (!value.isArray())
            Fail(JsonQuoted(QLatin1String(key)) + QStringLiteral(" must be a list of ") + rows);
        const QJsonArray array = value.toArray();
        // Capping the count here also bounds the reserve calls in ReadCombatants and ReadEffects.
        if (array.size() > kMostFightRows)
            Fail(QStringLiteral("it holds more than %1 %2").arg(kMostFightRows).arg(rows));
        return array;
    }

    [[noreturn]] void Fail(const QString& what) const { throw Exception(place_ + what); }

private:
    // Held by reference, so the object must outlive the reader; that is why RowReader fills an
    // object that its caller keeps.
    const QJsonObject& object_;
    QString place_;
};

/// Row \p index of \p rows as an object, with the place its messages name.
ObjectReader RowReader(const QJsonArray& rows, qsizetype index, const QString& kind,
                       const QString& article, std::initializer_list<const char*> keys,
                       QJsonObject& object) {
    // Rows are numbered from 1 for the user: index 0 is told as "combatant 1: ".
    const QString place = QStringLiteral("%1 %2: ").arg(kind).arg(index + 1);
    const QJsonValue row = rows[index];
    if (!row.isObject())
        throw Exception(place + QStringLiteral("it must be an object"));
    object = row.toObject();
    // The kind with its article, "a combatant", completes the unknown-key message built in
    // ObjectReader's constructor.
    return ObjectReader(object, place, article + QLatin1Char(' ') + kind, keys);
}

void ReadCombatants(const QJsonArray& rows, Fight& fight) {
    fight.Combatants.reserve(static_cast<std::size_t>(rows.size()));
    for (qsizetype index = 0; index < rows.size(); ++index) {
        QJsonObject object;
        const ObjectReader row =
            RowReader(rows, index, QStringLiteral("combatant"), QStringLiteral("a"),
                      {"name", "init", "passes", "active"}, object);
        // A braced list is evaluated from left to right, so a row's faults are told in key order,
        // name before init; the order follows FightCombatant's fields.
        fight.Combatants.push_back({row.OptionalText("name", kLongestCombatantName),
                                    row.OptionalNumber("init"), row.OptionalNumber("passes"),
                                    row.OptionalFlag("active")});
    }
}

void ReadEffects(const QJsonArray& rows, Fight& fight) {
    fight.Effects.reserve(static_cast<std::size_t>(rows.size()));
    for (qsizetype index = 0; index < rows.size(); ++index) {
        QJsonObject object;
        const ObjectReader row = RowReader(rows, index, QStringLiteral("effect"),
                                           QStringLiteral("an"), {"name", "endOnTurn"}, object);
        fight.Effects.push_back(
            {row.OptionalText("name", kLongestEffectName), row.OptionalNumber("endOnTurn")});
    }
}

/// Names and version first: a file of another kind or of a newer version is told as such,
/// whatever else it holds.
void CheckFormat(const QJsonObject& object) {
    const auto format = object.constFind(QLatin1String("format"));
    // A format that is missing or is not a text fails here, so the user is told the file is not a
    // fight file rather than given a list of its unknown keys.
    if (format == object.constEnd() || format->toString() != kFormatName)
        throw Exception(QStringLiteral("it is not a fight file: its \"format\" is not ") +
                        JsonQuoted(kFormatName));
    const auto version = object.constFind(QLatin1String("version"));
    // A missing version, or one that is not a number, reads as 0 and fails the "from 1 on" check.
    const double number = version == object.constEnd() ? 0 : version->toDouble();
    if (number != std::floor(number) || number < 1)
        throw Exception(QStringLiteral("\"version\" must be a whole number from 1 on"));
    // For example, version 2 against kFightFormatVersion 1 gives the newer-Trevalo message.
    // Precision 12 prints a large version without an exponent.
    if (number > kFightFormatVersion)
        throw Exception(QStringLiteral("it was written by a newer Trevalo: its format version is "
                                       "%1, and this Trevalo reads version %2 at most")
                            .arg(number, 0, 'g', 12)
                            .arg(kFightFormatVersion));
}

} // namespace

qsizetype CharacterCount(QStringView text) {
    // Each surrogate pair has exactly one high surrogate, so subtracting those counts the pair
    // once: "a" followed by one emoji is 3 units, with 1 high surrogate, giving 2.
    return text.size() - std::count_if(text.cbegin(), text.cend(),
                                       [](QChar unit) { return unit.isHighSurrogate(); });
}

QByteArray FightToJson(const Fight& fight) {
    QJsonArray combatants;
    for (const FightCombatant& row : fight.Combatants)
        combatants.append(QJsonObject{{QStringLiteral("name"), ToJson(row.Name)},
                                      {QStringLiteral("init"), ToJson(row.Init)},
                                      {QStringLiteral("passes"), ToJson(row.Passes)},
                                      {QStringLiteral("active"), ToJson(row.Active)}});
    QJsonArray effects;
    for (const FightEffect& row : fight.Effects)
        effects.append(QJsonObject{{QStringLiteral("name"), ToJson(row.EffectName)},
                                   {QStringLiteral("endOnTurn"), ToJson(row.EndOnTurn)}});
    // QJsonObject keeps its keys sorted, so the bytes do not depend on the order written here;
    // that keeps the output the same for the same fight.
    const QJsonObject document{
        {QStringLiteral("format"), kFormatName},
        {QStringLiteral("version"), kFightFormatVersion},
        {QStringLiteral("turn"), fight.Turn},
        {QStringLiteral("pass"), fight.Pass},
        {QStringLiteral("showAllEntries"), fight.ShowAllEntries},
        {QStringLiteral("showingAll"), fight.ShowingAll},
        {QStringLiteral("keepInitPerTurn"), fight.KeepInit},
        {QStringLiteral("usePasses"), fight.UsePasses},
        {QStringLiteral("combatants"), combatants},
        {QStringLiteral("effects"), effects},
    };
    // Qt writes U+FEFF as it is, and a reader may take it at the start of a text for a
    // byte-order mark and drop it. In UTF-8 its three bytes stand for nothing else.
    const QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    QByteArray json = QJsonDocument(document).toJson(QJsonDocument::Indented);
    // Its first byte alone is rare, and found fast.
    const bool escape = json.contains('\xEF') && json.contains(byteOrderMark);
    return escape ? json.replace(byteOrderMark, QByteArrayView("\\ufeff")) : json;
}

Fight FightFromJson(const QByteArray& json) {
    if (json.isEmpty())
        throw Exception(QStringLiteral("it is empty"));
    const QJsonValue document = ReadStrictJson(json);
    if (!document.isObject())
        throw Exception(QStringLiteral("it is not a fight file: it holds no JSON object"));
    const QJsonObject object = document.toObject();
    // Run before ObjectReader's key check, so that a newer version's extra keys are told as a
    // newer version, not as unknown keys.
    CheckFormat(object);
    const ObjectReader reader(object, QString(), QStringLiteral("a fight file"),
                              {"format", "version", "turn", "pass", "showAllEntries", "showingAll",
                               "keepInitPerTurn", "usePasses", "combatants", "effects"});
    Fight fight;
    // Turn and pass start at 1, and the cap leaves room for New Turn to count on without overflow.
    fight.Turn = reader.Number("turn", 1, kHighestFightCounter);
    fight.Pass = reader.Number("pass", 1, kHighestFightCounter);
    fight.ShowAllEntries = reader.Flag("showAllEntries");
    fight.ShowingAll = reader.Flag("showingAll");
    // Keeps the rule SwapSides relies on: everyone shows only while "Show All Entries" is ticked.
    if (fight.ShowingAll && !fight.ShowAllEntries)
        reader.Fail(QStringLiteral("\"showingAll\" can be true only while \"showAllEntries\" is"));
    fight.KeepInit = reader.Flag("keepInitPerTurn");
    fight.UsePasses = reader.Flag("usePasses");
    // Combatants are read before effects, so a fault in the combatants is the one that is told
    // when both tables have faults.
    ReadCombatants(reader.Rows("combatants", QStringLiteral("combatants")), fight);
    ReadEffects(reader.Rows("effects", QStringLiteral("effects")), fight);
    return fight;
}

} // namespace trevalo
