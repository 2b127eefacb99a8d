// Alt alone lends the menu bar the keyboard while a cell is being typed into: the editor stays
// open with its text, a command writes that text first, and when the menu closes, with or
// without a command, the keys go on into the same cell of the same grid.
#include "components/controls/TStyledCheckBox.h"
#include "components/controls/TStyledLabel.h"
#include "tests/support/GridDriver.h"
#include "tests/support/TrackerFixture.h"

#include <QApplication>
#include <QTest>

namespace trevalo {
namespace {

// Runs every menu-keyboard test on both data grids, one GridCase per grid naming its text column,
// its integer column, that column's field, the working view behind the grid and the text field.
// SetUp activates the main window, wraps the named grid in a GridDriver kept in grid_, and gives
// that grid the focus, so the fixture's key presses act on it. Each test opens a cell editor with
// Insert, lends the keyboard to the menu bar with Alt or F10, and checks that the editor and its
// text survive, that a command writes the text first and that keys come back to the same cell.
// Rows reads what was stored back as sorted "name integer" lines.
struct GridCase {
    const char* grid;
    const char* name;    ///< the text column
    const char* integer; ///< the integer column, Tab to the right of the text column
    const char* field;   ///< the integer column's field
    const char* view;    ///< the working view behind the grid
    const char* text;    ///< the text column's field
};

// gtest prints a parameter with this operator, so a failing case shows only its grid's name.
std::ostream& operator<<(std::ostream& out, const GridCase& c) {
    return out << c.grid;
}

class MenuKeyboard : public TrackerFixture, public ::testing::WithParamInterface<GridCase> {
protected:
    void SetUp() override {
        TrackerFixture::SetUp();
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        // grid_ must be set here, before any test presses keys through it.
        grid_ = std::make_unique<GridDriver>(Component<TDataGrid>(GetParam().grid));
        grid_->Grid().setFocus(Qt::OtherFocusReason);
    }

    // The bar counts as open while it has an active action; this holds whether Alt or F10 opened
    // it.
    bool MenuOpen() const { return main_->menuBar()->activeAction() != nullptr; }

    /// The grid's rows as "name integer", sorted; every combatant shown.
    QStringList Rows() {
        // For the combatant grid, Show All is ticked if it is clear so that every combatant's row
        // is read; the effects grid is read as it is.
        auto& showAll = Component<TStyledCheckBox>("ckbxShowAll");
        if (QLatin1String(GetParam().grid) == QLatin1String("grdInit") && !showAll.isChecked())
            QTest::mouseClick(&showAll, Qt::LeftButton);
        const QStringList names = grid_->Texts(GetParam().name);
        const QStringList integers = grid_->Texts(GetParam().integer);
        QStringList rows;
        // Names and integers are paired by index, so both columns need the same number of rows; an
        // empty integer leaves a trailing space, as in "Kestrel ".
        for (qsizetype i = 0; i < names.size(); ++i)
            rows.append(names[i] + QLatin1Char(' ') + integers[i]);
        // Sorting keeps the expected text independent of the grid's row order.
        rows.sort();
        return rows;
    }
    QString PassLabel() const { return Component<TStyledLabel>("lblPass").text(); }

    std::unique_ptr<GridDriver> grid_;
};

// Escape closes the menu and hands the focus back to the editor itself, still holding 'Kestrel':
// typing appends, Tab moves to the integer cell, and Down stores "Kestrelabc 16".
TEST_P(MenuKeyboard, AltThenEscGivesTheKeysBackToTheOpenEditor) {
    AnswerBoxes({});
    PressKey(Qt::Key_Insert);
    TypeKeys(QStringLiteral("Kestrel"));
    ASSERT_NE(grid_->Grid().Editor(), nullptr);
    PressAlt();
    EXPECT_TRUE(MenuOpen());
    EXPECT_NE(grid_->Grid().Editor(), nullptr) << "the menu bar only borrows the keyboard";
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(MenuOpen());
    ASSERT_NE(grid_->Grid().Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), grid_->Grid().Editor());
    TypeKeys(QStringLiteral("abc"));
    PressKey(Qt::Key_Tab);
    TypeKeys(QStringLiteral("16"));
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Rows().join('|'), QStringLiteral("Kestrelabc 16"));
    EXPECT_TRUE(boxTexts_.isEmpty()) << boxTexts_.join(QLatin1Char('|')).toStdString();
}

// F10 is the other key that opens a menu bar: each way of letting the bar go gives the keys
// back to the editor with the text typed so far.
TEST_P(MenuKeyboard, F10LendsTheKeysAsAltDoes) {
    // Each way is tried on a fresh row; keys are what follows F10 to let the bar go.
    const struct {
        const char* way;
        QList<Qt::Key> keys; ///< after F10
    } ways[] = {
        {"Esc", {Qt::Key_Escape}},
        {"F10 again", {Qt::Key_F10}},
        {"Alt", {Qt::Key_Alt}},
        {"Esc after a move along the bar", {Qt::Key_Right, Qt::Key_Escape}},
    };
    AnswerBoxes({});
    for (const auto& way : ways) {
        PressKey(Qt::Key_Insert);
        TypeKeys(QStringLiteral("Kestrel"));
        PressKey(Qt::Key_F10);
        EXPECT_TRUE(MenuOpen()) << way.way;
        EXPECT_NE(grid_->Grid().Editor(), nullptr) << way.way;
        for (const Qt::Key key : way.keys) {
            // Alt goes through PressAlt, the fixture's way of pressing Alt alone, not through
            // PressKey.
            if (key == Qt::Key_Alt)
                PressAlt();
            else
                PressKey(key);
        }
        EXPECT_FALSE(MenuOpen()) << way.way;
        ASSERT_NE(grid_->Grid().Editor(), nullptr) << way.way;
        EXPECT_EQ(QApplication::focusWidget(), grid_->Grid().Editor()) << way.way;
        TypeKeys(QStringLiteral("abc"));
        EXPECT_EQ(grid_->Grid().Editor()->text(), QStringLiteral("Kestrelabc")) << way.way;
        // The check after the loop expects no rows, so these two Escapes must leave nothing stored
        // from any way.
        PressKey(Qt::Key_Escape);
        PressKey(Qt::Key_Escape);
    }
    EXPECT_EQ(Rows(), QStringList());
    EXPECT_TRUE(boxTexts_.isEmpty()) << boxTexts_.join(QLatin1Char('|')).toStdString();
}

// Right then Return after F10 runs New Init Pass: the pass moves to 2, 'Kestrel' is stored with an
// empty integer, and the focus lands on the grid, not on an editor.
TEST_P(MenuKeyboard, ACommandChosenAfterF10WritesTheEditor) {
    AnswerBoxes({});
    PressKey(Qt::Key_Insert);
    TypeKeys(QStringLiteral("Kestrel"));
    PressKey(Qt::Key_F10);
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Return); // New Init Pass
    EXPECT_EQ(PassLabel(), QStringLiteral("Pass #: 2"));
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(QApplication::focusWidget(), &grid_->Grid());
    EXPECT_EQ(Rows().join('|'), QStringLiteral("Kestrel "));
}

// F2 reopens the stored name with all of it selected; because typing 'Hawk' after Alt and Escape
// replaces 'Kestrel' instead of appending to it, the selection survived the menu.
TEST_P(MenuKeyboard, AltThenEscKeepsTheEditorsSelection) {
    PressKey(Qt::Key_Insert);
    TypeKeys(QStringLiteral("Kestrel"));
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_F2);
    ASSERT_NE(grid_->Grid().Editor(), nullptr);
    ASSERT_EQ(grid_->Grid().Editor()->selectedText(), QStringLiteral("Kestrel"));
    PressAlt();
    PressKey(Qt::Key_Escape);
    TypeKeys(QStringLiteral("Hawk"));
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Rows().join('|'), QStringLiteral("Hawk "));
}

// A click on another control while the menu is open closes the menu and ends the edit just as a
// click without it would: the editor closes and 'Kestrel' reaches the view's text field.
TEST_P(MenuKeyboard, AClickElsewhereAfterAltLeavesTheGridAsItWouldHaveWithoutAlt) {
    PressKey(Qt::Key_Insert);
    TypeKeys(QStringLiteral("Kestrel"));
    PressAlt();
    ASSERT_TRUE(MenuOpen());
    QTest::mouseClick(&Component<TStyledCheckBox>("chkbxKeepInit"), Qt::LeftButton);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(grid_->Grid().Editor(), nullptr);
    const TField& text =
        Component<TWorkingView>(GetParam().view).FieldByName(QLatin1String(GetParam().text));
    EXPECT_EQ(text.AsString(), QStringLiteral("Kestrel"));
}

// Switching to the help window and back while the menu is open returns the focus to the same open
// editor, and typing still appends to 'Kestrel'.
TEST_P(MenuKeyboard, AnotherWindowTakingTheKeyboardFromTheMenuGivesItBackToTheEditor) {
    PressKey(Qt::Key_Insert);
    TypeKeys(QStringLiteral("Kestrel"));
    PressAlt();
    ASSERT_TRUE(MenuOpen());
    help_->show();
    help_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help_.get()));
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    ASSERT_NE(grid_->Grid().Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), grid_->Grid().Editor());
    TypeKeys(QStringLiteral("abc"));
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Rows().join('|'), QStringLiteral("Kestrelabc "));
}

// After a keyboard command the focus is on the grid itself, so Insert starts a second row at once;
// both rows end up stored.
TEST_P(MenuKeyboard, ACommandFromTheKeyboardWritesTheEditorAndGivesTheKeysBackToTheGrid) {
    AnswerBoxes({});
    PressKey(Qt::Key_Insert);
    TypeKeys(QStringLiteral("Kestrel"));
    PressAlt();
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Return); // New Init Pass
    EXPECT_EQ(PassLabel(), QStringLiteral("Pass #: 2"));
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(QApplication::focusWidget(), &grid_->Grid());
    PressKey(Qt::Key_Insert);
    TypeKeys(QStringLiteral("Bob"));
    PressKey(Qt::Key_Tab);
    TypeKeys(QStringLiteral("16"));
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Rows().join('|'), QStringLiteral("Bob 16|Kestrel "));
    EXPECT_TRUE(boxTexts_.isEmpty()) << boxTexts_.join(QLatin1Char('|')).toStdString();
}

// Opening and closing the menu over '12x' runs nothing and shows no box. Choosing a command then
// tries the write, which fails with the field's name in the box; the pass stays at 1, the editor
// keeps '12x', and the focus goes back to it.
TEST_P(MenuKeyboard, ABadIntegerWaitsForTheCommandAsAClickWould) {
    PressKey(Qt::Key_Insert);
    PressKey(Qt::Key_Tab);
    TypeKeys(QStringLiteral("12x"));
    AnswerBoxes({Qt::Key_Return});
    PressAlt();
    EXPECT_TRUE(MenuOpen());
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(boxTexts_.isEmpty()) << "opening the menu runs nothing";
    ASSERT_NE(grid_->Grid().Editor(), nullptr);
    EXPECT_EQ(grid_->Grid().Editor()->text(), QStringLiteral("12x"));
    EXPECT_EQ(QApplication::focusWidget(), grid_->Grid().Editor());

    PressAlt();
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Return); // New Init Pass
    EXPECT_EQ(boxTexts_, QStringList({QStringLiteral("'12x' is not a valid integer value for "
                                                     "field '%1'")
                                          .arg(QLatin1String(GetParam().field))}));
    EXPECT_EQ(PassLabel(), QStringLiteral("Pass #: 1")) << "the command did not run";
    ASSERT_NE(grid_->Grid().Editor(), nullptr);
    EXPECT_EQ(grid_->Grid().Editor()->text(), QStringLiteral("12x"));
    // Polled with qWaitFor instead of checked once, so the focus has time to return to the editor.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == grid_->Grid().Editor(); }));
}

// One case per grid: its text column, the integer column to its right, that column's field, its
// working view and its text field.
INSTANTIATE_TEST_SUITE_P(
    BothGrids, MenuKeyboard,
    ::testing::Values(GridCase{"grdInit", "tvInitName", "tvInitInit", "Init", "wvInit", "Name"},
                      GridCase{"grdEffects", "tvEffectsEffectName", "tvEffectsEndOnTurn",
                               "EndOnTurn", "wvEffects", "EffectName"}));

} // namespace
} // namespace trevalo
