// The grids and their navigators as a screen reader reads them in-process through QAccessible:
// the table, its headers and cells, the press actions, and the events of each change.
#include "tests/support/GridDriver.h"
#include "tests/support/GridEventRecorder.h"
#include "tests/support/TrackerFixture.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>

namespace trevalo {
namespace {

// Fixture for the accessibility tests: the tracker's windows, with the screen reader's listening
// switched on for the whole of each test, so QAccessible builds interfaces and sends events as it
// does for a real reader.
class Accessibility : public TrackerFixture {
protected:
    // The windows are opened first and listening starts after, so every event the tests see comes
    // from a window that already stands.
    void SetUp() override {
        TrackerFixture::SetUp();
        SetReaderListening(true);
    }
    // Listening stops before the base tear-down takes the windows down, in the reverse of the
    // order SetUp used.
    void TearDown() override {
        SetReaderListening(false);
        TrackerFixture::TearDown();
    }

    // QAccessible::queryAccessibleInterface answers null for an object it has no interface for;
    // the tests assert on that null before they use the result.
    static QAccessibleInterface* Interface(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    // Null when the grid has no accessible interface or when that interface is not a table.
    static QAccessibleTableInterface* Table(TDataGrid& grid) {
        QAccessibleInterface* iface = Interface(&grid);
        return iface ? iface->tableInterface() : nullptr;
    }
    /// Every shown row's cell texts joined by "|", top to bottom.
    static QStringList Rows(QAccessibleTableInterface& table) {
        QStringList rows;
        // Reads cell by cell through cellAt, so an empty cell leaves an empty field: a group row
        // of four columns reads "Init : 8|||".
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table.columnCount(); ++column)
                cells.append(table.cellAt(row, column)->text(QAccessible::Name));
            rows.append(cells.join(QLatin1Char('|')));
        }
        return rows;
    }
    // Each column's description, which the tests compare with the header texts the user sees.
    static QStringList Headers(QAccessibleTableInterface& table) {
        QStringList headers;
        for (int column = 0; column < table.columnCount(); ++column)
            headers.append(table.columnDescription(column));
        return headers;
    }
    /// Each child names its parent and its index there; a hidden widget is no child.
    static void ExpectConsistentChildren(QAccessibleInterface& parent) {
        // Each index is checked both ways: child(i) must name this parent, and indexOfChild must
        // give i back.
        for (int i = 0; i < parent.childCount(); ++i) {
            QAccessibleInterface* child = parent.child(i);
            ASSERT_NE(child, nullptr) << i;
            EXPECT_EQ(child->parent(), &parent) << i;
            EXPECT_EQ(parent.indexOfChild(child), i) << i;
            if (auto* widget = qobject_cast<QWidget*>(child->object())) {
                // A widget that has been hidden must not be offered to the reader as a child.
                EXPECT_FALSE(widget->isHidden()) << widget->metaObject()->className();
            }
            // No child may carry this name.
            EXPECT_NE(child->text(QAccessible::Name), QStringLiteral("Customize..."));
        }
    }
    // The grid sorts these by initiative from high to low: Street Samurai (14, 3 passes) is row 0,
    // Decker (11) row 1 and Troll (8, 1 pass by default) row 2, with one effect row for Haste.
    void AddFight() {
        AddCombatant(QStringLiteral("Troll"), 8);
        AddCombatant(QStringLiteral("Street Samurai"), 14, 3);
        AddCombatant(QStringLiteral("Decker"), 11, 2);
        AddEffect(QStringLiteral("Haste"), 3);
    }
};

TEST_F(Accessibility, EachGridIsATableOfWhatItShows) {
    AddFight();
    // Row 1 is Decker and Init is column 2, which is where focusedRow 1 and focusedColumn 2 of the
    // first case come from; the effects grid keeps its own focus at row 0, column 0.
    combatants_->ClickCell(1, "tvInitInit");
    struct Case {
        GridDriver* grid;
        const char* name;
        QStringList headers;
        QStringList rows;
        int focusedRow;
        int focusedColumn;
    };
    const Case cases[] = {
        {combatants_.get(),
         "Combatants",
         {"Done", "Name", "Init", "Passes", "Delete"},
         {"Done|Street Samurai|14|3|Delete", "Done|Decker|11|2|Delete", "Done|Troll|8|1|Delete"},
         1,
         2},
        {effects_.get(),
         "Effects",
         {"Effect", "EoT", "Delete effect"},
         {"Haste|3|Delete effect"},
         0,
         0},
    };
    // Both grids are checked in the same way: role and name, then headers, then each cell, then
    // the header child and the child order.
    for (const Case& c : cases) {
        QAccessibleInterface* grid = Interface(&c.grid->Grid());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->role(), QAccessible::Table);
        EXPECT_EQ(grid->text(QAccessible::Name), QLatin1String(c.name));
        QAccessibleTableInterface* table = grid->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(Headers(*table), c.headers);
        EXPECT_EQ(Rows(*table), c.rows);
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                // Every column whose header starts with "D" (Done, Delete, Delete effect) is a
                // button; Name, Init, Passes, Effect and EoT are text cells.
                const bool button = c.headers[column].startsWith(QLatin1String("D"));
                EXPECT_EQ(cell->role(), button ? QAccessible::PushButton : QAccessible::Cell);
                // Only a button's description ends with its key hint.
                EXPECT_EQ(cell->text(QAccessible::Description).endsWith(QLatin1String("Space.")),
                          button)
                    << row << "," << column;
                EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
                EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
                // Each cell's first header cell must carry that column's header text.
                EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0)->text(
                              QAccessible::Name),
                          c.headers[column]);
                // Every cell of the focused row is selected, but only the one cell at the focused
                // row and column is focused.
                EXPECT_EQ(cell->state().selected, row == c.focusedRow) << row << "," << column;
                EXPECT_EQ(cell->state().focused, row == c.focusedRow && column == c.focusedColumn)
                    << row << "," << column;
            }
        }
        EXPECT_EQ(table->selectedRows(), QList<int>{c.focusedRow});
        // The header row comes before the cells among the grid's children and stands at row index
        // -1.
        EXPECT_EQ(grid->child(0)->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(grid->child(0)->tableCellInterface()->rowIndex(), -1);
        ExpectConsistentChildren(*grid);
    }
}

TEST_F(Accessibility, AButtonCellSaysWhatItDoesAndHowToPressIt) {
    AddFight();
    QAccessibleTableInterface* fighters = Table(combatants_->Grid());
    QAccessibleTableInterface* effects = Table(effects_->Grid());
    EXPECT_EQ(fighters->cellAt(0, 0)->text(QAccessible::Description),
              QStringLiteral("Marks this combatant done. Press Space."));
    EXPECT_EQ(fighters->cellAt(0, 4)->text(QAccessible::Description),
              QStringLiteral("Deletes this combatant, after a question. Press Space."));
    EXPECT_EQ(effects->cellAt(0, 2)->text(QAccessible::Description),
              QStringLiteral("Deletes this effect, after a question. Press Space."));
    // A text cell has no description at all.
    EXPECT_EQ(fighters->cellAt(0, 1)->text(QAccessible::Description), QString()) << "a name";
    // A reader does not read a button's row; the row's first text cell names the button.
    const auto label = [](QAccessibleInterface* cell) {
        const auto labels = cell->relations(QAccessible::Label);
        return labels.size() == 1 && labels[0].second == QAccessible::Label
                   ? labels[0].first->text(QAccessible::Name)
                   : QStringLiteral("<%1 labels>").arg(labels.size());
    };
    // Row 1 is Decker, so its Done button (column 0) and its Delete button (column 4) are both
    // labelled with his name.
    EXPECT_EQ(label(fighters->cellAt(1, 0)), QStringLiteral("Decker"));
    EXPECT_EQ(label(fighters->cellAt(1, 4)), QStringLiteral("Decker"));
    EXPECT_EQ(label(effects->cellAt(0, 2)), QStringLiteral("Haste"));
    // A text cell names itself and has no label relation.
    EXPECT_TRUE(fighters->cellAt(1, 1)->relations(QAccessible::Label).isEmpty()) << "a name";
}

TEST_F(Accessibility, TheNewRowsCellsSayWhereTheyStand) {
    // A reader reads a row it comes to whole, but leaves its blank cells out: the new row's
    // own cell would go unsaid.
    AddCombatant(QStringLiteral("Troll"), 8);
    // Row 0 is Troll's, the only row; Escape is pressed so the check before Ctrl+N starts from a
    // focused cell with nothing being typed.
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Key(Qt::Key_Escape);
    QAccessibleTableInterface* table = Table(combatants_->Grid());
    const auto description = [table](int row, int column) {
        return table->cellAt(row, column)->text(QAccessible::Description);
    };
    // A row already in the table needs no description.
    EXPECT_EQ(description(0, 1), QString());
    // Ctrl+N puts the new row at row 0, which pushes Troll down to row 1.
    combatants_->Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(combatants_->FocusedRow(), 0);
    EXPECT_EQ(description(0, 1), QStringLiteral("New row, Name"));
    EXPECT_EQ(description(0, 2), QStringLiteral("New row, Init"));
    EXPECT_EQ(description(1, 1), QString()) << "Troll's row";
    combatants_->Type(QStringLiteral("Ork"));
    combatants_->Key(Qt::Key_Tab);
    // While the row is still unposted, its Init cell is described as part of the new row too.
    EXPECT_TRUE(table->cellAt(0, 2)->state().focused);
    EXPECT_EQ(description(0, 2), QStringLiteral("New row, Init"));
    // After the post no row carries a description, neither the new row nor Troll's.
    combatants_->ClickNavigator(NavigatorButton::Post);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(description(row, 1), QString()) << row;
}

TEST_F(Accessibility, AGroupRowIsARowThatNamesItsGroup) {
    AddCombatant(QStringLiteral("Troll"), 8);
    AddCombatant(QStringLiteral("Ork"), 8);
    AddCombatant(QStringLiteral("Decker"), 11);
    // Dropping the Init header on the group box groups the rows by initiative; the Init column
    // then leaves the headers.
    combatants_->Drag(combatants_->HeaderCenter("tvInitInit"),
                      combatants_->Grid().Geometry().GroupBox.center());
    QAccessibleTableInterface* table = Table(combatants_->Grid());
    EXPECT_EQ(Headers(*table), QStringList({"Done", "Name", "Passes", "Delete"}));
    // Both groups start collapsed, 11 before 8, and a group row carries its text in the first cell
    // alone.
    EXPECT_EQ(Rows(*table), QStringList({"Init : 11|||", "Init : 8|||"}));
    // Row 1 is the group for initiative 8.
    QAccessibleInterface* group = table->cellAt(1, 0);
    EXPECT_TRUE(group->state().expandable);
    EXPECT_FALSE(group->state().expanded);
    // A group row offers no press action, unlike a button cell.
    EXPECT_EQ(group->actionInterface(), nullptr);

    // Right on the group row opens it, and the focus goes to the group row's first cell.
    combatants_->ClickCell(1, "tvInitName");
    combatants_->Key(Qt::Key_Right);
    EXPECT_TRUE(table->cellAt(1, 0)->state().expanded);
    EXPECT_TRUE(table->cellAt(1, 0)->state().focused);
    // The opened group's two rows are read after it, Ork before Troll.
    EXPECT_EQ(Rows(*table), QStringList({"Init : 11|||", "Init : 8|||", "Done|Ork|1|Delete",
                                         "Done|Troll|1|Delete"}));
}

TEST_F(Accessibility, TheOpenEditorAndTheShownScrollBarsFollowTheCells) {
    // Thirty rows with initiatives 0 to 29 are enough for scroll bars to show.
    for (int i = 0; i < 30; ++i)
        AddCombatant(QStringLiteral("C%1").arg(i), i);
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Type(QStringLiteral("X"));
    QAccessibleInterface* grid = Interface(&combatants_->Grid());
    ASSERT_NE(combatants_->Grid().Editor(), nullptr);
    QAccessibleInterface* editor = Interface(combatants_->Grid().Editor());
    EXPECT_EQ(grid->focusChild(), editor);
    // 30 rows plus the header row, 5 columns each: 31 × 5 = 155 cell children.
    const int cells = (30 + 1) * 5;
    // The editor comes after the cells and the two bars: index 155 + 2 = 157.
    EXPECT_EQ(grid->indexOfChild(editor), cells + 2) << "after the two bars";
    for (QScrollBar* bar : combatants_->Grid().findChildren<QScrollBar*>())
        EXPECT_GE(grid->indexOfChild(Interface(bar)), cells);
    // 155 cells + 2 bars + editor + navigator = 159.
    EXPECT_EQ(grid->childCount(), cells + 4) << "bars, editor, navigator";
    ExpectConsistentChildren(*grid);

    combatants_->Key(Qt::Key_Escape);
    // Once the editor closes, it is no longer a child of the grid.
    EXPECT_EQ(grid->indexOfChild(editor), -1);
    // Children 0 to 4 are the header row, so child 6 is row 0, column 1, the Name cell.
    EXPECT_EQ(grid->focusChild(), grid->child(5 + 1)) << "the name cell of row 0";
    // Hit-testing at the centre of child 7 (row 0, Init) must give back that same child, so
    // hit-testing and child order agree.
    EXPECT_EQ(
        grid->childAt(grid->child(7)->rect().center().x(), grid->child(7)->rect().center().y()),
        grid->child(7));
}

TEST_F(Accessibility, ThePressOfADeleteCellAsksAsAClickDoes) {
    AddFight();
    QAccessibleTableInterface* table = Table(combatants_->Grid());
    // Row 1, column 4 is Decker's Delete button.
    QAccessibleInterface* deleteDecker = table->cellAt(1, 4);
    QAccessibleActionInterface* action = deleteDecker->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(table->cellAt(1, 1)->actionInterface(), nullptr) << "a text cell";

    // The first box is declined with Escape and the second accepted with Return.
    AnswerBoxes({Qt::Key_Escape, Qt::Key_Return});
    // The declined press still moves the focus to the pressed cell, and all three rows stay.
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(combatants_->FocusedRow(), 1);
    EXPECT_EQ(combatants_->View().FocusedColumn()->objectName(),
              QLatin1String("tvInitDeleteButton"));
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"Street Samurai", "Decker", "Troll"}));
    // The cell is looked up again for the second press; this box is answered with Return, so
    // Decker's row goes.
    table->cellAt(1, 4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(
        boxTexts_,
        QStringList(2, "Are you sure that you wish to delete this character from the table?"));
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"Street Samurai", "Troll"}));
}

TEST_F(Accessibility, TheNavigatorShowsItsThreeButtonsAndTheirStates) {
    AddFight();
    // Both grids' navigators are checked alike, each as a child of its own grid's interface.
    for (GridDriver* driver : {combatants_.get(), effects_.get()}) {
        QAccessibleInterface* bar = Interface(driver->Grid().Navigator());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->parent(), Interface(&driver->Grid()));
        ASSERT_EQ(bar->childCount(), 3);
        ExpectConsistentChildren(*bar);
        QStringList buttons;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* button = bar->child(i);
            EXPECT_EQ(button->role(), QAccessible::PushButton);
            buttons.append(button->text(QAccessible::Name) +
                           (button->state().disabled ? QStringLiteral(" off") : QString()));
        }
        // With nothing being edited, only Insert can be pressed.
        EXPECT_EQ(buttons, QStringList({"Insert", "Post off", "Cancel off"}));
    }

    GridEventRecorder events(combatants_->Grid());
    QAccessibleInterface* bar = Interface(combatants_->Grid().Navigator());
    combatants_->ClickCell(0, "tvInitName");
    // Typing into Street Samurai's name opens an edit, which enables Post.
    combatants_->Type(QStringLiteral("X"));
    EXPECT_FALSE(bar->child(1)->state().disabled);
    // The events recorded so far are taken here, so the later Take is compared with the press's
    // events alone.
    events.Take();
    bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The posted name stays in row 0, since the row's initiative of 14 is unchanged.
    EXPECT_EQ(combatants_->Texts("tvInitName"), QStringList({"X", "Decker", "Troll"}));
    EXPECT_TRUE(bar->child(1)->state().disabled);
    const std::string told = events.Take();
    // Pressing Post through the reader must tell both buttons' new disabled states.
    EXPECT_NE(told.find("Post disabled / Cancel disabled"), std::string::npos) << told;
}

TEST_F(Accessibility, EachChangeIsTold) {
    AddCombatant(QStringLiteral("Troll"), 8);
    AddCombatant(QStringLiteral("Decker"), 11);
    combatants_->ClickCell(0, "tvInitName");
    // Recording starts after the click, so the click's own events are not counted in any step.
    GridEventRecorder events(combatants_->Grid());
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* told;
    };
    GridDriver& grid = *combatants_;
    // Each step's events are compared in the order they came, joined with " / ".
    const Step steps[] = {
        {"down", [&] { grid.Key(Qt::Key_Down); }, "focus table / focus Troll"},
        {"tab", [&] { grid.Key(Qt::Key_Tab); }, "focus 8"},
        {"typed",
         [&] {
             // Down and Tab left Troll's Init focused; 12 typed and entered changes row 1, which
             // also enables Post and Cancel.
             grid.Type(QStringLiteral("12"));
             grid.Key(Qt::Key_Return);
         },
         "Post enabled / Cancel enabled / data changed 1-1 / name 12 / focus table / focus 12"},
        {"posted", [&] { grid.ClickNavigator(NavigatorButton::Post); },
         "Post disabled / Cancel disabled / reset / focus 12"},
        {"inserted", [&] { grid.Key(Qt::Key_Insert); },
         "Post enabled / Cancel enabled / rows inserted 0-0 / focus "},
        // The empty row goes away at once, without a stop where it would sort.
        {"cancelled", [&] { grid.Key(Qt::Key_Escape); },
         "Post disabled / Cancel disabled / rows removed 0-0 / focus 12"},
        {"re-sorted", [&] { grid.ClickHeader("tvInitName"); }, "reset / focus 12"},
        {"deleted",
         [&] {
             // Active, as a user's window is: the box hands the focus back to what it found.
             main_->activateWindow();
             // The delete's question box gives the focus back to the window it found, so that
             // window must be active first.
             EXPECT_TRUE(QTest::qWaitForWindowActive(main_.get()));
             // After the name header was clicked the rows are Decker, Troll; Troll's row 1 is
             // deleted and the focus moves to Decker's 11.
             grid.Key(Qt::Key_Delete, Qt::ControlModifier);
             // The box is answered asynchronously, so the test waits until the grid has the focus
             // again.
             EXPECT_TRUE(QTest::qWaitFor([&] { return grid.Grid().hasFocus(); }));
         },
         "rows removed 1-1 / focus table / focus 11"},
        // The table itself has the focus once its last row has left.
        {"last one done",
         [&] {
             // Space on Decker's Done cell marks him done; the events show his row, the last one
             // shown, leaving the table.
             grid.Key(Qt::Key_Home);
             grid.Key(Qt::Key_Space);
         },
         "focus Done / Post enabled / Cancel enabled / Post disabled / Cancel disabled / rows "
         "removed 0-0 / focus table"},
    };
    // The delete step's question is the only box the steps open; Return accepts it.
    AnswerBoxes({Qt::Key_Return});
    for (const Step& step : steps) {
        // Each step's events are taken right after it, so no step's events run over into the next.
        step.act();
        EXPECT_EQ(events.Take(), step.told) << step.what;
    }
}

} // namespace
} // namespace trevalo
