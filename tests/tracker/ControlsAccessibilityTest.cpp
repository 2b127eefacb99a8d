// The main window's check boxes, labels, menu and boxes as a screen reader reads them, and the
// events that make it speak.
#include "components/controls/ConfirmBox.h"
#include "components/controls/TStyledCheckBox.h"
#include "components/controls/TStyledLabel.h"
#include "tests/support/AccessibilityEvents.h"
#include "tests/support/TrackerFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace trevalo {
namespace {

// Adds lookups of a widget's accessible interface, either by object or by the object name that
// Component resolves in the fixture's main window.
class ControlsAccessibility : public TrackerFixture {
protected:
    // queryAccessibleInterface returns null when Qt has no interface for the object, so callers
    // that depend on one assert it first.
    static QAccessibleInterface* Of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* Of(const char* name) const { return Of(&Component<QWidget>(name)); }
};

TEST_F(ControlsAccessibility, CheckBoxesAreNamedCheckBoxesWithTheirState) {
    struct Box {
        const char* name;
        const char* caption;
        bool checked;
    };
    // The expected checked state is the one each box has when the fixture opens: only chkbxPasses
    // starts ticked.
    for (const Box& box : {Box{"ckbxShowAll", "Show All Entries", false},
                           Box{"chkbxKeepInit", "Keep Init / Turn", false},
                           Box{"chkbxPasses", "Use Passes (SR4)", true}}) {
        QAccessibleInterface* control = Of(box.name);
        // ASSERT rather than EXPECT ends the test at the first box with no interface, before it is
        // dereferenced; streaming the name tells which box it was.
        ASSERT_NE(control, nullptr) << box.name;
        EXPECT_EQ(control->role(), QAccessible::CheckBox) << box.name;
        EXPECT_EQ(control->text(QAccessible::Name), QLatin1String(box.caption));
        EXPECT_TRUE(control->state().checkable) << box.name;
        // state().checked is a bit-field, so it is turned into bool before it is compared.
        EXPECT_EQ(bool(control->state().checked), box.checked) << box.name;
    }
}

TEST_F(ControlsAccessibility, ToggleIsAClickAndEveryToggleIsAnnounced) {
    // The recorder is made before the toggle so that the StateChanged checked below comes from the
    // toggle.
    AccessibilityEvents events;
    QAccessibleInterface* box = Of("ckbxShowAll");
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Component<TStyledCheckBox>("ckbxShowAll").isChecked());
    EXPECT_TRUE(box->state().checked);
    // A state change alone would not clear the filter; Filtered() being false shows the toggle
    // went through the box's click handler.
    EXPECT_FALSE(Combatants().Filtered()) << "the click's handler ran";
    EXPECT_TRUE(events.Saw(QStringLiteral("ckbxShowAll"), QAccessible::StateChanged));
}

TEST_F(ControlsAccessibility, TheCounterLabelsAreReadAndAnnouncedWhenTheyMove) {
    QAccessibleInterface* turn = Of("lblTurn");
    EXPECT_EQ(turn->role(), QAccessible::StaticText);
    EXPECT_EQ(turn->text(QAccessible::Name), QStringLiteral("Turn #: 1"));
    // The recorder starts only after the first reading, so the NameChanged must come from the menu
    // command that moves the turn from 1 to 2.
    AccessibilityEvents events;
    ClickMenu(*main_, "NewTurn1");
    EXPECT_EQ(turn->text(QAccessible::Name), QStringLiteral("Turn #: 2"));
    EXPECT_TRUE(events.Saw(QStringLiteral("lblTurn"), QAccessible::NameChanged));
}

// A reader's "read the status bar" looks for a shown status bar among the window's descendants
// and speaks its name: the counters as they stand, told as after a new turn or pass.
TEST_F(ControlsAccessibility, TheStatusBarReadsTheCountersAndPaintsNothing) {
    // This is a std::function and not auto so that the lambda can call itself through the captured
    // reference. The search is depth-first in child order and returns the first status bar that is
    // not invisible.
    const std::function<QAccessibleInterface*(QAccessibleInterface*)> find =
        [&](QAccessibleInterface* node) -> QAccessibleInterface* {
        if (node->role() == QAccessible::StatusBar && !node->state().invisible)
            return node;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* found = find(node->child(i)))
                return found;
        }
        return nullptr;
    };
    QAccessibleInterface* bar = find(Of(main_.get()));
    ASSERT_NE(bar, nullptr);
    // The pass part shows only while Use Passes is ticked: unticking it at the next click leaves
    // "Turn #: 2", and ticking it again brings back "Pass #: 1".
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Turn #: 1, Pass #: 1"));
    ClickMenu(*main_, "NewInitPass1");
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Turn #: 1, Pass #: 2"));
    ClickMenu(*main_, "NewTurn1");
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Turn #: 2, Pass #: 1"));
    QTest::mouseClick(&Component<TStyledCheckBox>("chkbxPasses"), Qt::LeftButton);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Turn #: 2"));
    QTest::mouseClick(&Component<TStyledCheckBox>("chkbxPasses"), Qt::LeftButton);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Turn #: 2, Pass #: 1"));

    // Hiding the bar must leave the window's pixels unchanged, so the bar paints nothing of its
    // own. Both grabs come from the same window state, so any difference is the bar.
    auto* widget = qobject_cast<QWidget*>(bar->object());
    ASSERT_NE(widget, nullptr);
    const QImage with = main_->grab().toImage();
    widget->hide();
    EXPECT_EQ(main_->grab().toImage(), with) << "the status bar showed a pixel of its own";
}

TEST_F(ControlsAccessibility, MenuItemsCarryTheirShortcutsAndHiddenOnesAreLeftOut) {
    QAccessibleInterface* bar = Of(main_->menuBar());
    ASSERT_EQ(bar->role(), QAccessible::MenuBar);
    // The list is rebuilt on each call so that the second read sees the menu after the toggle.
    // Each child must also point back to the bar as its parent and report its own index, and the
    // shortcut is read as the item's description.
    const auto items = [bar] {
        QStringList read;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* item = bar->child(i);
            EXPECT_EQ(item->role(), QAccessible::MenuItem);
            EXPECT_EQ(item->parent()->object(), bar->object());
            EXPECT_EQ(bar->indexOfChild(item), i);
            read.append(item->text(QAccessible::Name) + QLatin1Char('=') +
                        item->text(QAccessible::Description));
        }
        return read;
    };
    EXPECT_EQ(items(),
              QStringList({"New Turn=Ctrl+T", "New Init Pass=Ctrl+P", "Help=F1", "Close=Ctrl+Q"}));
    // Unticking Use Passes hides New Init Pass, and the hidden item must drop out of the children
    // instead of staying as an unseen entry.
    QTest::mouseClick(&Component<TStyledCheckBox>("chkbxPasses"), Qt::LeftButton);
    EXPECT_EQ(items(), QStringList({"New Turn=Ctrl+T", "Help=F1", "Close=Ctrl+Q"}));
}

TEST_F(ControlsAccessibility, PressingAMenuItemRunsItsCommand) {
    // Child 0 is New Turn, by the order checked in the menu test above; pressing it should move
    // the turn from 1 to 2.
    QAccessibleInterface* newTurn = Of(main_->menuBar())->child(0);
    newTurn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(CurrentTurn, 2);
}

// Holds what was read while the box was open, because the box is gone by the time ask returns.
struct Alert {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    /// The names and descriptions of the alert and its children that a reader may speak.
    QStringList texts;
};

/// Reads the box \p ask opens inside its modal wait, then cancels it.
Alert ReadAlert(const std::function<void()>& ask) {
    Alert alert;
    // A zero timer fires inside the modal loop that ask enters, so the box is open and active when
    // it runs; ask blocks until Escape closes that box.
    QTimer::singleShot(0, [&alert] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
        alert = {
            read->role(), read->text(QAccessible::Name), read->text(QAccessible::Description), {}};
        // Reads the alert and its first three children. A missing child is null and is skipped, as
        // are empty texts, so the list holds only what could be spoken.
        for (QAccessibleInterface* part : {read, read->child(0), read->child(1), read->child(2)}) {
            for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description}) {
                if (part && !part->text(t).isEmpty())
                    alert.texts.append(part->text(t));
            }
        }
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ask();
    return alert;
}

TEST_F(ControlsAccessibility, TheBoxesAreAlertsThatHoldTheirQuestionOnce) {
    // A reader speaks an alert's title, then the labels inside it, then its description: a
    // question in both the label and the description is heard twice.
    const QString effect = QStringLiteral("Delete This Effect? - Smoke");
    const Alert confirm = ReadAlert([&effect] { ShowConfirmBox(effect); });
    EXPECT_EQ(confirm.role, QAccessible::AlertMessage);
    EXPECT_EQ(confirm.name, QStringLiteral("Warning"));
    // Exactly one copy across title, labels and description; the joined texts show every copy if
    // the count is off.
    EXPECT_EQ(confirm.texts.count(effect), 1) << confirm.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(confirm.description.isEmpty());

    // Ann gives the grid a row to delete, and the focus makes the Delete key reach the grid, which
    // then asks "Delete record?".
    AddCombatant(QStringLiteral("Ann"), 10);
    auto& grid = Component<QWidget>("grdInit");
    grid.setFocus(Qt::OtherFocusReason);
    const Alert question = ReadAlert([&grid] { QTest::keyClick(&grid, Qt::Key_Delete); });
    EXPECT_EQ(question.role, QAccessible::AlertMessage);
    EXPECT_EQ(question.name, QStringLiteral("Confirm"));
    EXPECT_EQ(question.texts.count(QStringLiteral("Delete record?")), 1)
        << question.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(ControlsAccessibility, EachNewTurnAndPassIsToldAsANotification) {
    // A reader ignores the labels' new captions, so the counters are told as they move on.
    struct Step {
        const char* command;
        bool passes;
        const char* told;
    };
    // Starting at turn 1 pass 1: New Turn gives "Turn #: 2, Pass #: 1", New Init Pass gives pass
    // 2, and with passes unticked New Turn gives "Turn #: 3" with no pass part.
    for (const Step& step : {Step{"NewTurn1", true, "Turn #: 2, Pass #: 1"},
                             Step{"NewInitPass1", true, "Turn #: 2, Pass #: 2"},
                             Step{"NewTurn1", false, "Turn #: 3"}}) {
        if (Component<TStyledCheckBox>("chkbxPasses").isChecked() != step.passes)
            QTest::mouseClick(&Component<TStyledCheckBox>("chkbxPasses"), Qt::LeftButton);
        // A fresh recorder for each step, so a notice from an earlier step cannot satisfy this
        // one.
        AccessibilityEvents events;
        ClickMenu(*main_, step.command);
        EXPECT_TRUE(events.Saw(QLatin1String(step.told), QAccessible::ObjectShow)) << step.told;
    }
}

TEST_F(ControlsAccessibility, ANewTurnIsToldOnceAndBeforeItsFirstQuestion) {
    AddEffect(QStringLiteral("Smoke"), 2);
    AddEffect(QStringLiteral("Haste"), 2);
    AccessibilityEvents events;
    // Matched against the entries of events.All(): the spoken text, a space, then the event type
    // in hex.
    const QString told =
        QStringLiteral("Turn #: 2, Pass #: 1 ") + QString::number(int(QAccessible::ObjectShow), 16);
    // Each question counts the times the turn was told before it, then is cancelled.
    QList<qsizetype> toldWhenAsked;
    // The timer polls every 5 ms while New Turn's modal questions run. A tick with no visible
    // modal box does nothing. Two effects bring two questions, and each question records how often
    // the turn was told so far before it is cancelled.
    QTimer answering;
    answering.callOnTimeout([&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        toldWhenAsked.append(events.All().count(told));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    answering.start(5);
    ClickMenu(*main_, "NewTurn1");
    // {1, 1} means the turn was told before the first question and was not told again before the
    // second.
    EXPECT_EQ(toldWhenAsked, QList<qsizetype>({1, 1}));
    EXPECT_EQ(events.All().count(told), 1);
}

} // namespace
} // namespace trevalo
