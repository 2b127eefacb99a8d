/*
 * Drives the tracker's main window through real widget events for gtest tests. SetUp opens the
 * windows with the fight kept in the window, TearDown stops the box answerer before closing them,
 * and Reopen closes and opens again with another keeping. The key helpers send to whichever widget
 * has the focus, and AnswerBoxes answers modal boxes from a queue of keys on a timer. The view
 * helpers add rows, find a combatant and read a column through the working views.
 */
#include "tests/support/TrackerFixture.h"

#include "tracker/program/AddCombatantsFromFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace trevalo {

void TrackerFixture::SetUp() {
    OpenWindows(KeptInWindow());
}

void TrackerFixture::TearDown() {
    // Stopping the timer first keeps its lambda from answering boxes while the windows are
    // destroyed.
    answering_.stop();
    CloseWindows();
}

void TrackerFixture::OpenWindows(FightKeeping keeping) {
    main_.reset(new TfrmTrevaloMain(frmTrevaloMain));
    help_.reset(new TfrmHelp(frmHelp));
    AttachFight(*main_, std::move(keeping));
    new AddCombatantsFromFiles(*main_);
    main_->show();
    combatants_ = std::make_unique<GridDriver>(Component<TDataGrid>("grdInit"));
    effects_ = std::make_unique<GridDriver>(Component<TDataGrid>("grdEffects"));
    // ASSERT in a void helper returns only from the helper, so the test goes on unless it checks
    // for failure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
}

// The drivers go before the windows whose grids they drive, and the globals are cleared so that
// none points at a destroyed form.
void TrackerFixture::CloseWindows() {
    combatants_.reset();
    effects_.reset();
    help_.reset();
    main_.reset();
    frmHelp = nullptr;
    frmTrevaloMain = nullptr;
}

void TrackerFixture::Reopen(FightKeeping keeping) {
    CloseWindows();
    OpenWindows(std::move(keeping));
}

void TrackerFixture::ClickMenu(TForm& window, const char* name) {
    TMenuItem& item = test::ChildOf<TMenuItem>(window, QLatin1String(name));
    QMenuBar* bar = window.menuBar();
    const QRect place = bar->actionGeometry(&item);
    // Fails when the item has no place on the bar, for example when it is not shown there.
    ASSERT_TRUE(place.isValid()) << name << " is not on the menu bar";
    QTest::mouseClick(bar, Qt::LeftButton, {}, place.center());
}

QWidget* TrackerFixture::KeyboardTarget() const {
    // Uses the main window when no window of the application is active; otherwise uses the active
    // window's focused widget, or that window when nothing has focus.
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return main_.get();
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

void TrackerFixture::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(KeyboardTarget(), key, modifiers);
}

void TrackerFixture::TypeKeys(const QString& text) const {
    // One call per character, so each key goes to the widget focused at that moment, which an
    // earlier key may have changed.
    for (const QChar character : text)
        QTest::keyClicks(KeyboardTarget(), QString(character));
}

void TrackerFixture::PressAlt() const {
    // The test library flips a modifier key's own modifier: these arrive as the display sends
    // them, Alt set on the press and clear on the release.
    QTest::simulateEvent(KeyboardTarget(), true, Qt::Key_Alt, Qt::NoModifier, {}, false);
    QTest::simulateEvent(KeyboardTarget(), false, Qt::Key_Alt, Qt::AltModifier, {}, false);
}

void TrackerFixture::AnswerBoxes(QList<Qt::Key> keys) {
    answers_ = std::move(keys);
    // Drops the previous answerer, so one call's lambda never runs alongside another's.
    answering_.disconnect();
    QObject::connect(&answering_, &QTimer::timeout, [this] {
        QWidget* box = QApplication::activeModalWidget();
        // The file dialog is answered by the test that opens it.
        if (!box || !box->isVisible() || qobject_cast<QFileDialog*>(box))
            return;
        const auto* message = box->findChild<QLabel*>(QStringLiteral("Message"));
        const auto* question = qobject_cast<QMessageBox*>(box);
        // Takes a QMessageBox's text first, then a child label named Message, and otherwise a
        // question mark.
        const QString text =
            question ? question->text() : (message ? message->text() : QStringLiteral("?"));
        boxTitles_.append(box->windowTitle());
        // A box with no answer left is logged with an unexpected prefix and dismissed with Escape,
        // so the test can go on.
        if (answers_.isEmpty()) {
            boxTexts_.append(QStringLiteral("unexpected: ") + text);
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        boxTexts_.append(text);
        QTest::keyClick(box, answers_.takeFirst());
    });
    // Polls every 5 ms; a modal box runs its own event loop, so the timer still fires while it is
    // open.
    answering_.start(5);
}

void TrackerFixture::Locate(const QString& name) {
    TWorkingView& view = Combatants();
    // On a match the view's cursor is left on that row; with no match it ends past the last row
    // and the test fails.
    for (view.First(); !view.Eof(); view.Next()) {
        if (view.FieldByName(QStringLiteral("Name")).AsString() == name)
            return;
    }
    ADD_FAILURE() << "no combatant " << name.toStdString();
}

void TrackerFixture::AddCombatant(const QString& name, QVariant init, QVariant passes,
                                  QVariant active) {
    TWorkingView& view = Combatants();
    // Insert starts a new row, and Post commits it once all the fields are set.
    view.Insert();
    view.FieldByName(QStringLiteral("Name")).SetValue(name);
    view.FieldByName(QStringLiteral("Init")).SetValue(init);
    view.FieldByName(QStringLiteral("Passes")).SetValue(passes);
    view.FieldByName(QStringLiteral("Active")).SetValue(active);
    view.Post();
}

void TrackerFixture::AddEffect(const QString& name, QVariant endOnTurn) {
    TWorkingView& view = Effects();
    view.Insert();
    view.FieldByName(QStringLiteral("EffectName")).SetValue(name);
    view.FieldByName(QStringLiteral("EndOnTurn")).SetValue(endOnTurn);
    view.Post();
}

QStringList TrackerFixture::Names(TWorkingView& view, const char* field) {
    QStringList names;
    // Saves the current row and walks the view between DisableControls and EnableControls; the row
    // is restored only where the bookmark is non-empty and still valid.
    const QByteArray current = view.GetBookmark();
    view.DisableControls();
    for (view.First(); !view.Eof(); view.Next())
        names.append(view.FieldByName(QLatin1String(field)).AsString());
    if (!current.isEmpty() && view.BookmarkValid(current))
        view.GotoBookmark(current);
    view.EnableControls();
    return names;
}

} // namespace trevalo
