// The fight file's bytes: every fight the window can hold is written and read back the same,
// in the same bytes, and the reader takes any layout and key order of the same JSON.
#include "tracker/fight/FightJson.h"

#include "tests/support/RandomFight.h"
#include "tests/support/RandomRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace trevalo {
namespace {

// Every fiftieth fight uses 5000 as the size argument and the others use 20.
TEST(FightJson, EveryFightComesBackInTheSameBytes) {
    const test::RandomRun run = test::RandomRunSettings("TREVALO_FIGHT_JSON", 300);
    std::mt19937 random(run.Seed);
    for (std::uint64_t i = 0; i < run.Steps; ++i) {
        const Fight fight = test::RandomFight(random, i % 50 == 49 ? 5000 : 20);
        const QByteArray json = FightToJson(fight);
        const Fight read = FightFromJson(json);
        ASSERT_EQ(read, fight) << "fight " << i;
        // A second write of what was read must give the very same bytes, not just an equal fight.
        ASSERT_EQ(FightToJson(read), json) << "fight " << i;
    }
}

TEST(FightJson, AnyLayoutAndKeyOrderIsRead) {
    // The keys come in another order, and there are nulls, negative numbers and an escaped
    // surrogate pair; a null active or passes reads as no value, as the expected rows show.
    const QByteArray json = R"({"version":1,"format":"trevalo-fight","usePasses":false,
        "turn":4,"pass":2,"keepInitPerTurn":true,"showingAll":true,"showAllEntries":true,
        "effects":[{"endOnTurn":null,"name":"Fog"}],
        "combatants":[{"active":null,"passes":-1,"init":0,"name":""},
                      {"passes":null,"active":false,"name":"Zo\u00eb \ud83d\udc09","init":-7}]})";
    Fight expected;
    expected.Turn = 4;
    expected.Pass = 2;
    expected.KeepInit = true;
    expected.ShowAllEntries = true;
    expected.ShowingAll = true;
    expected.UsePasses = false;
    expected.Effects = {{QStringLiteral("Fog"), std::nullopt}};
    // The first row has an empty name, initiative 0, passes -1 and no active value.
    expected.Combatants = {{QString(QLatin1String("")), 0, -1, std::nullopt},
                           {QStringLiteral("Zoë 🐉"), -7, std::nullopt, false}};
    EXPECT_EQ(FightFromJson(json), expected);
}

TEST(FightJson, AByteOrderMarkBeforeTheObjectIsSkipped) {
    // The reader must give the same fight with these bytes before the object as without them.
    EXPECT_EQ(FightFromJson("\xEF\xBB\xBF" + FightToJson(test::TrickyFight())),
              test::TrickyFight());
}

// Each character at the start of a name, where a reader may take U+FEFF for a byte-order mark,
// and inside one; in effects, beside and after the longest run of others.
TEST(FightJson, EveryCharacterATextCanHoldComesBack) {
    Fight fight;
    QString run;
    int inRun = 0;
    // Every code point from 1 to 0x10FFFF is used, and the surrogate range is skipped.
    for (char32_t character = 1; character <= 0x10FFFF; ++character) {
        if (QChar::isSurrogate(character))
            continue;
        // Not QString::fromUcs4, which takes U+FEFF at the start for a byte-order mark.
        const auto units = QChar::fromUcs4(character);
        const QString alone = QStringView(units).toString();
        // Only characters up to 0xFFFF get a combatant of their own, which keeps the list within
        // kMostFightRows; every character also goes into an effect name.
        if (character <= 0xFFFF)
            fight.Combatants.push_back({alone + QLatin1Char('x') + alone, 1, 1, true});
        run += alone;
        // Each effect name takes 200 characters; the last one takes whatever is left when 0x10FFFF
        // is reached.
        if (++inRun == 200 || character == 0x10FFFF) {
            fight.Effects.push_back({run, 1});
            run.clear();
            inRun = 0;
        }
    }
    ASSERT_LE(fight.Combatants.size(), std::size_t{kMostFightRows});
    ASSERT_LE(fight.Effects.size(), std::size_t{kMostFightRows});
    const Fight read = FightFromJson(FightToJson(fight));
    // The names are compared one by one first, so a failure names the first combatant that
    // differs.
    for (std::size_t i = 0; i < fight.Combatants.size(); ++i)
        ASSERT_EQ(read.Combatants[i].Name, fight.Combatants[i].Name) << "combatant " << i;
    EXPECT_EQ(read, fight);
}

TEST(FightJson, TrickyCharactersAreWrittenAsEveryReaderTakesThemBack) {
    for (const test::TrickyText& text : test::TrickyTexts()) {
        Fight fight;
        fight.Effects = {{text.Text, 1}};
        const QByteArray json = FightToJson(fight);
        // The text must appear in the writer's layout: the name key, a space, the quoted text in
        // the form TrickyTexts gives, then a line end.
        EXPECT_TRUE(json.contains("\"name\": \"" + QByteArray(text.Written) + "\"\n"))
            << json.toStdString();
        EXPECT_FALSE(json.contains("\xEF\xBB\xBF")) << "U+FEFF is escaped";
        EXPECT_EQ(FightFromJson(json), fight) << text.Written;
    }
}

TEST(FightJson, TheLongestTextsAndTheWidestNumbersAreTaken) {
    Fight fight;
    fight.Turn = kHighestFightCounter;
    fight.Pass = kHighestFightCounter;
    fight.Combatants = {
        {QString::fromUcs4(U"\U0001F409").repeated(50), -2147483647 - 1, 2147483647, true}};
    fight.Effects = {{QStringLiteral("é").repeated(200), 2147483647}};
    EXPECT_EQ(FightFromJson(FightToJson(fight)), fight);
}

TEST(FightJson, TheReferencesExampleIsAFileAsTheProgramWritesIt) {
    QFile reference(QStringLiteral(TREVALO_SOURCE_DIR "/docs/fight-file.md"));
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    const QByteArray text = reference.readAll();
    // The example starts after the first json fence, and the 8 skipped characters are the length
    // of that opening line.
    const qsizetype start = text.indexOf("```json\n") + 8;
    const QByteArray example = text.mid(start, text.indexOf("```", start) - start);
    ASSERT_FALSE(example.isEmpty());
    // The example must read and write back byte for byte, so the document shows exactly what the
    // program writes.
    EXPECT_EQ(FightToJson(FightFromJson(example)).toStdString(), example.toStdString());
}

} // namespace
} // namespace trevalo
