// Combatants from CSV files as spreadsheets write them: each file gives its rows, or is refused
// whole with a message that says where and what is wrong.
#include "tracker/fight/CombatantsCsv.h"

#include "platform/Exception.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/RandomFight.h"
#include "tests/support/RandomRun.h"
#include "tracker/fight/FightJson.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace trevalo {
namespace {

// In the expected rows, a cell that gives no value.
constexpr std::nullopt_t kBlank = std::nullopt;

/// A combatant read from a file; \p name in UTF-8, nullptr for a blank one.
FightCombatant Row(const char* name, std::optional<std::int32_t> init,
                   std::optional<std::int32_t> passes) {
    // Every combatant read from a sheet is active, so the last member is always true. A nullptr
    // name gives no name at all, not an empty one.
    return {name ? std::optional(QString::fromUtf8(name)) : std::nullopt, init, passes, true};
}

// One code point outside the Basic Multilingual Plane: four bytes in UTF-8 and two UTF-16 units.
// NameAt50OutsideTheBasicPlane reads 50 of them (100 units, 200 bytes), so the name limit of 50
// counts characters.
const std::string kDragon = "\U0001F409";

// Concatenates the given number of copies; zero or fewer gives an empty string.
std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// An empty message means the case expects the rows to be read; otherwise rows stays empty and the
// message is expected.
struct CsvCase {
    const char* label;
    std::string csv;
    std::vector<FightCombatant> rows; ///< when it is read
    std::string message;              ///< when it is refused
};

CsvCase Reads(const char* label, std::string csv, std::vector<FightCombatant> rows) {
    return {label, std::move(csv), std::move(rows), std::string()};
}

CsvCase Refused(const char* label, std::string csv, std::string message) {
    return {label, std::move(csv), {}, std::move(message)};
}

// gtest prints a parameter with this when a case fails, so the output shows the label rather than
// raw CSV bytes.
void PrintTo(const CsvCase& test, std::ostream* out) {
    *out << test.label;
}

// The rows when it is read; the message when it is refused.
std::pair<std::vector<FightCombatant>, QString> Read(const std::string& csv) {
    // Both outcomes go into one pair so that a single test compares them. The explicit size keeps
    // a NUL inside the CSV, as NulInName needs.
    try {
        return {CombatantsFromCsv(QByteArray(csv.data(), static_cast<qsizetype>(csv.size()))),
                QString()};
    } catch (const Exception& error) {
        return {{}, error.Message()};
    }
}

class ACsvFile : public testing::TestWithParam<CsvCase> {};

TEST_P(ACsvFile, GivesItsRowsOrItsFault) {
    const auto [rows, message] = Read(GetParam().csv);
    EXPECT_EQ(message, QString::fromStdString(GetParam().message));
    // A sheet that should be refused but is read shows as an empty message with rows. One that
    // should be read but is refused shows its message with no rows.
    EXPECT_EQ(rows, GetParam().rows);
}

// place is the "line L, column C: " prefix; shown is the cell as the message quotes it.
std::string NotAnInit(const char* place, const char* shown) {
    return std::string(place) + "the initiative " + shown +
           " is not a whole number from -2147483648 to 2147483647";
}

INSTANTIATE_TEST_SUITE_P(
    CombatantsCsv, ACsvFile,
    testing::Values(
        Reads("CrLf", "Name,Init,Passes\r\nAnna,12,2\r\nBo,-3,1\r\n",
              {Row("Anna", 12, 2), Row("Bo", -3, 1)}),
        Reads("LfWithoutTheLastOne", "Name,Init,Passes\nAnna,12,2\nBo,-3,1",
              {Row("Anna", 12, 2), Row("Bo", -3, 1)}),
        Reads("LoneCr", "Name,Init\rAnna,1\rBo,2\r",
              {Row("Anna", 1, kBlank), Row("Bo", 2, kBlank)}),
        Reads("ByteOrderMark", "\xEF\xBB\xBFName,Init\nAnna,5\n", {Row("Anna", 5, kBlank)}),
        Reads("QuotedFields", "\"Name\",\"Init\"\n\"Anna\",\"5\"\n", {Row("Anna", 5, kBlank)}),
        Reads("DoubledQuotes", "Name,Init\n\"Anna \"\"the Axe\"\"\",5\n\"\"\"\",6\n",
              {Row("Anna \"the Axe\"", 5, kBlank), Row("\"", 6, kBlank)}),
        Reads("CommaInQuotes", "Name,Init\n\"Smith, John\",7\n", {Row("Smith, John", 7, kBlank)}),
        Reads("LineBreaksInQuotes", "Name,Init\r\n\"Two\r\nlines\",3\r\n\"and\nthis\",4\r\n",
              {Row("Two\r\nlines", 3, kBlank), Row("and\nthis", 4, kBlank)}),
        Reads("EmptyQuotedIsBlank", "Name,Init\n\"\",5\n", {Row(nullptr, 5, kBlank)}),
        Reads("ExtraColumnsIgnored",
              "HP,Name,Notes,Passes,Init\n30,Anna,\"tough, \"\"fast\"\"\",2,9\n",
              {Row("Anna", 9, 2)}),
        Reads("OnlyName", "Name\nAnna\nBo\n",
              {Row("Anna", kBlank, kBlank), Row("Bo", kBlank, kBlank)}),
        Reads("NoName", "Name,Init,Passes\n,5,\n", {Row(nullptr, 5, kBlank)}),
        Reads("BlankCells", "Name,Init,Passes\nAnna,,\n,,3\n",
              {Row("Anna", kBlank, kBlank), Row(nullptr, kBlank, 3)}),
        Reads("FewerFieldsAreBlank", "Name,Init,Passes\nAnna\nBo,4\n",
              {Row("Anna", kBlank, kBlank), Row("Bo", 4, kBlank)}),
        Reads("HeaderInOtherCaseAndSpaces", " nAME ,INITIATIVE,\" passes\"\nAnna,1,2\n",
              {Row("Anna", 1, 2)}),
        Reads("Initiative", "Name,Initiative\nAnna,17\n", {Row("Anna", 17, kBlank)}),
        Reads("EmptyRowsSkipped", "Name,Init\n\n,\nAnna,1\n\"\",\"\"\r\n,,\n\nBo,2\n\n",
              {Row("Anna", 1, kBlank), Row("Bo", 2, kBlank)}),
        Reads("HeaderOnly", "Name,Init\r\n", {}),
        Reads("NamesAsWritten", "Name\n  Anna  \nZoë\t\n\U0001F409\n",
              {Row("  Anna  ", kBlank, kBlank), Row("Zoë\t", kBlank, kBlank),
               Row("\U0001F409", kBlank, kBlank)}),
        Reads("ByteOrderMarksInNames",
              "\xEF\xBB\xBFName\n\xEF\xBB\xBF\xEF\xBB\xBF"
              "Anna\n\xEF\xBB\xBF\n",
              {{QStringView(u"\uFEFF\uFEFFAnna").toString(), kBlank, kBlank, true},
               {QStringView(u"\uFEFF").toString(), kBlank, kBlank, true}}),
        Reads("NumbersWithSignsAndSpaces",
              "Name,Init,Passes\nA, +7 ,-0\nB,-2147483648,2147483647\nC,007,\" 1\"\n",
              {Row("A", 7, 0), Row("B", -2147483647 - 1, 2147483647), Row("C", 7, 1)}),
        Reads("NameAt50", "Name\n" + Repeated("a", 50) + "\n",
              {Row(Repeated("a", 50).c_str(), kBlank, kBlank)}),
        Reads("NameAt50OutsideTheBasicPlane", "Name\n" + Repeated(kDragon, 50) + "\n",
              {Row(Repeated(kDragon, 50).c_str(), kBlank, kBlank)}),
        Refused("NameOver50", "Name\n" + Repeated("a", 51) + "\n",
                "line 2, column 1: the name is longer than 50 characters"),
        Refused("NameOver50OutsideTheBasicPlane", "Note,Name\né," + Repeated(kDragon, 51) + "\n",
                "line 2, column 3: the name is longer than 50 characters"),
        Refused("NulInName", std::string("Name\nAnna\nA\0B\n", 14),
                "line 3, column 1: the name holds a NUL character, which a name cannot hold"),
        Refused("TextAsInit", "Name,Init\nAnna,abc\n", NotAnInit("line 2, column 6: ", "\"abc\"")),
        Refused("InitTooHigh", "Name,Init\nA,2147483648\n",
                NotAnInit("line 2, column 3: ", "\"2147483648\"")),
        Refused("InitTooLow", "Name,Init\nA,-2147483649\n",
                NotAnInit("line 2, column 3: ", "\"-2147483649\"")),
        Refused("InitOfSpaces", "Name,Init\nA, \n", NotAnInit("line 2, column 3: ", "\" \"")),
        Refused("LongTextAsInitCutShort", "Name,Init\nA,abcdefghijklmnopqrstuvwxyz\n",
                NotAnInit("line 2, column 3: ", "\"abcdefghijklmnopqrst…\"")),
        Refused("FractionAsPasses", "Name,Init,Passes\nA,1,1.5\n",
                "line 2, column 5: the number of passes \"1.5\" is not a whole number from "
                "-2147483648 to 2147483647"),
        Refused("LinesCountedInsideQuotes", "Name,Init\n\"Two\nlines\",x\n",
                NotAnInit("line 3, column 8: ", "\"x\"")),
        Refused("CrLfCountedInsideQuotes", "Name,Init\r\n\"a\r\nb\",x\r\n",
                NotAnInit("line 3, column 4: ", "\"x\"")),
        Refused("LoneCrCounted", "Name,Init\rAnna,1\rBo,x",
                NotAnInit("line 3, column 4: ", "\"x\"")),
        Refused("MoreFieldsThanTheHeader", "Name,Init\nSmith, John,5\n",
                "line 2, column 13: the row has more fields than the first line has columns; a "
                "field that holds a comma must be in double quotes"),
        Refused("UnterminatedQuote", "Name,Init\nAnna,5\n\"Bo,6\n",
                "line 3, column 1: the double quote that begins this field is never closed"),
        Refused("QuoteInsideAnUnquotedField", "Name\nAnna \"the Axe\"\n",
                "line 2, column 6: a double quote stands inside a field that does not begin "
                "with one; a field that holds one must be in double quotes, with its own double "
                "quotes doubled"),
        Refused("SpaceBeforeAQuotedField", "Name,Init\n1, \"Anna\"\n",
                "line 2, column 4: a double quote stands inside a field that does not begin "
                "with one; a field that holds one must be in double quotes, with its own double "
                "quotes doubled"),
        Refused("TextAfterTheClosingQuote", "Name,Init\n\"Anna\" ,5\n",
                "line 2, column 7: text follows the double quote that closes a field; a double "
                "quote inside a field must be doubled"),
        Refused("LoneQuoteInsideQuotes", "Name\n\"Anna \"the Axe\"\"\n",
                "line 2, column 8: text follows the double quote that closes a field; a double "
                "quote inside a field must be doubled"),
        Refused("Latin1", "Name\nZo\xEB\n",
                "line 2, column 3: the text is not UTF-8 here; a spreadsheet can save the sheet "
                "as CSV in UTF-8"),
        Refused("NotUtf8AfterWideCharacters", "Name\n\"É🐉\n\xFF\"\n",
                "line 3, column 1: the text is not UTF-8 here; a spreadsheet can save the sheet "
                "as CSV in UTF-8"),
        Refused("OverlongForm", "Name\nÉ\xC0\xAF\n",
                "line 2, column 2: the text is not UTF-8 here; a spreadsheet can save the sheet "
                "as CSV in UTF-8"),
        Refused("Surrogate", "Name\nab\xED\xA0\x80\n",
                "line 2, column 3: the text is not UTF-8 here; a spreadsheet can save the sheet "
                "as CSV in UTF-8"),
        Refused("CutInsideACharacter", "Name\nab\xF0\x9F\x90",
                "line 2, column 3: the text is not UTF-8 here; a spreadsheet can save the sheet "
                "as CSV in UTF-8"),
        Refused("NoNameColumn", "Nom,Init\nAnna,5\n",
                "it has no \"Name\" column in its first line"),
        Refused("FirstLineEmpty", "\nName\nAnna\n", "it has no \"Name\" column in its first line"),
        Refused("NameTwice", "Name,HP,name\nAnna,3,Bo\n",
                "line 1, column 9: \"name\" is a second column for the name"),
        Refused("InitAndInitiative", "Init,Name,Initiative\n",
                "line 1, column 11: \"Initiative\" is a second column for the initiative"),
        Refused("Empty", "", "it is empty"),
        Refused("OnlyAByteOrderMark", "\xEF\xBB\xBF", "it is empty")),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.label); });

// Every 20000th row is followed by an empty row, which is skipped and not counted, so exactly
// kMostFightRows combatants are read. One more row then makes the count one over, and the whole
// sheet is refused.
TEST(CombatantsCsv, AtMostTheRowsATableHolds) {
    QByteArray csv = "Name,Init\n";
    for (int row = 0; row < kMostFightRows; ++row)
        csv += row % 20000 == 0 ? "a,1\n,\n" : "a,1\n";
    EXPECT_EQ(CombatantsFromCsv(csv).size(), std::size_t{kMostFightRows});
    csv += "b,2\n";
    // ADD_FAILURE does not throw, so a read that succeeds is reported and the catch is skipped.
    try {
        CombatantsFromCsv(csv);
        ADD_FAILURE() << "one row too many was read";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("it holds more than 100000 combatants"));
    }
}

// Every roster a sheet can hold comes back, whichever way the sheet quotes its fields and ends
// its lines, in whatever order its columns stand.
TEST(CombatantsCsv, EveryRosterASheetWritesComesBack) {
    // The seed and the number of rosters come from run. mt19937 gives the same sequence for the
    // same seed, so a run can be repeated.
    const test::RandomRun run = test::RandomRunSettings("TREVALO_COMBATANTS_CSV", 300);
    std::mt19937 random(run.Seed);
    // Each of these names needs quoting: a comma, a CR LF pair, double quotes, and all of them
    // together with spaces.
    std::vector<QString> tricky = {QStringLiteral("Smith, John"), QStringLiteral("Two\r\nlines"),
                                   QStringLiteral("\"quoted\""), QStringLiteral(" , \n\r\"")};
    for (const test::TrickyText& text : test::TrickyTexts())
        tricky.push_back(text.Text);
    for (std::uint64_t i = 0; i < run.Steps; ++i) {
        // Random rows, then changed below so that the expected list holds only what a sheet can
        // express.
        std::vector<FightCombatant> rows = test::RandomFight(random, 30).Combatants;
        // The quoting style and the line end are chosen once per roster and used for every line of
        // it.
        const bool quoteAll = random() % 2 == 0;
        const QByteArray end = random() % 2 == 0 ? "\r\n" : "\n";
        // Quotes a field when quoteAll is set or the text holds a comma, double quote, CR or LF,
        // and doubles the quotes inside it. For example, "quoted" with its own quotes becomes
        // """quoted""". The text is taken by value, so replace changes only the copy.
        const auto field = [quoteAll](QByteArray text) {
            const bool quote = quoteAll || std::any_of(text.begin(), text.end(), [](char byte) {
                                   return QByteArrayView(",\"\r\n").contains(byte);
                               });
            return quote ? '"' + text.replace('"', "\"\"") + '"' : text;
        };
        // No value gives an empty cell.
        const auto number = [](std::optional<std::int32_t> value) {
            return value ? QByteArray::number(*value) : QByteArray();
        };
        // The columns stand in an order the reader must sort out, with an extra HP column and
        // names in other cases. So the rows can come back only if reading goes by the header's
        // names.
        QByteArray csv = "Passes,HP,name,INIT" + end;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            FightCombatant& row = rows[r];
            // About one row in five gets a name that needs quoting.
            if (random() % 5 == 0)
                row.Name = tricky[random() % tricky.size()];
            // A sheet's empty cell is a blank name; whoever is added is active.
            if (row.Name && row.Name->isEmpty())
                row.Name.reset();
            row.Active = true;
            // Fields follow the header's order; HP holds the row index, a column the reader
            // ignores.
            csv += field(number(row.Passes)) + ',' + field(QByteArray::number(r)) + ',' +
                   field(row.Name.value_or(QString()).toUtf8()) + ',' + field(number(row.Init)) +
                   end;
        }
        // On failure the roster number and the whole sheet are printed, so the sheet that went
        // wrong can be seen.
        ASSERT_EQ(CombatantsFromCsv(csv), rows) << "roster " << i << ":\n" << csv.toStdString();
    }
}

} // namespace
} // namespace trevalo
