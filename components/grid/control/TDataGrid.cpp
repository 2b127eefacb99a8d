// The grid control's life, layout, painting, mouse and focus. Its keys and actions are in
// TDataGridActions.cpp, its header and group-row presses in TDataGridHeader.cpp.
#include "components/grid/control/TDataGrid.h"

#include "components/grid/control/GridPainter.h"
#include "components/grid/control/TInplaceEdit.h"
#include "components/grid/navigator/TGridNavigator.h"
#include "components/grid/view/TDBTableView.h"
#include "platform/Failures.h"
#include "platform/PutOffWork.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace trevalo {

// edit_ is built from *editor_, so editor_ must stay declared before edit_ in the class; members
// are initialised in declaration order, not in this list's order.
TDataGrid::TDataGrid(QWidget* parent)
    : QWidget(parent)
    , verticalBar_(new QScrollBar(Qt::Vertical, this))
    , horizontalBar_(new QScrollBar(Qt::Horizontal, this))
    , customizeButton_(new QPushButton(QStringLiteral("Customize..."), this))
    , editor_(new TInplaceEdit(this))
    , edit_(*this, *editor_) {
    // StrongFocus lets both Tab and a click give the grid the keyboard focus.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the sizing cursor over header edges
    // Qt does not clear the background before paintEvent, so every paint must cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicking a scroll bar leaves the keyboard focus where it is, so an open editor does not lose
    // it and FocusLost does not run.
    for (QScrollBar* bar : {verticalBar_, horizontalBar_})
        bar->setFocusPolicy(Qt::NoFocus);
    verticalBar_->hide();
    // Dragging a bar asks for a new top row or offset; Relayout may clamp it, and PlaceScrollBars
    // then sets the bar back without signalling.
    connect(verticalBar_, &QScrollBar::valueChanged, this, [this](int value) {
        topRow_ = value;
        Relayout();
    });
    connect(horizontalBar_, &QScrollBar::valueChanged, this, [this](int value) {
        scrollX_ = value;
        Relayout();
    });
    customizeButton_->setFocusPolicy(Qt::NoFocus);
    customizeButton_->hide();
    connect(customizeButton_, &QPushButton::clicked, this, [this] { OpenFilterDialog(nullptr); });
    // handled starts true, so if HandleEditorKey does not return normally, the key still counts as
    // taken and the editor does not act on it.
    editor_->OnGridKey = [this](QKeyEvent* event) {
        bool handled = true;
        Guard([&] { handled = HandleEditorKey(event); });
        return handled;
    };
    // Focus leaving the editor goes through the same FocusLost as focus leaving the grid.
    editor_->OnFocusOut = [this](QFocusEvent* event) { FocusLost(event); };
    connect(editor_, &QLineEdit::textEdited, this, [this] { edit_.TextEdited(); });

    const QFontMetrics metrics = fontMetrics();
    // For example, a font 13 pixels high gives 19, and one 16 pixels high gives 22.
    metrics_.RowHeight = std::max(metrics.height() + 6, 19); // room for a 16-pixel glyph
    metrics_.HeaderHeight = metrics.height() + 6;
    metrics_.GroupBoxHeight = metrics_.HeaderHeight + 16; // a grouped header 8 from the top
    metrics_.FilterBoxHeight = metrics.height() + 10;
    metrics_.ScrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    metrics_.DigitWidth = metrics.horizontalAdvance(QLatin1Char('0'));
}

// The view's callback captures this grid, so it is cleared before the grid goes.
TDataGrid::~TDataGrid() {
    if (view_)
        view_->OnChanged = nullptr;
}

// Without a TGridLevel child that has a view, view_ stays null, and the grid only paints a plain
// fill.
void TDataGrid::Loaded() {
    const auto* level = findChild<TGridLevel*>();
    if (!level || !level->GridView())
        return;
    view_ = level->GridView();
    edit_.SetView(view_);
    view_->OnChanged = [this] { ViewChanged(); };
    if (view_->OptionsView().Navigator) {
        navigator_ = new TGridNavigator(view_->NavigatorButtons(), *this, this);
        connect(navigator_, &TGridNavigator::ButtonEnabledChanged, this,
                [this](NavigatorButton button) {
                    if (observer_)
                        observer_->NavigatorButtonChanged(*navigator_, button);
                });
        navigator_->SetLineHeight(metrics_.ScrollBarExtent);
        navigator_->SetOffset(view_->OptionsView().NavigatorOffset());
        // The navigator's width is stored in the metrics, so that geometry_.Compute can set room
        // aside for it.
        metrics_.NavigatorWidth = navigator_->sizeHint().width();
    }
    // Gives the first layout, scroll position and observer notice for the new view.
    ViewChanged();
}

// ---- following the view ------------------------------------------------------------------

void TDataGrid::ViewChanged() {
    edit_.FollowState();
    // Nobody sees the grid until the action is over, a box shows or something looks at it:
    // an action that changes many records is followed once, not once per record.
    if (view_->DataController().Stale()) {
        // Layout, scrolling and notices wait while the controller is stale; edit_.FollowState
        // above has already run for this change.
        FallBehind();
        return;
    }
    // Cleared before anything else, so that a later stale change puts off a new CatchUp.
    behind_ = false;
    edit_.ViewChanged();
    Relayout();
    ScrollToFocus();
    if (navigator_)
        navigator_->UpdateButtons();
    // The focus-passed notice is taken even when no observer is set, and it is sent before
    // GridChanged.
    const bool focusPassed = view_->DataController().TakeFocusPassed();
    if (observer_ && focusPassed)
        observer_->GridFocusPassed(*this);
    if (observer_)
        observer_->GridChanged(*this);
}

void TDataGrid::FallBehind() {
    // Only the first change while the grid is behind puts CatchUp off; later changes find behind_
    // already true.
    if (std::exchange(behind_, true))
        return;
    PutOff(*this, [this] { CatchUp(); });
}

void TDataGrid::CatchUp() {
    // Cheap when the grid is up to date, so every event and action can call it.
    if (!behind_)
        return;
    view_->DataController().Refresh();
    ViewChanged();
}

void TDataGrid::Relayout() {
    if (!view_)
        return;
    // The requested top row and offset go in, and the ones Compute settles on come back into the
    // members, so the bars and the next scroll start from them.
    geometry_.Compute(*view_, metrics_, size(), topRow_, scrollX_);
    topRow_ = geometry_.TopRow;
    scrollX_ = geometry_.ScrollX;
    PlaceScrollBars();
    if (navigator_)
        navigator_->setGeometry(geometry_.Navigator);
    PlaceCustomizeButton();
    // The open editor moves with its cell, for example after a scroll or a resize.
    edit_.Place(geometry_);
    update();
}

void TDataGrid::PlaceScrollBars() {
    // Blocks valueChanged while the range and value are set, because its handler calls Relayout
    // again.
    const QSignalBlocker blockVertical(verticalBar_);
    verticalBar_->setVisible(!geometry_.VerticalBar.isEmpty());
    verticalBar_->setGeometry(geometry_.VerticalBar);
    // Example: 100 rows with 20 per page give a range of 0 to 80; 10 rows give 0 to 0.
    verticalBar_->setRange(0, std::max(geometry_.RowCount - geometry_.PageRows, 0));
    verticalBar_->setPageStep(geometry_.PageRows);
    verticalBar_->setValue(topRow_);

    const QSignalBlocker blockHorizontal(horizontalBar_);
    horizontalBar_->setGeometry(geometry_.HorizontalBar);
    horizontalBar_->setRange(0, std::max(geometry_.ContentWidth - geometry_.Rows.width(), 0));
    // The page step is never below 1, even when the rows area has no width.
    horizontalBar_->setPageStep(std::max(geometry_.Rows.width(), 1));
    horizontalBar_->setValue(scrollX_);
}

void TDataGrid::PlaceCustomizeButton() {
    const QRect box = geometry_.FilterBox;
    customizeButton_->setVisible(!box.isEmpty());
    if (box.isEmpty())
        return;
    const QSize size = customizeButton_->sizeHint();
    // Right-aligned 2 pixels inside the box. Example: a box whose right edge is 399 and a hint 80
    // wide put the button's left edge at 317.
    customizeButton_->setGeometry(box.right() - size.width() - 2, box.top() + 2, size.width(),
                                  box.height() - 3);
}

// Remembers the last row and column it scrolled to, so that a relayout alone does not pull the
// view back to the focus.
void TDataGrid::ScrollToFocus() {
    const int row = view_->DataController().FocusedRow();
    // Only a move of the focus scrolls; the user's own scrolling stays put otherwise.
    if (row == scrolledToRow_ && view_->FocusedColumn() == scrolledToColumn_)
        return;
    scrolledToRow_ = row;
    scrolledToColumn_ = view_->FocusedColumn();
    // With no focused row, the top row stays put and only the column is scrolled into view.
    const int top = row < 0 ? topRow_ : geometry_.TopRowShowing(row);
    const int scrollX = geometry_.ScrollXShowing(view_->FocusedColumn());
    if (top == topRow_ && scrollX == scrollX_)
        return;
    topRow_ = top;
    scrollX_ = scrollX;
    Relayout();
}

void TDataGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void TDataGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!view_) {
        painter.fillRect(rect(), palette().button());
        return;
    }
    PaintState state;
    // The grid still draws as focused while its own editor holds the focus.
    state.HasFocus = hasFocus() || editor_->hasFocus();
    state.PressedHeader = header_.PressedColumn();
    state.DraggedHeader = header_.DraggedColumn();
    if (state.DraggedHeader)
        state.DragRect = header_.DragRect(geometry_.Header.height());
    // A button drawn pressed is one held with the pointer still over it; ButtonAway draws it
    // released.
    state.PressedButtonColumn = cellPress_ == CellPress::ButtonHeld ? pressedColumn_ : nullptr;
    GridPainter(painter, palette(), *view_, geometry_).Paint(state);
}

// ---- mouse --------------------------------------------------------------------------------

void TDataGrid::mousePressEvent(QMouseEvent* event) {
    Guard([&] {
        if (!view_ || event->button() != Qt::LeftButton)
            return;
        // What the user pointed at, before closing the editor changes anything.
        const QPoint point = event->position().toPoint();
        const GridGeometry::Hit hit = geometry_.HitTest(point);
        const TDBDataController& data = view_->DataController();
        // The record is kept by bookmark, so that a double click can tell whether the same record
        // is still under the pointer.
        pressedRecord_ = hit.Where == GridGeometry::Area::Cell
                             ? data.RecordBookmark(data.RowRecord(hit.Row))
                             : QByteArray();
        // If the editor's text cannot be written, the press is dropped and the focus stays in the
        // editor.
        if (!edit_.TakeFocus())
            return;
        setFocus(Qt::MouseFocusReason);
        switch (hit.Where) {
        case GridGeometry::Area::Header:
        case GridGeometry::Area::GroupedHeader:
        case GridGeometry::Area::HeaderEdge:
        case GridGeometry::Area::FilterButton:
            PressHeader(hit, point);
            break;
        case GridGeometry::Area::Cell:
        case GridGeometry::Area::Rows:
            // A group row reacts anywhere in its row; a record row reacts only on a cell.
            if (hit.Row >= 0 && data.IsGroupRow(hit.Row))
                PressGroupRow(hit.Row, point, false);
            else if (hit.Where == GridGeometry::Area::Cell)
                PressCell(hit, event->modifiers());
            break;
        case GridGeometry::Area::GroupBox:
        case GridGeometry::Area::None:
            break;
        }
    });
}

void TDataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    Guard([&] {
        // A second click on a cell acts as a first one; on a header it is no click at all.
        if (!view_ || event->button() != Qt::LeftButton)
            return;
        const GridGeometry::Hit hit = geometry_.HitTest(event->position().toPoint());
        const TDBDataController& data = view_->DataController();
        if (hit.Row >= 0 && data.IsGroupRow(hit.Row)) {
            PressGroupRow(hit.Row, event->position().toPoint(), true);
            return;
        }
        if (hit.Where != GridGeometry::Area::Cell)
            return;
        // The first click may have taken its row away and slid the next one under the
        // pointer: a button acts again only on the record it pressed first.
        const bool sameRecord = data.RecordBookmark(data.RowRecord(hit.Row)) == pressedRecord_;
        // Example: a first click whose button removed its record puts another bookmark at hit.Row,
        // so the second click is ignored on that button.
        if (sameRecord || hit.Column->CellKind() != TDBColumn::Kind::Button)
            mousePressEvent(event);
    });
}

void TDataGrid::ClickButtonCell(int row, TDBColumn& column) {
    Guard([&] {
        // Called from outside, so the grid is brought up to date before it presses anything.
        CatchUp();
        if (!view_ || !edit_.TakeFocus())
            return;
        setFocus(Qt::OtherFocusReason);
        PressCell({GridGeometry::Area::Cell, &column, row}, Qt::NoModifier);
        // The press ends at once, so a later move or release does not treat the button as held,
        // and the click fires right here.
        cellPress_ = CellPress::None;
        update();
        ClickButton();
    });
}

void TDataGrid::PressCell(const GridGeometry::Hit& hit, Qt::KeyboardModifiers modifiers) {
    // Any button editor open on the previous cell is closed before the focus moves.
    edit_.CloseButton();
    // Settling the row being edited may re-sort the rows under the pointer; the button
    // pressed is the one that was there.
    pressedCell_ = geometry_.CellRect(hit.Row, hit.Column);
    view_->FocusRow(hit.Row);
    if (hit.Column->Options().Focusing)
        view_->SetFocusedColumn(hit.Column);
    pressedColumn_ = hit.Column;
    // Shift or Ctrl on a button cell only focuses it. Kinds other than button and text leave
    // cellPress_ as it was.
    if (hit.Column->CellKind() == TDBColumn::Kind::Button &&
        !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // Takes the focused row after FocusRow, not hit.Row, so the button editor follows the row
        // as the view settled it.
        edit_.OpenButton(hit.Column, view_->DataController().FocusedRow());
        cellPress_ = CellPress::ButtonHeld;
        update();
    } else if (hit.Column->CellKind() == TDBColumn::Kind::Text) {
        cellPress_ = CellPress::Text;
    }
}

void TDataGrid::mouseMoveEvent(QMouseEvent* event) {
    Guard([&] {
        const QPoint point = event->position().toPoint();
        // With mouse tracking on, moves arrive without a button held too, so every branch has to
        // allow for that.
        if (header_.Active()) {
            header_.Move(*view_, point);
            update();
        } else if (cellPress_ == CellPress::ButtonHeld || cellPress_ == CellPress::ButtonAway) {
            const CellPress now =
                pressedCell_.contains(point) ? CellPress::ButtonHeld : CellPress::ButtonAway;
            // Repaints only when the pointer crosses the pressed cell's edge.
            if (std::exchange(cellPress_, now) != now)
                update();
        } else if (cellPress_ == CellPress::None && view_) {
            const bool onEdge = geometry_.HitTest(point).Where == GridGeometry::Area::HeaderEdge;
            // Only when nothing is held does the cursor follow the header edges.
            setCursor(onEdge ? Qt::SplitHCursor : Qt::ArrowCursor);
        }
    });
}

void TDataGrid::mouseReleaseEvent(QMouseEvent* event) {
    Guard([&] {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint point = event->position().toPoint();
        // Repaints in any case, so pressed headers and buttons are drawn released.
        update();
        if (header_.Active())
            header_.Release(*view_, geometry_, point, event->modifiers());
        else
            ReleaseCell(std::exchange(cellPress_, CellPress::None), point);
    });
}

void TDataGrid::ReleaseCell(CellPress press, QPoint point) {
    if (press == CellPress::ButtonHeld || press == CellPress::ButtonAway) {
        // The button clicks only if it is released where the cell stood when it was pressed, even
        // if the rows moved since.
        if (pressedCell_.contains(point))
            ClickButton();
        return;
    }
    if (press != CellPress::Text)
        return;
    const GridGeometry::Hit hit = geometry_.HitTest(point);
    // The editor opens only when the text cell is released in the same column and on the focused
    // row, and the view asks for an immediate editor.
    if (hit.Where == GridGeometry::Area::Cell && hit.Column == pressedColumn_ &&
        hit.Row == view_->DataController().FocusedRow() && view_->OptionsBehavior().ImmediateEditor)
        OpenEditor(nullptr);
}

void TDataGrid::wheelEvent(QWheelEvent* event) {
    // With the bar hidden, the wheel does not scroll the grid.
    if (verticalBar_->isVisible())
        QApplication::sendEvent(verticalBar_, event);
}

// ---- focus --------------------------------------------------------------------------------

void TDataGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    // Tells the observer, so the grid can be described when it takes the focus.
    if (observer_)
        observer_->GridFocused(*this);
}

void TDataGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
    // Both the grid and its editor end up here when they lose the focus.
    FocusLost(event);
}

void TDataGrid::FocusLost(QFocusEvent* event) {
    // A box, a popup or the menu bar taking the focus for a moment is not leaving the grid: the
    // editor stays open with its text, and gets the focus back when they are done.
    const bool passing = event->reason() == Qt::PopupFocusReason ||
                         event->reason() == Qt::ActiveWindowFocusReason ||
                         event->reason() == Qt::MenuBarFocusReason;
    const QWidget* now = QApplication::focusWidget();
    // Moving between the grid and its editor, or any other child, is not leaving it.
    if (view_ && !passing && !(now && (now == this || isAncestorOf(now))))
        Guard([this] { edit_.Leave(); });
}

bool TDataGrid::WritePendingInput() {
    // true once the text is written and the editor closed; false keeps the editor open with the
    // error shown.
    return edit_.TakeFocus();
}

} // namespace trevalo
