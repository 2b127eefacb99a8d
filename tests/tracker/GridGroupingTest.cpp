/*
 * Drives the tracker's combatant and effect grids through their headers by mouse and keys, and
 * checks what the grids then show. GridHeaders wraps the fixture's combatants_ driver with readers
 * for the shown names, the on-screen column order and the rows as the data controller lays them
 * out, group rows included. The tests cover the header filter drop-down and its custom dialog,
 * grouping by dragging Init onto the group box, undo and redo under a filter and a grouping,
 * header drags that sort, move or are refused, sizing limits, and the drop-down's place and width.
 * A header filter hides rows only in the grid; the dataset keeps its own filter and every record.
 */
#include "tests/support/GridDriver.h"
#include "tests/support/PaintedText.h"
#include "tests/support/TrackerFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <climits>

namespace trevalo {
namespace {

class GridHeaders : public TrackerFixture {
protected:
    QStringList Names() const { return combatants_->Texts("tvInitName"); }
    // Column object names in on-screen order; a grouped column drops out, which is how the tests
    // see that Init went into the group box.
    QStringList HeaderOrder() const {
        QStringList names;
        for (const TDBColumn* column : combatants_->View().VisibleColumns())
            names.append(column->objectName());
        return names;
    }
    TDBDataController& Data() const { return combatants_->View().DataController(); }
    /// The texts of the rows as shown: group rows as "[Init : 12]".
    QStringList Shown() const {
        QStringList rows;
        const int name = combatants_->View().ColumnFieldIndex(combatants_->Column("tvInitName"));
        for (int row = 0; row < Data().RowCount(); ++row) {
            if (Data().IsGroupRow(row))
                rows.append(QStringLiteral("[%1]").arg(DisplayText(Data().GroupValue(row))));
            else
                rows.append(DisplayText(Data().Value(Data().RowRecord(row), name)));
        }
        return rows;
    }
    void GroupByInit() {
        // Drops Init's header on the group box, which groups the grid by Init.
        combatants_->Drag(combatants_->HeaderCenter("tvInitInit"),
                          combatants_->Grid().Geometry().GroupBox.center());
    }
};

TEST_F(GridHeaders, TheFilterDropDownListsBlanksOnlyWhenANameIsBlank) {
    AddCombatant(QStringLiteral("Bo"), 1);
    AddCombatant(QStringLiteral("Al"), 2);
    QListWidget* list = combatants_->OpenFilter("tvInitName");
    ASSERT_NE(list, nullptr);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->item(i)->text());
    // With every name filled there is no (Blanks) or (NonBlanks); values come sorted after the two
    // fixed entries.
    EXPECT_EQ(entries.join(QLatin1Char('|')).toStdString(), "(All)|(Custom...)|Al|Bo");
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(Data().Filter().IsEmpty());

    // A record with an Init but no name makes a blank name exist.
    Combatants().Insert();
    Combatants().FieldByName(QStringLiteral("Init")).SetValue(3);
    Combatants().Post();
    list = combatants_->OpenFilter("tvInitName");
    entries.clear();
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->item(i)->text());
    EXPECT_EQ(entries.join(QLatin1Char('|')).toStdString(),
              "(All)|(Custom...)|(Blanks)|(NonBlanks)|Al|Bo");
    // From (All), four Downs pass (Custom...), (Blanks) and (NonBlanks) and land on Al.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Names(), QStringList({"Al"}));
    EXPECT_EQ(TrackerFixture::Names(Combatants(), "Name").size(), 3) << "the view keeps them all";
    // The header filter leaves the dataset's own filter as it was; only the grid hides rows.
    EXPECT_EQ(Combatants().Filter(), QStringLiteral("[Active] = True and [Passes] >= 1"));
    // An active filter shows the filter box with its button, the button the custom-dialog test
    // clicks to reopen the dialog.
    EXPECT_FALSE(combatants_->Grid().Geometry().FilterBox.isEmpty());
    EXPECT_TRUE(test::ChildOf<QPushButton>(combatants_->Grid()).isVisible());

    list = combatants_->OpenFilter("tvInitName");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Names().size(), 3) << "(All) drops the condition";
    EXPECT_TRUE(combatants_->Grid().Geometry().FilterBox.isEmpty());
}

TEST_F(GridHeaders, AViewFilterSurvivesNewTurnAndKeepsTheEditedRow) {
    AddCombatant(QStringLiteral("Bo"), 1);
    AddCombatant(QStringLiteral("Al"), 2);
    QListWidget* list = combatants_->OpenFilter("tvInitName");
    // Two Downs from (All) pass (Custom...) and land on Al, since no name is blank here.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(Names(), QStringList({"Al"}));
    // New Turn rebuilds the rows but keeps the header filter, while the dataset still holds both
    // combatants.
    ClickMenu(*main_, "NewTurn1");
    EXPECT_EQ(Names(), QStringList({"Al"}));
    EXPECT_EQ(TrackerFixture::Names(Combatants(), "Name"), QStringList({"Al", "Bo"}));

    combatants_->ClickNavigator(NavigatorButton::Insert);
    EXPECT_EQ(Names().size(), 2) << "the new row is shown although it fails the filter";
}

TEST_F(GridHeaders, GroupingByInitShowsCollapsedGroupsAndTheTrackerGoesOn) {
    AddCombatant(QStringLiteral("A"), 12);
    AddCombatant(QStringLiteral("B"), 15);
    AddCombatant(QStringLiteral("C"), 12);
    GroupByInit();
    // Grouping takes Init out of the header row.
    EXPECT_EQ(HeaderOrder(), QStringList({"tvInitDoneButton", "tvInitName", "tvInitPasses",
                                          "tvInitDeleteButton"}));
    EXPECT_EQ(Shown(), QStringList({"[15]", "[12]"})) << "descending, as Init was sorted";
    // Row 1 is the [12] group row: Right opens it, Left closes it, Return toggles it.
    combatants_->ClickCell(1, "tvInitName");
    combatants_->Key(Qt::Key_Right);
    EXPECT_EQ(Shown(), QStringList({"[15]", "[12]", "C", "A"}));
    combatants_->Key(Qt::Key_Left);
    EXPECT_EQ(Shown(), QStringList({"[15]", "[12]"}));
    combatants_->Key(Qt::Key_Return);
    EXPECT_EQ(Shown(), QStringList({"[15]", "[12]", "C", "A"}));

    // A post reloads; the expanded group stays open.
    Locate(QStringLiteral("C"));
    Combatants().Edit();
    Combatants().FieldByName(QStringLiteral("Passes")).SetValue(2);
    Combatants().Post();
    EXPECT_EQ(Shown(), QStringList({"[15]", "[12]", "C", "A"}));

    AnswerBoxes({});
    ClickMenu(*main_, "NewTurn1");
    EXPECT_EQ(Shown(), QStringList({"[0]"})) << "New Turn cleared every initiative";
    EXPECT_EQ(TrackerFixture::Names(Combatants(), "Name"), QStringList({"C", "B", "A"}));

    // Dragging the grouped header back to the header row ungroups.
    combatants_->Drag(combatants_->HeaderCenter("tvInitInit"),
                      combatants_->HeaderCenter("tvInitPasses") - QPoint(10, 0));
    EXPECT_TRUE(Data().GroupingList().isEmpty());
    EXPECT_EQ(HeaderOrder(), QStringList({"tvInitDoneButton", "tvInitName", "tvInitInit",
                                          "tvInitPasses", "tvInitDeleteButton"}));
}

// Undo writes only what its step changed; the grid, grouped, filtered by a header and with a
// group open, shows on each side of the step what it showed there.
TEST_F(GridHeaders, UndoAndRedoUnderGroupingAndAHeaderFilterShowWhatEachSideShowed) {
    AddCombatant(QStringLiteral("A"), 12);
    AddCombatant(QStringLiteral("B"), 15);
    AddCombatant(QStringLiteral("C"), 12);
    AddCombatant(QStringLiteral("D"), 9);
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    QListWidget* list = combatants_->OpenFilter("tvInitName");
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // The filter keeps only A, so the [12] group holds A alone while C, also at 12, stays hidden.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(Names(), QStringList({"A"}));
    GroupByInit();
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Key(Qt::Key_Right);
    // The rows with the group open and A focused; every undo must bring back exactly these.
    const QStringList before = Shown();
    ASSERT_EQ(before, QStringList({"[12]", "A"}));
    const QStringList stored = TrackerFixture::Names(Combatants(), "Name");

    combatants_->ClickCell(1, "tvInitDoneButton");
    const QStringList done = Shown();
    ASSERT_NE(done, before) << "Done took A out of the pass";
    // Ctrl+Z, Ctrl+Y, then Ctrl+Z again: the view matches each side of the step twice.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(TrackerFixture::Names(Combatants(), "Name"), stored);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(), done);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Data().GroupingList().size(), 1) << "the grouping stays";
    EXPECT_FALSE(combatants_->Grid().Geometry().FilterBox.isEmpty()) << "the filter stays";
}

TEST_F(GridHeaders, AShortDragSortsAndALongOneMovesOrDoesNothing) {
    AddCombatant(QStringLiteral("A"), 1);
    AddCombatant(QStringLiteral("B"), 2);
    const QPoint name = combatants_->HeaderCenter("tvInitName");
    // A 4-pixel drag counts as a click: it sorts by name and leaves the column in place.
    combatants_->Drag(name, name + QPoint(4, 0));
    EXPECT_EQ(Names(), QStringList({"A", "B"})) << "a click sorts by name";
    EXPECT_EQ(HeaderOrder().at(1), QStringLiteral("tvInitName"));

    // Dropped just left of Passes, Name moves after Init.
    combatants_->Drag(name, combatants_->HeaderCenter("tvInitPasses") - QPoint(10, 0));
    EXPECT_EQ(HeaderOrder(), QStringList({"tvInitDoneButton", "tvInitInit", "tvInitName",
                                          "tvInitPasses", "tvInitDeleteButton"}));
    combatants_->Drag(combatants_->HeaderCenter("tvInitName"),
                      combatants_->CellCenter(0, "tvInitName") + QPoint(0, 100));
    EXPECT_EQ(HeaderOrder().size(), 5) << "a drop below the header row hides nothing";
    // Passes is fixed: dragged onto Init it stays fourth, and dropped on the group box it groups
    // nothing.
    combatants_->Drag(combatants_->HeaderCenter("tvInitPasses"),
                      combatants_->HeaderCenter("tvInitInit"));
    EXPECT_EQ(HeaderOrder().at(3), QStringLiteral("tvInitPasses")) << "Passes cannot move";
    combatants_->Drag(combatants_->HeaderCenter("tvInitPasses"),
                      combatants_->Grid().Geometry().GroupBox.center());
    EXPECT_TRUE(Data().GroupingList().isEmpty()) << "nor be grouped";
}

TEST_F(GridHeaders, SizingStopsAtTheMinimumAndOnlyWhereAllowed) {
    const GridGeometry& geometry = combatants_->Grid().Geometry();
    TDBColumn& name = combatants_->Column("tvInitName");
    const QRect header = geometry.HeaderRect(&name);
    const QPoint edge(header.right(), header.center().y());
    // The first drag leaves Name at 204; the second starts at the moved edge and pulls 300 pixels
    // more, past zero, so the width stops at 20.
    combatants_->Drag(edge, edge - QPoint(100, 0));
    EXPECT_EQ(geometry.HeaderRect(&name).width(), 204);
    combatants_->Drag(edge - QPoint(100, 0), edge - QPoint(400, 0));
    EXPECT_EQ(geometry.HeaderRect(&name).width(), 20);

    TDBColumn& passes = combatants_->Column("tvInitPasses");
    const QRect passesHeader = geometry.HeaderRect(&passes);
    const QPoint passesEdge(passesHeader.right(), passesHeader.center().y());
    // Passes cannot be sized: the 30-pixel drag leaves its width at 69.
    combatants_->Drag(passesEdge, passesEdge + QPoint(30, 0));
    EXPECT_EQ(geometry.HeaderRect(&passes).width(), 69);
}

} // namespace
} // namespace trevalo

namespace trevalo {
namespace {

/// Fills the custom filter dialog once it opens: the first condition's operator and value,
/// then OK.
void AnswerFilterDialog(const QString& op, const QString& value) {
    // A zero timer runs this inside the dialog's own event loop, which opens only when the caller
    // presses Return on (Custom...); it must be queued before that press, as the press returns
    // only once the dialog closes.
    QTimer::singleShot(0, [op, value] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QList<QComboBox*> combos = dialog->findChildren<QComboBox*>();
        // The column chooser comes first, then one operator per condition.
        combos.at(1)->setCurrentIndex(combos.at(1)->findText(op));
        dialog->findChildren<QLineEdit*>().at(0)->setText(value);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
}

TEST_F(GridHeaders, TheCustomFilterDialogSetsChangesAndClearsAColumnsFilter) {
    for (int init : {3, 8, 12})
        AddCombatant(QStringLiteral("C%1").arg(init), init);
    QListWidget* list = combatants_->OpenFilter("tvInitInit");
    AnswerFilterDialog(QStringLiteral("is greater than"), QStringLiteral("5"));
    // Row 1 is (Custom...), which opens the dialog answered above.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Names(), QStringList({"C12", "C8"}));

    AnswerFilterDialog(QStringLiteral("is less than"), QStringLiteral("10"));
    // The filter box's button reopens the dialog for the column, and the new condition replaces
    // the old.
    QTest::mouseClick(&test::ChildOf<QPushButton>(combatants_->Grid()), Qt::LeftButton);
    EXPECT_EQ(Names(), QStringList({"C8", "C3"}));

    // With no operator and no value the dialog leaves no condition, so all three rows show again.
    AnswerFilterDialog(QString(), QString());
    QTest::mouseClick(&test::ChildOf<QPushButton>(combatants_->Grid()), Qt::LeftButton);
    EXPECT_EQ(Names().size(), 3);
    EXPECT_TRUE(Data().Filter().IsEmpty());
}

TEST_F(GridHeaders, TheDropDownHangsFromTheHeadersRightEdgeAndScrollsBeyondFifteen) {
    for (int i = 0; i < 20; ++i)
        AddCombatant(QStringLiteral("C%1").arg(i), i);
    QListWidget* list = combatants_->OpenFilter("tvInitInit");
    ASSERT_NE(list, nullptr);
    const QRect header =
        combatants_->Grid().Geometry().HeaderRect(&combatants_->Column("tvInitInit"));
    // The list's right edge meets the header's right edge in screen coordinates.
    EXPECT_EQ(list->geometry().right(), combatants_->Grid().mapToGlobal(header.bottomRight()).x());
    EXPECT_GE(list->width(), header.width());
    // Twenty values plus (All) and (Custom...); no Init is blank, so no blank entries.
    EXPECT_EQ(list->count(), 22);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_LT(list->height(), 16 * list->sizeHintForRow(0));
    QTest::keyClick(list, Qt::Key_Escape);
}

// Every entry shows whole: the list is as wide as its longest entry plus 4 pixels, plus the
// scroll bar when it scrolls, and never narrower than the header.
TEST_F(GridHeaders, TheDropDownIsAsWideAsItsLongestEntry) {
    struct Case {
        const char* grid;
        const char* column;
        int values; ///< distinct values: more than 13 scroll
    };
    for (const Case& c :
         {Case{"grdInit", "tvInitInit", 3}, Case{"grdEffects", "tvEffectsEndOnTurn", 3},
          Case{"grdInit", "tvInitInit", 20}, Case{"grdEffects", "tvEffectsEndOnTurn", 20}}) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.values));
        const bool effects = QLatin1String(c.grid) == QLatin1String("grdEffects");
        TWorkingView& view = effects ? Effects() : Combatants();
        // Each case starts from an empty view with its filter off.
        view.SetFiltered(false);
        while (!view.IsEmpty())
            view.Delete();
        for (int i = 0; i < c.values; ++i) {
            // Among many values the longest entry is a value, else "(Custom...)".
            const int value = c.values > 13 && i == 0 ? INT_MIN : i;
            if (effects)
                AddEffect(QStringLiteral("E%1").arg(i), value);
            else
                AddCombatant(QStringLiteral("C%1").arg(i), value);
        }
        GridDriver grid(Component<TDataGrid>(c.grid));
        QListWidget* list = grid.OpenFilter(c.column);
        ASSERT_NE(list, nullptr);
        QStringList entries;
        int longest = 0;
        for (int i = 0; i < list->count(); ++i) {
            entries.append(list->item(i)->text());
            // Uses the list's own font, the same measure the width check below relies on.
            longest = std::max(longest, list->fontMetrics().horizontalAdvance(entries.last()));
        }
        const bool scrolls = list->verticalScrollBar()->isVisible();
        EXPECT_EQ(scrolls, c.values > 13);
        const QRect header = grid.Grid().Geometry().HeaderRect(&grid.Column(c.column));
        EXPECT_EQ(list->width(),
                  std::max(longest + 4 + (scrolls ? list->verticalScrollBar()->width() : 0),
                           header.width()));
        EXPECT_EQ(list->geometry().right(), grid.Grid().mapToGlobal(header.bottomRight()).x());
        QStringList painted;
        for (const PaintedText& text : PaintedTexts(*list->viewport()))
            painted.append(text.Text);
        // Painted texts are compared in order with the entries; a cut entry would paint as other
        // text.
        EXPECT_EQ(painted, entries.mid(0, painted.size())) << "no entry is cut";
        // At most 15 entries are in view: 22 entries with 20 values, all 5 with 3.
        EXPECT_EQ(painted.size(), std::min<qsizetype>(entries.size(), 15));
        QTest::keyClick(list, Qt::Key_Escape);
    }
}

} // namespace
} // namespace trevalo
