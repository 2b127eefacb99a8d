/*
 * Drives the tracker's combatant and effect grids through GridDriver with keys, mouse presses,
 * header clicks and navigator clicks, then checks the rows each grid shows against the working
 * views behind them. The Grid fixture reads the shown rows back as "name initiative" strings,
 * along with the focused and current names, so a test can compare what is painted with the data
 * set's record and state. The tests cover sort order, editing in place, keys, the Done and Delete
 * button columns, painting and the navigator. The SlidRow suite stamps key events with chosen
 * times to find how soon a second button key may act on a row that slid under the focus.
 */
#include "components/controls/TStyledCheckBox.h"
#include "components/grid/view/TNavigatorButtons.h"
#include "tests/support/GridDriver.h"
#include "tests/support/TrackerFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <climits>

namespace trevalo {
namespace {

// Background that unfocused combatant rows in even positions are expected to paint; the stripe and
// colour tests compare grabbed cells with it.
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

// Adds readers to TrackerFixture that turn the combatant grid into text, so one assertion can
// state a whole row list or a single name.
class Grid : public TrackerFixture {
protected:
    /// Combatant names top to bottom, with their initiative: "Ann 12".
    QStringList Rows() const {
        // Texts gives one cell text per shown row, top to bottom; the loop indexes the initiatives
        // by the names' positions, so it relies on both lists having one entry per row.
        const QStringList names = combatants_->Texts("tvInitName");
        const QStringList inits = combatants_->Texts("tvInitInit");
        QStringList rows;
        for (qsizetype i = 0; i < names.size(); ++i)
            rows.append((names[i] + QLatin1Char(' ') + inits[i]).trimmed());
        return rows;
    }
    QString FocusedName() const {
        const int row = combatants_->FocusedRow();
        return row < 0 ? QStringLiteral("<none>") : combatants_->Texts("tvInitName")[row];
    }
    QString Current() const {
        return Combatants().IsEmpty() ? QStringLiteral("<none>")
                                      : Combatants().FieldByName(QStringLiteral("Name")).AsString();
    }
    /// Types into the focused cell and leaves the editor with Enter.
    void Enter(const QString& text) {
        combatants_->Type(text);
        // Return writes the text into the field but leaves the record unposted: the tests see the
        // data set still in edit until Post.
        combatants_->Key(Qt::Key_Return);
    }
};

// ---- order -----------------------------------------------------------------------------------

TEST_F(Grid, SortsByInitiativeDescendingWithNullsLastAndTiesInTheViewsOrder) {
    // B gets no initiative, which is how the null case enters the sort.
    AddCombatant(QStringLiteral("A"), 12);
    AddCombatant(QStringLiteral("B"), {});
    AddCombatant(QStringLiteral("C"), 15);
    AddCombatant(QStringLiteral("D"), 12);
    // Each insert stands in front of the current record, so the view's own order is D C B A.
    EXPECT_EQ(Names(Combatants(), "Name"), QStringList({"D", "C", "B", "A"}));
    // With no header clicked, the order is initiative descending: C 15, then the tied D and A in
    // the view's own order D before A, then the blank B last.
    EXPECT_EQ(Rows(), QStringList({"C 15", "D 12", "A 12", "B"}));
    // The first click flips the direction, so the null rises to the top and C 15 drops to the
    // bottom, yet the tied D and A keep the view's order instead of reversing.
    combatants_->ClickHeader("tvInitInit");
    EXPECT_EQ(Rows(), QStringList({"B", "D 12", "A 12", "C 15"}));
    // A second click returns to the descending order.
    combatants_->ClickHeader("tvInitInit");
    EXPECT_EQ(Rows(), QStringList({"C 15", "D 12", "A 12", "B"}));
}

TEST_F(Grid, IntegersCompareNumericallyOverTheWholeRange) {
    AddCombatant(QStringLiteral("nine"), 9);
    AddCombatant(QStringLiteral("ten"), 10);
    AddCombatant(QStringLiteral("least"), INT_MIN);
    AddCombatant(QStringLiteral("most"), INT_MAX);
    // The extremes land at the ends, and "ten" sorts above "nine", the reverse of what a text
    // comparison of "10" and "9" would give.
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"most", "ten", "nine", "least"}));
}

TEST_F(Grid, EffectsSortByEndTurnAscendingWithNullsFirst) {
    AddEffect(QStringLiteral("three"), 3);
    AddEffect(QStringLiteral("none"), {});
    AddEffect(QStringLiteral("one"), 1);
    // The effects grid sorts the other way from the combatants: end turn ascending, with the null
    // first.
    EXPECT_EQ(effects_->Texts("tvEffectsEffectName"), QStringList({"none", "one", "three"}));
}

TEST_F(Grid, HeaderClicksFollowCtrlAndShift) {
    AddCombatant(QStringLiteral("abe"), 5);
    AddCombatant(QStringLiteral("Zed"), 5);
    AddCombatant(QStringLiteral("Cy"), 7);
    AddCombatant(QStringLiteral("Al"), 5);
    // Own order: Al Cy Zed abe.
    struct Step {
        const char* column;
        Qt::KeyboardModifiers modifiers;
        QStringList names;
    };
    // Traced: a plain name click sorts ascending, with "Zed" before "abe"; clicked again, it sorts
    // descending. A plain initiative click replaces the sort and goes ascending, keeping the three
    // 5s in own order with Cy 7 last. Shift adds the name as a second key, ascending and then
    // descending among the 5s. Ctrl removes a column: dropping the initiative leaves the name
    // descending, and dropping the name as well restores own order.
    const Step steps[] = {
        {"tvInitName", {}, {"Al", "Cy", "Zed", "abe"}},
        {"tvInitName", {}, {"abe", "Zed", "Cy", "Al"}},
        {"tvInitInit", {}, {"Al", "Zed", "abe", "Cy"}},
        {"tvInitName", Qt::ShiftModifier, {"Al", "Zed", "abe", "Cy"}},
        {"tvInitName", Qt::ShiftModifier, {"abe", "Zed", "Al", "Cy"}},
        {"tvInitInit", Qt::ControlModifier, {"abe", "Zed", "Cy", "Al"}},
        {"tvInitName", Qt::ControlModifier, {"Al", "Cy", "Zed", "abe"}},
        // Columns that refuse sorting ignore the click.
        {"tvInitPasses", {}, {"Al", "Cy", "Zed", "abe"}},
        {"tvInitDoneButton", {}, {"Al", "Cy", "Zed", "abe"}},
    };
    // Clicks accumulate: each step starts from the sort the step before left, so the table must
    // stay in this order.
    for (const Step& step : steps) {
        combatants_->ClickHeader(step.column, step.modifiers);
        EXPECT_EQ(combatants_->Texts("tvInitName"), step.names) << step.column;
    }
}

TEST_F(Grid, AHeaderClickKeepsTheFocusedRecordAndMovesNothing) {
    AddCombatant(QStringLiteral("A"), 1);
    AddCombatant(QStringLiteral("B"), 2);
    AddCombatant(QStringLiteral("C"), 3);
    // The default descending sort puts A 1 on row 2; clicking it opens an editor, and Escape
    // closes it again with A still focused.
    combatants_->ClickCell(2, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    ASSERT_EQ(FocusedName(), QStringLiteral("A"));
    // Ascending order moves A to row 0; the focus follows the record there, and the view's current
    // record stays A.
    combatants_->ClickHeader("tvInitInit");
    EXPECT_EQ(FocusedName(), QStringLiteral("A"));
    EXPECT_EQ(combatants_->FocusedRow(), 0);
    EXPECT_EQ(Current(), QStringLiteral("A"));
}

TEST_F(Grid, APressDraggedBeyondTheThresholdIsNoClick) {
    AddCombatant(QStringLiteral("A"), 1);
    AddCombatant(QStringLiteral("B"), 2);
    TDataGrid& grid = combatants_->Grid();
    // The press point is the centre of the initiative header, taken from the grid's own geometry.
    const QPoint header = grid.Geometry().HeaderRect(&combatants_->Column("tvInitInit")).center();
    // Traced: after the 4-pixel drag the rows read A, B, the ascending order a click would give,
    // so 4 pixels still counts as a click. The 5-pixel drag then leaves A, B, where a click would
    // have flipped it back to B, A.
    for (const int moved : {4, 5}) {
        QTest::mousePress(&grid, Qt::LeftButton, {}, header);
        // A move carrying the held left button is built and sent by hand, so the grid sees a drag
        // between press and release.
        QMouseEvent move(QEvent::MouseMove, header + QPoint(moved, 0),
                         grid.mapToGlobal(header + QPoint(moved, 0)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, header + QPoint(moved, 0));
        EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"A", "B"})) << moved;
    }
}

// ---- editing ---------------------------------------------------------------------------------

TEST_F(Grid, ATypedInitiativeMovesItsRowOnlyWhenPosted) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    // Row 1 is A, beneath B 20.
    combatants_->ClickCell(1, "tvInitInit");
    Enter(QStringLiteral("30"));
    // The typed 30 shows in A's row, but the row stays put while the record remains in edit.
    EXPECT_EQ(Rows(), QStringList({"B 20", "A 30"}));
    EXPECT_EQ(Combatants().State(), TDataSetState::dsEdit);
    combatants_->ClickNavigator(NavigatorButton::Post);
    // Posting re-sorts: A 30 rises above B 20 and keeps the focus.
    EXPECT_EQ(Rows(), QStringList({"A 30", "B 20"}));
    EXPECT_EQ(FocusedName(), QStringLiteral("A"));
}

TEST_F(Grid, InsertTypeAndPostStoresTheDefaultsAndSortsTheRow) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    // Insert begins a blank record at the focused row, which is row 0 here.
    combatants_->ClickNavigator(NavigatorButton::Insert);
    ASSERT_EQ(Combatants().State(), TDataSetState::dsInsert);
    EXPECT_EQ(combatants_->FocusedRow(), 0) << "the new row stands where the focus was";
    Enter(QStringLiteral("Cy"));
    // Tab moves the editor from the name to the initiative cell of the same row.
    combatants_->Key(Qt::Key_Tab);
    Enter(QStringLiteral("15"));
    combatants_->ClickNavigator(NavigatorButton::Post);
    // After Post the new record sorts by its 15 between B 20 and A 10.
    EXPECT_EQ(Rows(), QStringList({"B 20", "Cy 15", "A 10"}));
    // Only the name and initiative were typed, so the new row's passes of 1 is a stored default.
    EXPECT_EQ(combatants_->Texts("tvInitPasses"), QStringList({"1", "1", "1"}));
    EXPECT_EQ(FocusedName(), QStringLiteral("Cy"));
    Locate(QStringLiteral("Cy"));
    // Locate moves the view's current record to Cy, so Active is read from the new record and
    // shows the stored default true.
    EXPECT_EQ(Combatants().FieldByName(QStringLiteral("Active")).Value(), QVariant(true));
}

TEST_F(Grid, InsertTwiceWithoutTypingLeavesOneNewRow) {
    AddCombatant(QStringLiteral("A"), 10);
    combatants_->ClickNavigator(NavigatorButton::Insert);
    // A second Insert on a new row with nothing typed in it adds no further row: one blank name
    // shows above A.
    combatants_->ClickNavigator(NavigatorButton::Insert);
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"", "A"}));
    // Cancel drops the single blank row, from the grid and from the view.
    combatants_->ClickNavigator(NavigatorButton::Cancel);
    EXPECT_EQ(Rows(), QStringList({"A 10"}));
    EXPECT_EQ(Names(Combatants(), "Name"), QStringList({"A"}));
}

TEST_F(Grid, InsertTypeThenInsertStoresTheFirstAndBeginsASecond) {
    combatants_->ClickNavigator(NavigatorButton::Insert);
    // Type leaves "Ann" in an open editor, not yet written.
    combatants_->Type(QStringLiteral("Ann"));
    // This Insert writes Ann, stores that record and begins a second blank row above it, staying
    // in insert.
    combatants_->ClickNavigator(NavigatorButton::Insert);
    EXPECT_EQ(Combatants().State(), TDataSetState::dsInsert);
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"", "Ann"}));
    // Escape on the untouched second row cancels it; Ann remains stored.
    combatants_->Key(Qt::Key_Escape);
    EXPECT_EQ(Names(Combatants(), "Name"), QStringList({"Ann"}));
}

TEST_F(Grid, TheInsertKeyBeginsARowInPlaceOfTheFocusedOne) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    // Row 1 is A; Escape closes the editor that the click opened.
    combatants_->ClickCell(1, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    // The blank row takes A's place, pushing A down to row 2, and the focus moves onto it.
    combatants_->Key(Qt::Key_Insert);
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"B", "", "A"}));
    EXPECT_EQ(combatants_->FocusedRow(), 1);
}

TEST_F(Grid, CtrlNBeginsARowAsInsertDoesAlsoFromAnOpenEditor) {
    // Screen readers keep Insert for themselves; Ctrl+N is the new row a blind user has.
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    combatants_->ClickCell(1, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    // Ctrl+N on a row without an editor does what Insert did in the test above: a blank row at row
    // 1, in insert state.
    combatants_->Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"B", "", "A"}));
    EXPECT_EQ(combatants_->FocusedRow(), 1);
    EXPECT_EQ(Combatants().State(), TDataSetState::dsInsert);
    combatants_->Type(QStringLiteral("Cy"));
    // Pressed with "Cy" still in the editor, Ctrl+N first writes the name and closes the editor,
    // then begins another row.
    combatants_->Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(combatants_->Grid().Editor(), nullptr) << "the typed name is written first";
    EXPECT_EQ(Combatants().State(), TDataSetState::dsInsert);
    const QStringList names = combatants_->Texts("tvInitName");
    EXPECT_TRUE(names.contains(QStringLiteral("Cy"))) << names.join(QLatin1Char('|')).toStdString();
    // Exactly one blank name shows, so Cy's row was kept and a single fresh row began.
    EXPECT_EQ(names.count(QString()), 1) << "one new row";
    // Once the shortcut has acted, a plain n still reaches the editor as text: only the Ctrl
    // combination is taken.
    combatants_->Type(QStringLiteral("n"));
    ASSERT_NE(combatants_->Grid().Editor(), nullptr);
    EXPECT_EQ(combatants_->Grid().Editor()->text(), QStringLiteral("n")) << "N alone is typed";
}

TEST_F(Grid, EscapeDiscardsTheTextAndASecondEscapeCancelsTheRow) {
    AddCombatant(QStringLiteral("A"), 10);
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Type(QStringLiteral("Bo"));
    ASSERT_EQ(Combatants().State(), TDataSetState::dsEdit);
    // The first Escape closes the editor and throws away "Bo", but the record stays in edit.
    combatants_->Key(Qt::Key_Escape);
    EXPECT_EQ(combatants_->Grid().Editor(), nullptr);
    EXPECT_EQ(Rows(), QStringList({"A 10"}));
    EXPECT_EQ(Combatants().State(), TDataSetState::dsEdit);
    // The second Escape cancels the edit, back to browse.
    combatants_->Key(Qt::Key_Escape);
    EXPECT_EQ(Combatants().State(), TDataSetState::dsBrowse);
}

TEST_F(Grid, ABadIntegerKeepsTheEditorAndItsText) {
    AddCombatant(QStringLiteral("A"), 10);
    combatants_->ClickCell(0, "tvInitInit");
    // The queued Return answers the error box that the bad text raises; boxTexts_ collects its
    // message.
    AnswerBoxes({Qt::Key_Return});
    Enter(QStringLiteral("12a"));
    EXPECT_EQ(boxTexts_.join(QLatin1Char('|')).toStdString(),
              "'12a' is not a valid integer value for field 'Init'");
    // The failed write keeps the editor open with "12a" in it and the keyboard on it, and the
    // record stays in edit.
    ASSERT_NE(combatants_->Grid().Editor(), nullptr);
    EXPECT_EQ(combatants_->Grid().Editor()->text(), QStringLiteral("12a"));
    EXPECT_EQ(main_->focusWidget(), combatants_->Grid().Editor());
    EXPECT_EQ(Combatants().State(), TDataSetState::dsEdit);
    // One Escape drops the editor and the second cancels the edit, leaving A 10 unchanged.
    combatants_->Key(Qt::Key_Escape);
    combatants_->Key(Qt::Key_Escape);
    EXPECT_EQ(Rows(), QStringList({"A 10"}));
    EXPECT_EQ(Combatants().State(), TDataSetState::dsBrowse);
}

TEST_F(Grid, AClearedPassesIsBlank) {
    // The third argument gives A 2 passes, so a null afterwards can only come from the cleared
    // editor.
    AddCombatant(QStringLiteral("A"), 10, 2);
    combatants_->ClickCell(0, "tvInitPasses");
    combatants_->Key(Qt::Key_Backspace);
    combatants_->Key(Qt::Key_Return);
    // An emptied passes cell is stored as null, not as zero.
    EXPECT_EQ(Combatants().FieldByName(QStringLiteral("Passes")).Value(), QVariant());
}

// Each name editor stops at its field's size: typing one character too many leaves exactly 50 or
// 200 characters, and the cell shows that many after Return.
TEST_F(Grid, EditorsRefuseTextBeyondTheFieldSize) {
    struct Case {
        GridDriver* grid;
        const char* column;
        int size;
    };
    for (const Case& row : {Case{combatants_.get(), "tvInitName", 50},
                            Case{effects_.get(), "tvEffectsEffectName", 200}}) {
        // Each grid gets a fresh row to type into, which it then reads on row 0.
        row.grid->ClickNavigator(NavigatorButton::Insert);
        row.grid->ClickCell(0, row.column);
        row.grid->Type(QString(row.size + 1, QLatin1Char('x')));
        ASSERT_NE(row.grid->Grid().Editor(), nullptr);
        EXPECT_EQ(row.grid->Grid().Editor()->text().size(), row.size) << row.column;
        row.grid->Key(Qt::Key_Return);
        EXPECT_EQ(row.grid->Texts(row.column)[0].size(), row.size);
    }
}

TEST_F(Grid, LeavingTheGridDropsAnUntouchedNewRowAndKeepsATypedOne) {
    AddEffect(QStringLiteral("Haste"), 5);
    combatants_->ClickNavigator(NavigatorButton::Insert);
    // Clicking into the effects grid with the new combatant row untouched cancels that row: the
    // data set goes back to browse and the grid is empty.
    effects_->ClickCell(0, "tvEffectsEffectName");
    EXPECT_EQ(Combatants().State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(Rows().isEmpty());

    combatants_->ClickNavigator(NavigatorButton::Insert);
    combatants_->Type(QStringLiteral("Ann"));
    // With a name typed, leaving the grid writes the name and closes the editor but does not post:
    // the record is still in insert.
    effects_->ClickCell(0, "tvEffectsEffectName");
    EXPECT_EQ(Combatants().State(), TDataSetState::dsInsert) << "written but not posted";
    EXPECT_EQ(Combatants().FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Ann"));
    EXPECT_EQ(combatants_->Grid().Editor(), nullptr);
}

// ---- keys ------------------------------------------------------------------------------------

TEST_F(Grid, TabMovesCellByCellAndStopsAtTheRowsEnds) {
    AddCombatant(QStringLiteral("A"), 10);
    TDBTableView& view = combatants_->View();
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    // Home puts the focus in the row's first column, the Done button, as the Backtab walk below
    // confirms.
    combatants_->Key(Qt::Key_Home);
    // Tab visits name, initiative, passes and Delete, then stays on Delete at the row's end; the
    // repeated entry checks that stop.
    const char* order[] = {"tvInitName", "tvInitInit", "tvInitPasses", "tvInitDeleteButton",
                           "tvInitDeleteButton"};
    for (const char* expected : order) {
        combatants_->Key(Qt::Key_Tab);
        EXPECT_EQ(view.FocusedColumn()->objectName(), QLatin1String(expected));
    }
    // Five Backtabs from Delete pass passes, initiative and name, reach Done on the fourth, and
    // stay there on the fifth.
    for (int i = 0; i < 5; ++i)
        combatants_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view.FocusedColumn()->objectName(), QLatin1String("tvInitDoneButton"));
    EXPECT_TRUE(combatants_->Grid().hasFocus()) << "Tab never leaves the grid";

    // Once the chkbxPasses box is clicked, Tab from initiative goes straight to Delete, so passes
    // has left the walk.
    QTest::mouseClick(&Component<TStyledCheckBox>("chkbxPasses"), Qt::LeftButton);
    combatants_->ClickCell(0, "tvInitInit");
    combatants_->Key(Qt::Key_Tab);
    EXPECT_EQ(view.FocusedColumn()->objectName(), QLatin1String("tvInitDeleteButton"));
}

TEST_F(Grid, DeleteAsksTheGridsOwnQuestion) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    // The first question is answered with Escape and the second with Return.
    AnswerBoxes({Qt::Key_Escape, Qt::Key_Return});
    // Row 0 is B; the refused question deletes nothing.
    combatants_->Key(Qt::Key_Delete);
    EXPECT_EQ(Rows(), QStringList({"B 20", "A 10"}));
    // This time Return confirms the question and B goes, leaving A.
    combatants_->Key(Qt::Key_Delete);
    EXPECT_EQ(Rows(), QStringList({"A 10"}));
    EXPECT_EQ(boxTexts_, QStringList({"Delete record?", "Delete record?"}));
    EXPECT_EQ(boxTitles_, QStringList({"Confirm", "Confirm"}));
}

TEST_F(Grid, ArrowsAndHomeEndMoveTheFocusAndTheWorkingView) {
    for (int i = 1; i <= 4; ++i)
        AddCombatant(QStringLiteral("C%1").arg(i), i);
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    // Rows read C4 C3 C2 C1 from the top. Down at the bottom stays on C1. Ctrl+End and Ctrl+Home
    // jump to the last and first rows, and with four rows on the page, PageDown and PageUp do the
    // same.
    const Step steps[] = {{Qt::Key_Down, {}, "C3"},     {Qt::Key_Down, {}, "C2"},
                          {Qt::Key_Up, {}, "C3"},       {Qt::Key_End, Qt::ControlModifier, "C1"},
                          {Qt::Key_Down, {}, "C1"},     {Qt::Key_Home, Qt::ControlModifier, "C4"},
                          {Qt::Key_PageDown, {}, "C1"}, {Qt::Key_PageUp, {}, "C4"}};
    for (const Step& step : steps) {
        combatants_->Key(step.key, step.modifiers);
        EXPECT_EQ(FocusedName(), QLatin1String(step.name));
        // Each move also makes the focused record current in the working view.
        EXPECT_EQ(Current(), QLatin1String(step.name));
    }
}

// ---- button columns ----------------------------------------------------------------------------

TEST_F(Grid, DoneOnAnotherRowSettlesTheNewRowFirst) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    // The loop runs once with an untouched new row and once with a typed one.
    for (const bool typed : {false, true}) {
        combatants_->ClickNavigator(NavigatorButton::Insert);
        if (typed) {
            combatants_->ClickCell(combatants_->FocusedRow(), "tvInitName");
            Enter(QStringLiteral("New"));
        }
        // A's row is looked up after Insert, because the blank row shifts positions.
        const int rowOfA = combatants_->Texts("tvInitName").indexOf(QStringLiteral("A"));
        combatants_->ClickCell(rowOfA, "tvInitDoneButton");
        // Done on A first settles the new row, cancelling it when untouched and posting it when
        // typed, and then A leaves the shown rows.
        EXPECT_EQ(Combatants().State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(combatants_->Texts("tvInitName").contains(QStringLiteral("A")));
        EXPECT_EQ(combatants_->Texts("tvInitName").contains(QStringLiteral("New")), typed);
        // The rest makes A active again in the unfiltered view and reapplies the filter, so the
        // second pass starts with A shown.
        main_->UpdateFilter();
        Combatants().SetFiltered(false);
        Locate(QStringLiteral("A"));
        Combatants().Edit();
        Combatants().FieldByName(QStringLiteral("Active")).SetValue(true);
        Combatants().Post();
        main_->UpdateFilter();
    }
}

TEST_F(Grid, DoneOnTheNewRowItselfActsOnIt) {
    AddCombatant(QStringLiteral("A"), 10);
    combatants_->ClickNavigator(NavigatorButton::Insert);
    Enter(QStringLiteral("New"));
    // Done on the focused new row acts on that row itself: it is posted with Active false and
    // leaves the shown rows.
    combatants_->ClickCell(combatants_->FocusedRow(), "tvInitDoneButton");
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"A"}));
    // Unfiltered, the view still holds New, so the record was stored rather than cancelled.
    Combatants().SetFiltered(false);
    Locate(QStringLiteral("New"));
    EXPECT_EQ(Combatants().FieldByName(QStringLiteral("Active")).Value(), QVariant(false));
}

TEST_F(Grid, CtrlEnterInAnOpenButtonCellClicksIt) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    combatants_->ClickCell(1, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    // Home moves the focus onto the Done cell of row 1, A.
    combatants_->Key(Qt::Key_Home);
    combatants_->Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Rows(), QStringList({"B 20", "A 10"})) << "no editor open: nothing happens";
    // F2 opens an editor in the button cell; Ctrl+Return then presses Done and A leaves the grid.
    combatants_->Key(Qt::Key_F2);
    combatants_->Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Rows(), QStringList({"B 20"}));
}

TEST_F(Grid, SpacePressesTheFocusedButtonCellAndTypesInTheOthers) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    combatants_->Key(Qt::Key_Home);
    // Row 0 is B; Home puts the focus on Done, so Space marks B done and only A remains.
    combatants_->Key(Qt::Key_Space);
    EXPECT_EQ(Rows(), QStringList({"A 10"})) << "Done";
    // End reaches the Delete column, the last in the walk.
    combatants_->Key(Qt::Key_End);
    AnswerBoxes({Qt::Key_Escape});
    // Space on Delete asks the character question, which the queued Escape turns down.
    combatants_->Key(Qt::Key_Space);
    EXPECT_EQ(boxTexts_,
              QStringList({"Are you sure that you wish to delete this character from the "
                           "table?"}));
    EXPECT_EQ(Rows(), QStringList({"A 10"})) << "Delete, cancelled";
    combatants_->Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(boxTexts_.size(), 1) << "Ctrl+Space presses nothing";
    combatants_->Key(Qt::Key_Home);
    // Right from Done reaches the name cell, where Space is text and opens an editor holding a
    // single space.
    combatants_->Key(Qt::Key_Right);
    combatants_->Key(Qt::Key_Space);
    ASSERT_NE(combatants_->Grid().Editor(), nullptr);
    EXPECT_EQ(combatants_->Grid().Editor()->text(), QStringLiteral(" ")) << "a name's space";
}

// Space marks the focused combatant done and the next one slides under the focus; a second
// key typed faster than anyone reads the new row was meant for the first, and presses
// nothing, while one typed after a look presses the new row.
struct SecondPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int afterMs; ///< after the first key was typed
    // Rows expected after the second key, joined with '|'.
    const char* left;
};

// Lets gtest print a parameter in failure output, for example as "Ctrl+Return after 30 ms".
std::ostream& operator<<(std::ostream& out, const SecondPress& press) {
    return out << QKeySequence(press.key | press.modifiers).toString().toStdString() << " after "
               << press.afterMs << " ms";
}

// Runs one test per SecondPress value, with GetParam giving the key, the delay and the rows
// expected.
class SlidRow : public Grid, public ::testing::WithParamInterface<SecondPress> {
protected:
    /// Types \p key at \p at on the keyboard's clock, as the display stamps it.
    static void KeyAt(Qt::Key key, Qt::KeyboardModifiers modifiers, quint64 at) {
        // Only Space carries text; Ctrl+Return is sent without any.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, text);
            // The keys are sent back to back, so only these stamps tell 30 ms apart from 1000 ms.
            event.setTimestamp(at);
            // Sent to whichever widget holds the focus, as a typed key would be.
            QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
        }
    }
};

TEST_P(SlidRow, AButtonKeyTypedBeforeTheNextRowCouldBeSeenPressesNothing) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    AddCombatant(QStringLiteral("C"), 30);
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    combatants_->Key(Qt::Key_Home);
    const quint64 first = 100000;
    // The rows read C 30, B 20, A 10 with Done focused on C, so this Space marks C done and B
    // slides under the focus.
    KeyAt(Qt::Key_Space, {}, first);
    ASSERT_EQ(Rows(), QStringList({"B 20", "A 10"}));
    ASSERT_EQ(FocusedName(), QStringLiteral("B"));
    KeyAt(GetParam().key, GetParam().modifiers, first + GetParam().afterMs);
    EXPECT_EQ(Rows().join(QLatin1Char('|')), QLatin1String(GetParam().left));
}

// Traced: at 30 and 150 ms the second key leaves B in place (B 20|A 10), while at 1000 ms it marks
// B done, leaving A 10. The cut-off therefore lies above 150 ms and at or below 1000 ms, for Space
// and Ctrl+Return alike.
INSTANTIATE_TEST_SUITE_P(
    FastAndSlow, SlidRow,
    ::testing::Values(SecondPress{Qt::Key_Return, Qt::ControlModifier, 30, "B 20|A 10"},
                      SecondPress{Qt::Key_Space, {}, 30, "B 20|A 10"},
                      SecondPress{Qt::Key_Space, {}, 150, "B 20|A 10"},
                      SecondPress{Qt::Key_Return, Qt::ControlModifier, 1000, "A 10"},
                      SecondPress{Qt::Key_Space, {}, 1000, "A 10"}));

TEST_F(Grid, ARowButtonActsOnReleaseOverIt) {
    AddCombatant(QStringLiteral("A"), 10);
    TDataGrid& grid = combatants_->Grid();
    const QPoint button = combatants_->CellCenter(0, "tvInitDoneButton");
    QTest::mousePress(&grid, Qt::LeftButton, {}, button);
    // Released over the name cell instead, the press on Done does nothing.
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, combatants_->CellCenter(0, "tvInitName"));
    EXPECT_EQ(Rows(), QStringList({"A 10"}));
    // A full click on the button marks A done and empties the grid.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, button);
    EXPECT_TRUE(Rows().isEmpty());
}

// The first click of a double click takes its row away and the next row slides under the
// pointer: the second click must not act on that one.
TEST_F(Grid, ADoubleClickOnARowButtonActsOnOneRecord) {
    struct Case {
        GridDriver* grid;
        const char* column;
        QList<Qt::Key> answers; ///< to the questions a click asks
    };
    for (const Case& c :
         {Case{combatants_.get(), "tvInitDoneButton", {}},
          Case{combatants_.get(), "tvInitDeleteButton", {Qt::Key_Return, Qt::Key_Return}},
          Case{effects_.get(), "tvEffectsDeleteEffect", {Qt::Key_Return, Qt::Key_Return}}}) {
        SCOPED_TRACE(c.column);
        // Each case starts from empty views; the filter is turned off first so hidden records are
        // deleted too.
        for (TWorkingView* view : {&Combatants(), &Effects()}) {
            view->SetFiltered(false);
            while (!view->IsEmpty())
                view->Delete();
        }
        // Four combatants and four effects give each grid rows on both sides of row 1.
        for (int i = 1; i <= 4; ++i) {
            AddCombatant(QStringLiteral("C%1").arg(i), 10 * i);
            AddEffect(QStringLiteral("E%1").arg(i), i);
        }
        main_->UpdateFilter();
        boxTexts_.clear();
        // Two answers are queued, but only one box is expected, because the second click must act
        // on nothing.
        AnswerBoxes(c.answers);
        TDataGrid& grid = c.grid->Grid();
        // The cell centre is mapped into main window coordinates because the double click goes to
        // the window handle, so both clicks arrive as window input.
        const QPoint button = grid.mapTo(main_.get(), c.grid->CellCenter(1, c.column));
        ASSERT_EQ(c.grid->View().DataController().RowCount(), 4);
        QTest::mouseDClick(main_->windowHandle(), Qt::LeftButton, {}, button);
        EXPECT_EQ(c.grid->View().DataController().RowCount(), 3);
        // Cases that ask a question must ask it once; the Done case asks none.
        EXPECT_EQ(boxTexts_.size(), c.answers.isEmpty() ? 0 : 1)
            << boxTexts_.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(Grid, TheFocusFollowsTheCommandsWalks) {
    AddCombatant(QStringLiteral("Lo"), 3);
    AddCombatant(QStringLiteral("Hi"), 20);
    AddCombatant(QStringLiteral("Mid"), 10);
    // Own order: Mid Hi Lo; the grid: Hi Mid Lo.
    combatants_->ClickCell(0, "tvInitDoneButton");
    EXPECT_EQ(Rows(), QStringList({"Mid 10", "Lo 3"}));
    // In the view's own order Mid Hi Lo, Lo comes after Hi, and the focus goes there rather than
    // to Mid on the screen.
    EXPECT_EQ(FocusedName(), QStringLiteral("Lo")) << "the record after the done one";
    // Row 1 is Lo; Escape closes the editor the click opened.
    combatants_->ClickCell(1, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    AddEffect(QStringLiteral("Far"), 9);
    AddEffect(QStringLiteral("Near"), 4);
    // NewTurn1 puts the combatant focus on the view's first record, Mid, and leaves the effects
    // focus where its walk ended: Far, the later end turn of Near 4 and Far 9.
    ClickMenu(*main_, "NewTurn1");
    EXPECT_EQ(FocusedName(), QStringLiteral("Mid")) << "the view's first record";
    EXPECT_EQ(effects_->Texts("tvEffectsEffectName")[effects_->FocusedRow()], QStringLiteral("Far"))
        << "where the walk of the effects ended";
}

// ---- painting --------------------------------------------------------------------------------

TEST_F(Grid, StripesStayInPlaceAsRecordsMove) {
    for (int i = 1; i <= 4; ++i)
        AddCombatant(QStringLiteral("C%1").arg(i), i);
    // With the focus off the grid, the focused row paints in inactive colours instead of a stripe.
    main_->setFocus();
    auto stripes = [this] {
        QList<bool> green;
        for (int row = 0; row < combatants_->View().DataController().RowCount(); ++row) {
            // The focused row shows no stripe, so it is counted as the stripe its position would
            // have: green on even rows.
            if (row != combatants_->FocusedRow())
                green.append(combatants_->Background(row, "tvInitName") == kMoneyGreen);
            else
                green.append(row % 2 == 0);
        }
        return green;
    };
    // Rows 0 and 2 are green, counted from the top of the screen.
    const QList<bool> four = {true, false, true, false};
    EXPECT_EQ(stripes(), four);
    // After re-sorting by name, the stripes still follow screen positions, not records.
    combatants_->ClickHeader("tvInitName");
    main_->setFocus();
    EXPECT_EQ(stripes(), four);
    Locate(QStringLiteral("C2"));
    // Calls the Done handler directly on the current record, C2; the three remaining rows are
    // striped again from row 0.
    main_->tvInitDoneButtonPropertiesButtonClick(nullptr);
    EXPECT_EQ(stripes(), QList<bool>({true, false, true}));
    AddCombatant(QStringLiteral("C5"), 5);
    EXPECT_EQ(stripes(), four);
    Locate(QStringLiteral("C1"));
    // Deleting C1 from the view restripes the rows in the same way.
    Combatants().Delete();
    EXPECT_EQ(stripes(), QList<bool>({true, false, true}));
}

TEST_F(Grid, TheFocusedRowShowsSelectionOrInactiveColoursButItsFocusedCell) {
    AddCombatant(QStringLiteral("A"), 10);
    AddCombatant(QStringLiteral("B"), 20);
    // Row 1 is A; the click focuses its initiative cell, and Escape closes the editor.
    combatants_->ClickCell(1, "tvInitInit");
    combatants_->Key(Qt::Key_Escape);
    const QPalette palette = combatants_->Grid().palette();
    // The focused row paints in the highlight colour everywhere except its focused cell, which
    // keeps the base colour.
    EXPECT_EQ(combatants_->Background(1, "tvInitName"), palette.color(QPalette::Highlight));
    EXPECT_EQ(combatants_->Background(1, "tvInitInit"), palette.color(QPalette::Base));
    // Row 0, even and unfocused, shows the stripe.
    EXPECT_EQ(combatants_->Background(0, "tvInitName"), kMoneyGreen);
    main_->setFocus();
    // With the grid unfocused, the focused row turns to the button colour.
    EXPECT_EQ(combatants_->Background(1, "tvInitName"), palette.color(QPalette::Button));
}

TEST_F(Grid, TheCheckBoxColumnShowsThreeStatesAndRefusesClicks) {
    AddCombatant(QStringLiteral("Yes"), 3, 1);
    AddCombatant(QStringLiteral("No"), 2, 1, false);
    AddCombatant(QStringLiteral("Blank"), 1, 1, QVariant());
    // After ckbxShowAll is clicked and the tvInitActive column made visible, the rows read Yes,
    // No, Blank with Active true, false and null.
    QTest::mouseClick(&Component<TStyledCheckBox>("ckbxShowAll"), Qt::LeftButton);
    combatants_->Column("tvInitActive").SetVisible(true);
    ASSERT_EQ(Rows(), QStringList({"Yes 3", "No 2", "Blank 1"}));
    main_->setFocus();
    auto box = [this](int row) {
        combatants_->CellCenter(row, "tvInitActive");
        const QRect cell =
            combatants_->Grid().Geometry().CellRect(row, &combatants_->Column("tvInitActive"));
        // Only the cell's rect is grabbed from the grid.
        const QImage image = combatants_->Grid().grab(cell).toImage();
        // The stripes differ by row; only the box in the middle counts.
        return image.copy(
            QRect(QPoint(0, 0), QSize(13, 13)).translated(image.rect().center() - QPoint(6, 6)));
    };
    const QImage checked = box(0), unchecked = box(1), grayed = box(2);
    EXPECT_NE(checked, unchecked);
    EXPECT_NE(checked, grayed);
    EXPECT_NE(unchecked, grayed);
    // A black mark for True, none for False, a grey one on a dotted ground for blank: the
    // frame is grey in all three, so the grey mark shows as grey beyond the plain box's.
    const auto count = [](const QImage& image, auto&& counts) {
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels += counts(image.pixelColor(x, y)) ? 1 : 0;
        return pixels;
    };
    const auto black = [](const QColor& c) { return c == Qt::black; };
    const auto grey = [](const QColor& c) {
        return c.red() == c.green() && c.green() == c.blue() && c != Qt::black && c != Qt::white;
    };
    EXPECT_GE(count(checked, black), 14) << "a 7-pixel mark, 2 to 3 pixels thick";
    EXPECT_EQ(count(checked, grey), count(unchecked, grey));
    EXPECT_EQ(count(unchecked, black), 0);
    EXPECT_EQ(count(grayed, black), 0);
    // The blank box shows at least 14 more grey pixels than the plain box, the grey mark on its
    // dotted ground.
    EXPECT_GE(count(grayed, grey), count(unchecked, grey) + 14);
    // Space and Return on the No box change nothing: Active stays false and no editor opens.
    combatants_->ClickCell(1, "tvInitActive");
    combatants_->Key(Qt::Key_Space);
    combatants_->Key(Qt::Key_Return);
    Locate(QStringLiteral("No"));
    EXPECT_EQ(Combatants().FieldByName(QStringLiteral("Active")).Value(), QVariant(false));
    EXPECT_EQ(combatants_->Grid().Editor(), nullptr);
}

// ---- navigator -------------------------------------------------------------------------------

TEST_F(Grid, TheNavigatorShowsInsertPostCancelAndTracksTheState) {
    for (GridDriver* grid : {combatants_.get(), effects_.get()}) {
        TGridNavigator& navigator = *grid->Grid().Navigator();
        QList<NavigatorButton> shown;
        // A button counts as shown when its rect is not empty; the list is checked for exactly
        // Insert, Post and Cancel.
        for (int i = 0; i < TNavigatorButtons::Count(); ++i) {
            if (!navigator.ButtonRect(NavigatorButton(i)).isEmpty())
                shown.append(NavigatorButton(i));
        }
        EXPECT_EQ(shown, QList<NavigatorButton>({NavigatorButton::Insert, NavigatorButton::Post,
                                                 NavigatorButton::Cancel}));
        EXPECT_TRUE(navigator.IsButtonEnabled(NavigatorButton::Insert));
        // In browse, Post is disabled; Insert enables Post and Cancel, and Cancel disables Cancel
        // again.
        EXPECT_FALSE(navigator.IsButtonEnabled(NavigatorButton::Post));
        grid->ClickNavigator(NavigatorButton::Insert);
        EXPECT_TRUE(navigator.IsButtonEnabled(NavigatorButton::Post));
        EXPECT_TRUE(navigator.IsButtonEnabled(NavigatorButton::Cancel));
        grid->ClickNavigator(NavigatorButton::Cancel);
        EXPECT_FALSE(navigator.IsButtonEnabled(NavigatorButton::Cancel));
    }
}

} // namespace
} // namespace trevalo
