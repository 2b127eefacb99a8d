// Undo and redo from the keyboard, through the real window: Ctrl+Z takes the last change to the
// fight back, Ctrl+Shift+Z and Ctrl+Y do it again, with no question, wherever the focus is; the
// window then shows what it showed at that point.
#include "FightScreen.h"
#include "components/controls/TStyledCheckBox.h"
#include "components/grid/view/TNavigatorButtons.h"
#include "tests/support/AccessibilityEvents.h"
#include "tests/support/GridDriver.h"
#include "tests/support/GridEventRecorder.h"
#include "tests/support/RandomFight.h"
#include "tests/support/TrackerFixture.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/keeping/FightHistory.h"
#include "tracker/keeping/FightParts.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace trevalo {
namespace {

// The two redo shortcuts, so that each test can press either one.
enum class RedoKey { CtrlShiftZ, CtrlY };

// Drives undo and redo through the real main window. Reader listening is on for the whole test
// body and off before the base fixture tears down; the window is active, so shortcuts reach it.
class Undo : public TrackerFixture {
protected:
    void SetUp() override {
        TrackerFixture::SetUp();
        SetReaderListening(true);
        // Keyboard shortcuts need an active window; the boxes some tests answer take activation
        // away, so they call Activate again.
        Activate();
    }

    void TearDown() override {
        SetReaderListening(false);
        TrackerFixture::TearDown();
    }

    /// Clicks \p column's cell in \p row, then closes the editor that the click opens, so that
    /// the keys go to the grid.
    static void Focus(GridDriver& grid, int row, const char* column) {
        // A click on a cell may open its editor; Escape closes it without writing, so that Ctrl+Z
        // reaches the fight's history and not the editor's own text undo.
        grid.ClickCell(row, column);
        if (grid.Grid().Editor())
            grid.Key(Qt::Key_Escape);
    }

    /// As the user's next click would, it makes the main window active again after a box.
    void Activate() {
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    FightHistory& History() const { return test::ChildOf<FightHistory>(*main_); }
    /// The fight entered so far is where the steps begin, as one read from a file is.
    void Begin() { History().Forget(); }

    /// Presses \p key on whatever has the focus in the main window.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // With nothing focused the key goes to the window itself, so the shortcut is tried from
        // wherever the user would be.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : main_.get(), Qt::Key(key), modifiers);
    }
    void PressUndo() { Press(Qt::Key_Z); }
    // Ctrl+Y is the default redo; Ctrl+Shift+Z is the same command on another key.
    void PressRedo(RedoKey key = RedoKey::CtrlY) {
        if (key == RedoKey::CtrlY)
            Press(Qt::Key_Y);
        else
            Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Toggles the check box found by object name, one click per call.
    void Click(const char* checkBox) {
        QTest::mouseClick(&Component<TStyledCheckBox>(checkBox), Qt::LeftButton);
    }

    // Look gives what the screen shows, Held the fight data the window holds; tests compare both,
    // since one can match while the other does not.
    FightScreen Look() const { return LookAt(*main_); }
    Fight Held() const { return CaptureFight(*main_); }
    QString FocusedWidget() const {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("<none>");
    }
};

/// The table events among \p told: what a reader hears of the rows.
QStringList TableEvents(const std::string& told) {
    // Each event is separated by " / "; only row, data and reset events stay, so the check is
    // about what a reader hears of the table and not of focus or other changes.
    QStringList events = QString::fromStdString(told).split(QStringLiteral(" / "));
    events.removeIf([](const QString& event) {
        return !event.startsWith(QLatin1String("rows ")) &&
               !event.startsWith(QLatin1String("data ")) && event != QLatin1String("reset");
    });
    return events;
}

// With the fight kept in a locked file, each step is written through, so the file must equal the
// held fight after the Done, the undo and the redo.
TEST_F(Undo, AnOpenFightFileHoldsTheFightAfterEachUndoAndRedo) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fight.trevalo"));
    Fight kept;
    kept.Combatants = {{QStringLiteral("Ann"), 12, 1, true}, {QStringLiteral("Bob"), 8, 1, true}};
    Reopen(KeptInFile{path, kept, FightFileLock::Take(path)});
    Activate();
    const Fight before = Held();

    // Done on Bob, the second row, is one step.
    combatants_->ClickCell(1, "tvInitDoneButton");
    const Fight done = Held();
    ASSERT_NE(done, before);
    EXPECT_EQ(ReadFightFile(path), done);

    PressUndo();
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(ReadFightFile(path), before);

    PressRedo(RedoKey::CtrlY);
    EXPECT_EQ(Held(), done);
    EXPECT_EQ(ReadFightFile(path), done);
}

TEST_F(Undo, AWrongDoneIsTakenBackAndDoneAgain) {
    AddCombatant(QStringLiteral("Ann"), 12);
    AddCombatant(QStringLiteral("Bob"), 8);
    AddCombatant(QStringLiteral("Cy"), 5);
    AddEffect(QStringLiteral("Haste"), 4);
    Begin();
    const FightScreen before = Look();
    const Fight fightBefore = Held();
    ASSERT_EQ(before.Combatants, QStringList({"Ann|12|1", "Bob|8|1", "Cy|5|1"}));

    // The focus starts on Ann so that the undo's move to Bob, the row the step touched, shows up.
    Focus(*combatants_, 0, "tvInitName");
    // Recording starts after the focus click, so only the Done and what follows are heard.
    GridEventRecorder told(combatants_->Grid());
    combatants_->ClickCell(1, "tvInitDoneButton");
    const std::string toldDone = told.Take();
    const FightScreen done = Look();
    const Fight fightDone = Held();
    ASSERT_EQ(done.Combatants, QStringList({"Ann|12|1", "Cy|5|1"}));

    PressUndo();
    const std::string toldUndo = told.Take();
    // Unfocused drops the focus from both screens; where the focus lands is checked on its own
    // just after.
    EXPECT_EQ(Unfocused(Look()), Unfocused(before));
    EXPECT_EQ(Look().FocusedCombatant, 1) << "on Bob, whom the step touched";
    EXPECT_EQ(Held(), fightBefore);
    EXPECT_EQ(FocusedWidget(), QStringLiteral("grdInit"));
    // Bob comes back as one inserted row at 1, not as a reset of the whole table.
    EXPECT_EQ(TableEvents(toldUndo), QStringList({"rows inserted 1-1"})) << toldUndo;

    PressRedo(RedoKey::CtrlShiftZ);
    EXPECT_EQ(Look(), done);
    EXPECT_EQ(Held(), fightDone);
    // The redo must tell readers the same row changes that the Done itself told.
    EXPECT_EQ(TableEvents(told.Take()), TableEvents(toldDone)) << "told as the Done was";

    // A second undo and redo cycle must land on the same screen and fight again.
    PressUndo();
    PressRedo(RedoKey::CtrlY);
    EXPECT_EQ(Look(), done);
    EXPECT_EQ(Held(), fightDone);
}

// One way of deleting the second row: how names the test case, question is the one box text
// expected.
struct Deletion {
    const char* how;
    const char* grid;
    const char* column; ///< clicked, and for the Del key the cell it is pressed on
    bool delKey;
    const char* question;
};

class WrongDelete : public Undo, public ::testing::WithParamInterface<Deletion> {};

TEST_P(WrongDelete, ComesBackWithNoQuestionAndGoesAgainWithNone) {
    const Deletion& deletion = GetParam();
    AddCombatant(QStringLiteral("Ann"), 12);
    AddCombatant(QStringLiteral("Bob"), 8, 3);
    AddCombatant(QStringLiteral("Cy"), 5);
    AddEffect(QStringLiteral("Haste"), 4);
    AddEffect(QStringLiteral("Blind"), 6);
    AddEffect(QStringLiteral("Shield"), 9);
    Begin();
    const FightScreen before = Look();
    const Fight fightBefore = Held();
    GridDriver grid(Component<TDataGrid>(deletion.grid));

    // Return confirms the single question the deletion asks.
    AnswerBoxes({Qt::Key_Return});
    if (deletion.delKey) {
        // The Del key goes to the grid, so any editor the click opened is closed first.
        Focus(grid, 1, deletion.column);
        grid.Key(Qt::Key_Delete);
    } else {
        grid.ClickCell(1, deletion.column);
    }
    Activate();
    // The deletion asked exactly its question, answered by the queued Return.
    ASSERT_EQ(boxTexts_, QStringList({deletion.question}));
    const FightScreen deleted = Look();
    const Fight fightDeleted = Held();
    ASSERT_NE(fightDeleted, fightBefore);

    PressUndo();
    EXPECT_EQ(Unfocused(Look()), Unfocused(before));
    // The focus goes back to the restored row 1 of the same grid.
    EXPECT_EQ(GridDriver(Component<TDataGrid>(deletion.grid)).FocusedRow(), 1)
        << "on the row that came back";
    EXPECT_EQ(Held(), fightBefore);
    EXPECT_EQ(FocusedWidget(), QLatin1String(deletion.grid));
    PressRedo();
    EXPECT_EQ(Look(), deleted);
    EXPECT_EQ(Held(), fightDeleted);
    // boxTexts_ still holds only the deletion's question, so undo and redo opened no box.
    EXPECT_EQ(boxTexts_, QStringList({deletion.question})) << "neither asked anything";
}

INSTANTIATE_TEST_SUITE_P(
    ByButtonAndKey, WrongDelete,
    ::testing::Values(
        Deletion{"combatant's button", "grdInit", "tvInitDeleteButton", false,
                 "Are you sure that you wish to delete this character from the table?"},
        Deletion{"Del on a combatant", "grdInit", "tvInitName", true, "Delete record?"},
        Deletion{"effect's button", "grdEffects", "tvEffectsDeleteEffect", false,
                 "Are you sure that you wish to delete this effect from the table?"},
        Deletion{"Del on an effect", "grdEffects", "tvEffectsEndOnTurn", true, "Delete record?"}),
    [](const auto& info) {
        // Only letters are kept in the test name: "Del on a combatant" becomes "Delonacombatant".
        QString name = QString::fromLatin1(info.param.how);
        name.removeIf([](QChar c) { return !c.isLetter(); });
        return name.toStdString();
    });

// Done on Ann and then New Init Pass (the P key) are two steps, leaving pass 2 with only Ann, who
// has two passes, still shown.
TEST_F(Undo, AWrongNewTurnComesBackWithTheEffectsItDeleted) {
    AddCombatant(QStringLiteral("Ann"), 12, 2);
    AddCombatant(QStringLiteral("Bob"), 8, 1);
    AddEffect(QStringLiteral("Haste"), 2);
    AddEffect(QStringLiteral("Shield"), 9);
    AddEffect(QStringLiteral("Blind"), 2);
    Begin();
    const FightScreen start = Look();
    combatants_->ClickCell(0, "tvInitDoneButton");
    Press(Qt::Key_P);
    const FightScreen before = Look();
    const Fight fightBefore = Held();
    ASSERT_EQ(before.Pass, QStringLiteral("Pass #: 2"));
    ASSERT_EQ(before.Combatants, QStringList({"Ann|12|2"}));

    // New Turn (the T key) asks about the two effects ending on turn 2, Blind and Haste; Shield,
    // ending on turn 9, is not asked about. Both are answered yes, and answering stops once the
    // command returns.
    AnswerBoxes({Qt::Key_Return, Qt::Key_Return});
    Press(Qt::Key_T);
    answering_.stop();
    Activate();
    ASSERT_EQ(boxTexts_,
              QStringList({"Delete This Effect? - Blind", "Delete This Effect? - Haste"}));
    const FightScreen after = Look();
    const Fight fightAfter = Held();
    ASSERT_EQ(after.Effects, QStringList({"Shield|9"}));
    // New Turn clears every initiative to 0, so the sort falls back to the table's order.
    ASSERT_EQ(after.Combatants, QStringList({"Bob|0|1", "Ann|0|2"})) << "a tie, in entry order";

    boxTexts_.clear();
    // No answers are queued, so any box the undo or redo opened would show up in boxTexts_, which
    // is checked empty at the end.
    AnswerBoxes({});
    AccessibilityEvents told;
    PressUndo();
    EXPECT_EQ(Unfocused(Look()), Unfocused(before));
    EXPECT_EQ(Held(), fightBefore);
    // Taking New Turn back changes the turn and pass labels, and each must announce its new text.
    EXPECT_TRUE(told.Saw(QStringLiteral("lblTurn"), QAccessible::NameChanged));
    EXPECT_TRUE(told.Saw(QStringLiteral("lblPass"), QAccessible::NameChanged));
    PressRedo();
    EXPECT_EQ(Unfocused(Look()), Unfocused(after));
    EXPECT_EQ(Held(), fightAfter);
    // Three undos take back the New Turn, the New Init Pass and the Done, in that order.
    PressUndo();
    PressUndo();
    PressUndo();
    EXPECT_EQ(Unfocused(Look()), Unfocused(start)) << "New Init Pass and Done taken back too";
    EXPECT_EQ(boxTexts_, QStringList()) << "no question, and no box of any kind";
}

TEST_F(Undo, CtrlZInAnOpenEditorTakesBackTheTypingAndOnceItIsPostedThePost) {
    AddCombatant(QStringLiteral("Ann"), 12);
    AddCombatant(QStringLiteral("Bob"), 8);
    Begin();
    combatants_->ClickCell(1, "tvInitDoneButton");
    const Fight bobDone = Held();
    combatants_->ClickCell(0, "tvInitName");
    // F2 opens the editor on Ann's name and End puts the cursor after it, so the typing gives
    // "Annna".
    combatants_->Key(Qt::Key_F2);
    combatants_->Key(Qt::Key_End);
    combatants_->Type(QStringLiteral("na"));
    TInplaceEdit* editor = combatants_->Grid().Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), QStringLiteral("Annna"));

    // While the editor is open, Ctrl+Z undoes its typing and leaves the editor open; the history's
    // steps are untouched.
    PressUndo();
    EXPECT_EQ(combatants_->Grid().Editor(), editor) << "still open";
    EXPECT_EQ(editor->text(), QStringLiteral("Ann"));
    for (RedoKey key : {RedoKey::CtrlShiftZ, RedoKey::CtrlY}) {
        PressRedo(key);
        EXPECT_EQ(editor->text(), QStringLiteral("Annna"));
        PressUndo();
        EXPECT_EQ(editor->text(), QStringLiteral("Ann"));
    }
    EXPECT_EQ(Held(), bobDone) << "no step taken back or done again";

    // Typing "e" gives "Anne"; Return writes it and Post commits it as one new step. Bob, done,
    // stays hidden.
    combatants_->Type(QStringLiteral("e"));
    combatants_->Key(Qt::Key_Return);
    combatants_->ClickNavigator(NavigatorButton::Post);
    ASSERT_EQ(Look().Combatants, QStringList({"Anne|12|1"}));
    // The first undo takes back the rename, the second the Done on Bob.
    PressUndo();
    EXPECT_EQ(Held(), bobDone);
    PressUndo();
    EXPECT_EQ(Look().Combatants, QStringList({"Ann|12|1", "Bob|8|1"}));
}

TEST_F(Undo, ARowTypedButNotPostedIsPostedAndTakenBackAndRedoLeavesIt) {
    AddCombatant(QStringLiteral("Ann"), 12);
    Begin();
    const Fight start = Held();
    combatants_->ClickNavigator(NavigatorButton::Insert);
    combatants_->Type(QStringLiteral("Zed"));
    combatants_->Key(Qt::Key_Return);
    // Return closed the editor but the record is still being inserted, not yet posted.
    ASSERT_EQ(combatants_->Grid().Editor(), nullptr);
    ASSERT_EQ(Combatants().State(), TDataSetState::dsInsert);

    // Undo first posts the typed row as a step, then takes that step back, so the table returns to
    // browsing.
    PressUndo();
    EXPECT_EQ(Held(), start);
    EXPECT_EQ(Combatants().State(), TDataSetState::dsBrowse);
    // Zed comes back in front of Ann, where the insert put him.
    PressRedo();
    EXPECT_EQ(Names(Combatants(), "Name"), QStringList({"Zed", "Ann"}));
    const Fight withZed = Held();
    PressUndo();

    // Posting it would be a new change, which leaves nothing to redo: the typing stays.
    combatants_->ClickNavigator(NavigatorButton::Insert);
    combatants_->Type(QStringLiteral("Max"));
    combatants_->Key(Qt::Key_Return);
    // Redo leaves the unposted Max alone: the insert goes on and the fight is still the start.
    PressRedo();
    EXPECT_EQ(Combatants().State(), TDataSetState::dsInsert);
    EXPECT_EQ(Combatants().FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Max"));
    EXPECT_EQ(Held(), start);
    // This undo posts Max as a new step and takes it back, which drops Zed's step; the redo below
    // brings back Max, not Zed.
    PressUndo();
    EXPECT_EQ(Held(), start);
    PressRedo();
    EXPECT_EQ(Names(Combatants(), "Name"), QStringList({"Max", "Ann"}));
    EXPECT_NE(Held(), withZed);
}

// Where the focus rests while the keys are pressed, with the test's name for it.
struct Resting {
    const char* where;
    const char* focus; ///< the widget that holds the focus
};

class NothingToTakeBack : public Undo, public ::testing::WithParamInterface<Resting> {};

TEST_P(NothingToTakeBack, TheKeysDoNothingAndSayNothing) {
    AddCombatant(QStringLiteral("Ann"), 12);
    AddEffect(QStringLiteral("Haste"), 4);
    Begin();
    const char* focus = GetParam().focus;
    // Each round sets the focus, lets it settle, then takes the fight, a picture of the window and
    // the accessibility events, so that the presses must change no pixel, announce nothing, keep
    // the focus and open no box.
    const auto pressNothing = [&](const std::function<void()>& presses) {
        Component<QWidget>(focus).setFocus(Qt::OtherFocusReason);
        // Events are processed so that the focus change is painted before the reference picture.
        QApplication::processEvents();
        const Fight fight = Held();
        const QImage picture = main_->grab().toImage();
        AnswerBoxes({});
        AccessibilityEvents told;
        presses();
        QApplication::processEvents();
        EXPECT_EQ(Held(), fight);
        EXPECT_EQ(main_->grab().toImage(), picture);
        EXPECT_EQ(told.All(), QStringList());
        EXPECT_EQ(FocusedWidget(), QLatin1String(focus));
        EXPECT_EQ(boxTexts_, QStringList());
    };

    pressNothing([&] {
        PressUndo();
        PressRedo(RedoKey::CtrlY);
        PressRedo(RedoKey::CtrlShiftZ);
    });
    // One step, taken back: nothing older to take back.
    Click("chkbxKeepInit");
    // The Keep Init click is taken back, leaving one step to redo and none older to undo.
    PressUndo();
    pressNothing([&] {
        PressUndo();
        PressUndo();
    });
    // Done again: nothing newer to do again.
    PressRedo();
    // The redo ticked Keep Init again, so nothing newer is left to redo.
    ASSERT_TRUE(Component<TStyledCheckBox>("chkbxKeepInit").isChecked());
    pressNothing([&] {
        PressRedo(RedoKey::CtrlY);
        PressRedo(RedoKey::CtrlShiftZ);
    });
}

INSTANTIATE_TEST_SUITE_P(Anywhere, NothingToTakeBack,
                         ::testing::Values(Resting{"combatants", "grdInit"},
                                           Resting{"effects", "grdEffects"},
                                           Resting{"check box", "chkbxPasses"}),
                         [](const auto& info) {
                             // "check box" has a space, which a test name cannot hold, so it
                             // becomes checkBox.
                             return std::string(info.param.where) == "check box"
                                        ? std::string("checkBox")
                                        : std::string(info.param.where);
                         });

TEST_F(Undo, TheFocusStaysInItsGridAndTheOtherGridOnTheRowTheStepTouched) {
    AddCombatant(QStringLiteral("Ann"), 12);
    AddCombatant(QStringLiteral("Bob"), 8);
    AddCombatant(QStringLiteral("Cy"), 5);
    AddEffect(QStringLiteral("Haste"), 4);
    AddEffect(QStringLiteral("Blind"), 6);
    AddEffect(QStringLiteral("Shield"), 9);
    Begin();
    // Done on Cy, the third row, is the step; the focus then moves to the effects' second row.
    combatants_->ClickCell(2, "tvInitDoneButton");
    Focus(*effects_, 1, "tvEffectsEffectName");
    ASSERT_EQ(FocusedWidget(), QStringLiteral("grdEffects"));

    // The undo leaves the focus in the effects grid on its row, while the combatant grid moves to
    // Cy.
    PressUndo();
    EXPECT_EQ(FocusedWidget(), QStringLiteral("grdEffects"));
    EXPECT_EQ(effects_->FocusedRow(), 1) << "the effects, which the step left, as they were";
    EXPECT_EQ(combatants_->FocusedRow(), 2) << "Cy, whom the step touched";
    PressRedo();
    EXPECT_EQ(FocusedWidget(), QStringLiteral("grdEffects"));
    EXPECT_EQ(effects_->FocusedRow(), 1);
    EXPECT_EQ(Look().Combatants, QStringList({"Ann|12|1", "Bob|8|1"}));
}

TEST_F(Undo, AStepThatHidesTheCombatantInFocusMovesTheFocusToTheNextOneShown) {
    // Each goes in front of the one before: the table's own order is Dee, Bob, Cy, Ann.
    AddCombatant(QStringLiteral("Ann"), 12, 2);
    AddCombatant(QStringLiteral("Cy"), 5, 2);
    AddCombatant(QStringLiteral("Bob"), 8, 1);
    AddCombatant(QStringLiteral("Dee"), 3, 2);
    Begin();
    // New Init Pass hides Bob, the only combatant with one pass.
    Press(Qt::Key_P);
    ASSERT_EQ(Look().Combatants, QStringList({"Ann|12|2", "Cy|5|2", "Dee|3|2"}));
    PressUndo();
    ASSERT_EQ(Look().Combatants.size(), 4);
    // In the display order by initiative (Ann, Bob, Cy, Dee), row 1 is Bob.
    Focus(*combatants_, 1, "tvInitName");
    ASSERT_EQ(Look().FocusedCombatant, 1) << "on Bob";

    // Redo hides Bob again; the focus moves to Cy, who follows Bob in the table's order (Dee, Bob,
    // Cy, Ann), and is at display row 1.
    PressRedo();
    EXPECT_EQ(Look().Combatants, QStringList({"Ann|12|2", "Cy|5|2", "Dee|3|2"}));
    EXPECT_EQ(Look().FocusedCombatant, 1) << "on Cy, who follows Bob in the table's order";
}

TEST_F(Undo, ShowAllEntriesIsNoStepAndStaysAsTheUserLeftIt) {
    AddCombatant(QStringLiteral("Ann"), 12);
    AddCombatant(QStringLiteral("Bob"), 8);
    Begin();
    // Done on Ann is the only step; ticking Show All Entries afterwards adds none, as the count
    // checks.
    combatants_->ClickCell(0, "tvInitDoneButton");
    Click("ckbxShowAll");
    ASSERT_EQ(Look().Combatants, QStringList({"Ann|12|1", "Bob|8|1"}));
    EXPECT_EQ(History().Steps().count(), 1);

    PressUndo();
    // The undo brings Ann back without unticking the box the user left ticked.
    EXPECT_TRUE(Look().ShowAll);
    EXPECT_EQ(Look().Combatants, QStringList({"Ann|12|1", "Bob|8|1"}));
    Click("ckbxShowAll");
    EXPECT_EQ(Look().Combatants, QStringList({"Ann|12|1", "Bob|8|1"})) << "Ann to go again";
    // No step is left, so the undo changes nothing and the box stays as the user left it,
    // unticked.
    PressUndo();
    EXPECT_FALSE(Look().ShowAll) << "nothing older to take back";
}

TEST_F(Undo, ANewTurnThatFilteredUnderTheTickedBoxShowsEveryoneAgainWhenTakenBack) {
    AddCombatant(QStringLiteral("Ann"), 12);
    AddCombatant(QStringLiteral("Bob"), 8, 0);
    // The box is ticked before Begin, so the ticking is no step.
    Click("ckbxShowAll");
    Begin();
    const FightScreen before = Look();
    ASSERT_EQ(before.Combatants, QStringList({"Ann|12|1", "Bob|8|0"}));
    Press(Qt::Key_T);
    // New Turn clears Ann's initiative and filters the view, hiding Bob with no passes.
    ASSERT_EQ(Look().Combatants, QStringList({"Ann|0|1"}));
    // Taking the New Turn back shows everyone again under the ticked box.
    PressUndo();
    EXPECT_EQ(Unfocused(Look()), Unfocused(before));
    PressRedo();
    EXPECT_EQ(Look().Combatants, QStringList({"Ann|0|1"}));
    // Unticked in between, the box is the user's: the view stays filtered.
    Click("ckbxShowAll");
    // The box was unticked after the redo, so the undo keeps the view filtered and only Ann shows.
    PressUndo();
    EXPECT_EQ(Look().Combatants, QStringList({"Ann|12|1"}));
    EXPECT_FALSE(Look().ShowAll);
}

TEST_F(Undo, TheCheckBoxesAreStepsWithAllThatTheirClicksShowOrHide) {
    AddCombatant(QStringLiteral("Ann"), 12, 2);
    Begin();
    const FightScreen before = Look();
    // Turning off Use Passes hides the pass label and the New Init Pass menu item; each box click
    // is its own step.
    Click("chkbxPasses");
    Click("chkbxKeepInit");
    const FightScreen after = Look();
    ASSERT_FALSE(after.NewInitPassInMenu);
    ASSERT_EQ(after.Pass, QString());
    ASSERT_TRUE(after.KeepInit);

    PressUndo();
    PressUndo();
    EXPECT_EQ(Unfocused(Look()), Unfocused(before));
    EXPECT_TRUE(Look().NewInitPassInMenu);
    PressRedo();
    PressRedo();
    EXPECT_EQ(Unfocused(Look()), Unfocused(after));
}

// The pass starts at 1 and each P adds one, so kSteps + 5 presses reach 206 only with kSteps at
// 200. kSteps undos come back to pass 6, and the first five steps are dropped.
TEST_F(Undo, AtLeastTheLast200StepsAreKept) {
    Begin();
    for (int pass = 1; pass <= FightHistory::kSteps + 5; ++pass)
        Press(Qt::Key_P);
    ASSERT_EQ(Look().Pass, QStringLiteral("Pass #: 206"));
    for (int press = 0; press < FightHistory::kSteps; ++press)
        PressUndo();
    EXPECT_EQ(Look().Pass, QStringLiteral("Pass #: 6"));
    PressUndo();
    EXPECT_EQ(Look().Pass, QStringLiteral("Pass #: 6")) << "the first five steps are gone";
    for (int press = 0; press < FightHistory::kSteps; ++press)
        PressRedo();
    EXPECT_EQ(Look().Pass, QStringLiteral("Pass #: 206"));
}

// Done on Ann is undone, then Done on Bob is a new change, which drops Ann's undone step, so the
// redo has nothing to do.
TEST_F(Undo, ANewChangeAfterAnUndoDropsTheStepsUndone) {
    AddCombatant(QStringLiteral("Ann"), 12);
    AddCombatant(QStringLiteral("Bob"), 8);
    Begin();
    combatants_->ClickCell(0, "tvInitDoneButton");
    PressUndo();
    combatants_->ClickCell(1, "tvInitDoneButton");
    const Fight bobDone = Held();
    PressRedo();
    EXPECT_EQ(Held(), bobDone);
    PressUndo();
    // The one undo left takes back Bob's Done, so both show again.
    EXPECT_EQ(Look().Combatants, QStringList({"Ann|12|1", "Bob|8|1"}));
}

TEST_F(Undo, EachUndoAndRedoTellsTheFightItPutIntoTheWindow) {
    AddCombatant(QStringLiteral("Ann"), 12);
    Begin();
    combatants_->ClickCell(0, "tvInitDoneButton");
    // Restored carries the fight each undo or redo put in, which must equal what the window then
    // holds.
    QSignalSpy restored(&History(), &FightHistory::Restored);
    PressUndo();
    PressUndo();
    // The second undo had nothing to take back and sent nothing.
    ASSERT_EQ(restored.count(), 1) << "the second press had nothing to take back";
    EXPECT_EQ(restored.takeFirst().at(0).value<Fight>(), Held());
    PressRedo();
    ASSERT_EQ(restored.count(), 1);
    EXPECT_EQ(restored.takeFirst().at(0).value<Fight>(), Held());
}

// Restoring a fight into a window before it is first shown must leave no step, so Ctrl+Z has
// nothing to take back.
TEST_F(Undo, WhatStartUpPutsInIsNoStep) {
    // A second window, filled before it is first shown, as from a file.
    main_.reset();
    main_.reset(new TfrmTrevaloMain(frmTrevaloMain));
    AttachFight(*main_, KeptInWindow());
    // A fixed seed gives the same random fight on every run.
    std::mt19937 random(7);
    const Fight fight = test::RandomFight(random, 12);
    RestoreFight(*main_, fight);
    main_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    Activate();
    PressUndo();
    EXPECT_EQ(Held(), fight);
    EXPECT_EQ(History().Steps().count(), 0);
}

} // namespace
} // namespace trevalo
