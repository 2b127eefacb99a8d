/*
 * Builds random and hand-picked fights for tests and prints fights and rows for gtest's failure
 * messages. RandomFight fills every combatant and effect through RandomText and RandomNumber,
 * which mix nulls, empty texts and extreme numbers into the drawn ranges. Every draw comes from
 * the caller's generator, so one seed always repeats the same fight. TrickyTexts pairs
 * hard-to-keep strings with the form the file writes them in, and TrickyFight puts each into one
 * combatant and one effect.
 */
#include "tests/support/RandomFight.h"

#include <array>
#include <limits>
#include <ostream>

namespace trevalo {

namespace {

// Writes null for an empty optional, a quoted UTF-8 string for a QString, and streams any other
// type as it is.
template <class T> void Print(std::ostream& out, const std::optional<T>& value) {
    if (!value)
        out << "null";
    else if constexpr (std::is_same_v<T, QString>)
        out << '"' << value->toStdString() << '"';
    else
        out << *value;
}

} // namespace

void PrintTo(const FightCombatant& row, std::ostream* out) {
    *out << '(';
    Print(*out, row.Name);
    *out << ' ';
    Print(*out, row.Init);
    *out << ' ';
    Print(*out, row.Passes);
    *out << ' ';
    Print(*out, row.Active);
    *out << ')';
}

void PrintTo(const Fight& fight, std::ostream* out) {
    *out << "turn " << fight.Turn << " pass " << fight.Pass << " showAll " << fight.ShowAllEntries
         << " showingAll " << fight.ShowingAll << " keepInit " << fight.KeepInit << " usePasses "
         << fight.UsePasses << "; combatants:";
    for (const FightCombatant& row : fight.Combatants) {
        *out << ' ';
        PrintTo(row, out);
    }
    *out << "; effects:";
    for (const FightEffect& row : fight.Effects) {
        *out << " (";
        Print(*out, row.EffectName);
        *out << ' ';
        Print(*out, row.EndOnTurn);
        *out << ')';
    }
}

} // namespace trevalo

namespace trevalo::test {

namespace {

// Both ends are included, as uniform_int_distribution makes them; low must not exceed high.
int Draw(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

/// Up to \p longest code points, some of them two UTF-16 units long.
std::optional<QString> RandomText(std::mt19937& random, int longest) {
    static const std::array<QString, 8> pieces = {
        QStringLiteral("a"), QStringLiteral("Z"),
        QStringLiteral(" "), QStringLiteral("é"),
        QStringLiteral("Ø"), QStringLiteral("\""),
        QStringLiteral("ß"), QString::fromUcs4(U"\U0001F409", 1)};
    // Of six draws, one gives null, one gives an empty text and the other four give a text of
    // drawn length.
    switch (Draw(random, 0, 5)) {
    case 0:
        return std::nullopt;
    case 1:
        return QString(QLatin1String(""));
    default:
        break;
    }
    // One text in four is exactly longest pieces long, so 50 or 200 as called below; the rest take
    // 1 to 12 pieces.
    const int length = Draw(random, 0, 3) == 0 ? longest : Draw(random, 1, 12);
    QString text;
    for (int i = 0; i < length; ++i)
        text += pieces[static_cast<std::size_t>(Draw(random, 0, pieces.size() - 1))];
    return text;
}

std::optional<std::int32_t> RandomNumber(std::mt19937& random, int low, int high) {
    // Of ten draws, one is null, one is the int32 minimum, one the maximum, and seven fall in low
    // to high.
    switch (Draw(random, 0, 9)) {
    case 0:
        return std::nullopt;
    case 1:
        return std::numeric_limits<std::int32_t>::min();
    case 2:
        return std::numeric_limits<std::int32_t>::max();
    default:
        return Draw(random, low, high);
    }
}

} // namespace

Fight RandomFight(std::mt19937& random, int most) {
    Fight fight;
    // A draw of zero leaves the table empty, so empty tables are covered too.
    fight.Combatants.resize(static_cast<std::size_t>(Draw(random, 0, most)));
    for (FightCombatant& combatant : fight.Combatants) {
        combatant.Name = RandomText(random, 50);
        // A narrow range, so that initiatives tie often.
        combatant.Init = RandomNumber(random, -3, 6);
        combatant.Passes = RandomNumber(random, -1, 4);
        const int active = Draw(random, 0, 6);
        // A draw of 0 leaves Active null, 1 or 2 make it false, and 3 to 6 make it true.
        combatant.Active = active == 0 ? std::nullopt : std::optional<bool>(active > 2);
    }
    fight.Effects.resize(static_cast<std::size_t>(Draw(random, 0, most)));
    for (FightEffect& effect : fight.Effects) {
        effect.EffectName = RandomText(random, 200);
        effect.EndOnTurn = RandomNumber(random, -2, 12);
    }
    // One fight in four gets a turn of up to a billion; the rest get 1 to 9.
    fight.Turn = Draw(random, 0, 3) == 0 ? Draw(random, 1, 1000000000) : Draw(random, 1, 9);
    fight.Pass = Draw(random, 1, 5);
    fight.ShowAllEntries = Draw(random, 0, 1) == 1;
    // ShowingAll is set only where ShowAllEntries is, and then two times in three.
    fight.ShowingAll = fight.ShowAllEntries && Draw(random, 0, 2) > 0;
    fight.KeepInit = Draw(random, 0, 1) == 1;
    // Two fights in three use passes.
    fight.UsePasses = Draw(random, 0, 2) > 0;
    return fight;
}

// The table is built once on the first call, and the returned reference stays valid for the rest
// of the program. Written shows that the file escapes JSON's short escapes, controls below 0x20
// and U+FEFF, while U+007F, the slash and the other characters appear as they are.
const std::vector<TrickyText>& TrickyTexts() {
    static const std::vector<TrickyText> texts = {
        {QStringView(u"\uFEFFTroll").toString(), "\\ufeffTroll"},
        {QStringView(u"\uFEFF").toString(), "\\ufeff"},
        {QStringView(u"\uFEFF\uFEFFOrc").toString(), "\\ufeff\\ufeffOrc"},
        {QStringView(u"Troll \uFEFF").toString(), "Troll \\ufeff"},
        {QStringLiteral("\t\n\r\b\f"), "\\t\\n\\r\\b\\f"},
        {QStringLiteral("\x01\x1f\x7f"), "\\u0001\\u001f\x7f"},
        {QStringLiteral("\"\\/"), "\\\"\\\\/"},
        {QStringView(u"\u0085\u00AD\u200B\u2028\u2029").toString(),
         "\u0085\u00AD\u200B\u2028\u2029"},
        {QStringView(u"\uFFFD\uFFFE\uFFFF").toString(), "\uFFFD\uFFFE\uFFFF"},
        {QStringView(u"\U000E0001\U0010FFFF").toString(), "\U000E0001\U0010FFFF"},
    };
    return texts;
}

Fight TrickyFight() {
    Fight fight;
    for (const TrickyText& text : TrickyTexts()) {
        // The fixed numbers leave the text as the only thing that differs between rows.
        fight.Combatants.push_back({text.Text, 1, 1, true});
        fight.Effects.push_back({text.Text, 2});
    }
    return fight;
}

} // namespace trevalo::test
