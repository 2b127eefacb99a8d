// The grids read a changed table when they are next looked at, once per action, not at every
// change: a seeded random run of user actions played twice, once so and once with the tables
// read at each change, must show and tell the same after every action: the painted grids, what
// a screen reader reads of them and was last told had the focus, the notifications, the boxes.
#include "components/controls/TStyledCheckBox.h"
#include "components/grid/model/TDBDataController.h"
#include "tests/support/GridEventRecorder.h"
#include "tests/support/RandomRun.h"
#include "tests/support/TrackerFixture.h"
#include "tests/tracker/FightScreen.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <random>
#include <sstream>

namespace trevalo {
namespace {

constexpr std::uint64_t kStepsInTest = 150;
constexpr int kStartRows = 30;

/// What a screen reader was told while it listens: the notifications of the current action,
/// and the object that the last focus event named, whenever that came.
class ToldToReader {
public:
    ToldToReader() {
        told_ = this;
        QAccessible::installUpdateHandler(&Record);
        SetReaderListening(true);
    }
    ~ToldToReader() {
        SetReaderListening(false);
        QAccessible::installUpdateHandler(nullptr);
        told_ = nullptr;
    }
    ToldToReader(const ToldToReader&) = delete;
    ToldToReader& operator=(const ToldToReader&) = delete;

    QStringList TakeNotifications() { return std::exchange(notifications_, {}); }
    const QString& Focus() const { return focus_; }

private:
    static void Record(QAccessibleEvent* event) {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!told_ || !iface)
            return;
        if (event->type() == QAccessible::ObjectShow && iface->role() == QAccessible::Notification)
            told_->notifications_.append(iface->text(QAccessible::Name));
        // A cell by its place, which a reader asks for its text as it reads it; what has no
        // object of its own, by its name.
        if (event->type() == QAccessible::Focus) {
            const QObject* object = event->object();
            told_->focus_ =
                object ? QStringLiteral("%1 child %2").arg(object->objectName()).arg(event->child())
                       : iface->text(QAccessible::Name);
        }
    }

    static inline ToldToReader* told_ = nullptr;
    QStringList notifications_;
    QString focus_;
};

class DeferredReading : public TrackerFixture {
protected:
    /// Plays the run from the start, the grids reading changes as \p putOff says, and answers
    /// what the main window showed and told after each action.
    QStringList Play(bool putOff);

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(events_); }
    QString Act();
    QString ClickCell(GridDriver& grid);
    QString PressKey();
    /// What the user sees and hears now, in words; the grids' pixels by their digest.
    QString Picture(ToldToReader& reader);
    static QString GridPicture(GridDriver& grid);
    void AnswerBox();

    test::RandomRun run_ = test::RandomRunSettings("TREVALO_DEFERRED_STEPS", kStepsInTest);
    std::mt19937 events_;
    std::mt19937 answers_;
    QStringList boxes_; ///< the texts of the boxes of the current action
    QTimer boxTimer_;
};

void DeferredReading::AnswerBox() {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible())
        return;
    const auto* message = qobject_cast<QMessageBox*>(box);
    const auto* label = box->findChild<QLabel*>(QStringLiteral("Message"));
    boxes_.append(message ? message->text() : label ? label->text() : box->windowTitle());
    QTest::keyClick(box, answers_() % 2 ? Qt::Key_Return : Qt::Key_Escape);
}

QString DeferredReading::ClickCell(GridDriver& grid) {
    const int rows = grid.View().DataController().RowCount();
    const QList<TDBColumn*> columns = grid.View().VisibleColumns();
    const QByteArray column = columns[Pick(int(columns.size()))]->objectName().toLatin1();
    if (rows == 0) {
        grid.ClickNavigator(NavigatorButton::Insert);
        return grid.Grid().objectName() + QStringLiteral(" navigator Insert");
    }
    const int row = Pick(rows);
    grid.ClickCell(row, column.constData());
    return QStringLiteral("%1 click row %2 %3")
        .arg(grid.Grid().objectName())
        .arg(row)
        .arg(QLatin1String(column));
}

QString DeferredReading::PressKey() {
    static const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {
        {Qt::Key_Up, Qt::NoModifier},       {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Insert, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier},   {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_Escape, Qt::NoModifier},   {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_F2, Qt::NoModifier},       {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Z, Qt::ControlModifier},   {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_1, Qt::NoModifier},        {Qt::Key_7, Qt::NoModifier},
        {Qt::Key_K, Qt::NoModifier},        {Qt::Key_Minus, Qt::NoModifier},
    };
    const auto& press = keys[Pick(int(std::size(keys)))];
    TrackerFixture::PressKey(press.Key, press.Modifiers);
    return QStringLiteral("key ") + QKeySequence(press.Key | press.Modifiers).toString();
}

QString DeferredReading::Act() {
    GridDriver& grid = Pick(2) == 0 ? *combatants_ : *effects_;
    switch (Pick(10)) {
    case 0:
    case 1:
        return ClickCell(grid);
    case 2: {
        const QList<TDBColumn*> columns = grid.View().VisibleColumns();
        const QByteArray column = columns[Pick(int(columns.size()))]->objectName().toLatin1();
        grid.ClickHeader(column.constData());
        return QStringLiteral("header ") + QLatin1String(column);
    }
    case 3: {
        const char* command = Pick(2) == 0 ? "NewTurn1" : "NewInitPass1";
        if (!Component<TMenuItem>(command).isVisible())
            command = "NewTurn1";
        ClickMenu(*main_, command);
        return QStringLiteral("menu ") + QLatin1String(command);
    }
    case 4: {
        static const char* const boxes[] = {"ckbxShowAll", "chkbxPasses", "chkbxKeepInit"};
        const char* box = boxes[Pick(3)];
        QTest::mouseClick(&Component<TStyledCheckBox>(box), Qt::LeftButton);
        return QStringLiteral("click ") + QLatin1String(box);
    }
    default:
        return PressKey();
    }
}

QString DeferredReading::GridPicture(GridDriver& grid) {
    // After a walk through many rows, the focus is scrolled to from where the user left the
    // rows, not from the row the walk passed last: both runs look from the focused row.
    for (QScrollBar* bar : grid.Grid().findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            bar->setValue(grid.FocusedRow());
    const QImage pixels = grid.Grid().grab().toImage();
    QStringList words{QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(pixels.constBits(), pixels.sizeInBytes()),
                                 QCryptographicHash::Md5)
            .toHex())};
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid.Grid());
    QAccessibleTableInterface* cells = table->tableInterface();
    for (int row = 0; row < cells->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < cells->columnCount(); ++column)
            texts.append(cells->cellAt(row, column)->text(QAccessible::Name));
        words.append(texts.join(QLatin1Char('|')));
    }
    const QAccessibleInterface* focus = table->focusChild();
    words.append(QStringLiteral("selected %1 focus %2")
                     .arg(QString::number(cells->selectedRows().value(0, -1)),
                          focus ? focus->text(QAccessible::Name) : QStringLiteral("-")));
    const TInplaceEdit* editor = grid.Grid().Editor();
    words.append(QStringLiteral("editor ") + (editor ? editor->text() : QStringLiteral("-")));
    if (QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(grid.Grid().Navigator()))
        for (int i = 0; i < bar->childCount(); ++i)
            words.append(bar->child(i)->text(QAccessible::Name) +
                         (bar->child(i)->state().disabled ? " off" : " on"));
    return words.join(QLatin1Char('\n'));
}

QString DeferredReading::Picture(ToldToReader& reader) {
    std::ostringstream screen;
    PrintTo(LookAt(*main_), &screen);
    return QStringList{QStringLiteral("boxes: ") + std::exchange(boxes_, {}).join(" / "),
                       QStringLiteral("notified: ") + reader.TakeNotifications().join(" / "),
                       QStringLiteral("focus told: ") + reader.Focus(),
                       GridPicture(*combatants_),
                       GridPicture(*effects_),
                       QString::fromStdString(screen.str())}
        .join(QLatin1Char('\n'));
}

QStringList DeferredReading::Play(bool putOff) {
    TDBDataController::SetReadingPutOff(putOff);
    const auto back = qScopeGuard([] { TDBDataController::SetReadingPutOff(true); });
    Reopen(KeptInWindow());
    main_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    events_.seed(run_.Seed);
    answers_.seed(run_.Seed * 7919u + 1u);
    // The rows come in one event of their own, as a fight read from a file does: outside any
    // event, each change the grids tell would end an action of its own.
    QMetaObject::invokeMethod(
        main_.get(),
        [this] {
            const QVariantList numbers = {QVariant(), 0, 1, 3, 7, 12, -5};
            for (int i = 0; i < kStartRows; ++i) {
                const QString name = QChar('A' + Pick(26)) + QString::number(i);
                AddCombatant(name, numbers[Pick(int(numbers.size()))], 1 + Pick(3));
                if (i % 3 == 0)
                    AddEffect(name, numbers[Pick(int(numbers.size()))]);
            }
            main_->UpdateFilter();
        },
        Qt::QueuedConnection);
    QApplication::processEvents();

    ToldToReader reader;
    QStringList pictures;
    boxTimer_.callOnTimeout([this] { AnswerBox(); });
    boxTimer_.setInterval(1);
    for (std::uint64_t step = 0; step < run_.Steps; ++step) {
        boxTimer_.start();
        const QString action = Act();
        QApplication::processEvents();
        boxTimer_.stop();
        if (!main_->isActiveWindow()) {
            main_->activateWindow();
            QApplication::processEvents();
        }
        pictures.append(action + QLatin1Char('\n') + Picture(reader));
    }
    boxTimer_.disconnect();
    return pictures;
}

TEST_F(DeferredReading, ShowsAndTellsAfterEveryActionWhatReadingAtEachChangeShowsAndTells) {
    const QStringList putOff = Play(true);
    const QStringList atOnce = Play(false);
    ASSERT_EQ(putOff.size(), atOnce.size());
    for (qsizetype step = 0; step < putOff.size(); ++step)
        ASSERT_EQ(putOff[step].toStdString(), atOnce[step].toStdString())
            << "step " << step + 1 << " (TREVALO_SEED=" << run_.Seed << " repeats it), after "
            << (step > 0 ? putOff[step - 1].section(QLatin1Char('\n'), 0, 0).toStdString() : "");
}

} // namespace
} // namespace trevalo
