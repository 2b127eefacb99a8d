// The grid's keys, its navigator's buttons and the one place that carries out what both ask.
#include "components/grid/control/TDataGrid.h"
#include "components/grid/control/TInplaceEdit.h"
#include "components/grid/navigator/TGridNavigator.h"
#include "components/grid/view/TDBTableView.h"
#include "platform/Failures.h"
#include "platform/QuestionBox.h"

#include <QElapsedTimer>
#include <QKeyEvent>

namespace trevalo {

namespace {

/// The modifiers the keys' rules look at.
constexpr Qt::KeyboardModifiers kModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// Printable text, Backspace, and pasting or cutting open the editor with the key.
bool IsTyping(const QKeyEvent& event, Qt::KeyboardModifiers modifiers) {
    // Only Ctrl alone counts for paste and cut: Ctrl+V opens the editor, Ctrl+Shift+V does not.
    // Shift with a printable key still types, but Ctrl or Alt does not.
    const bool ctrl = modifiers == Qt::ControlModifier;
    return event.key() == Qt::Key_Backspace ||
           (!event.text().isEmpty() && event.text().front().isPrint() &&
            !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) ||
           (ctrl && (event.key() == Qt::Key_V || event.key() == Qt::Key_X));
}

} // namespace

bool TDataGrid::event(QEvent* event) {
    // Whatever reaches the grid sees it up to date: a paint, a key, the mouse, the focus.
    Guard([this] { CatchUp(); });
    // Tab moves between cells and never leaves the grid, so it is taken before the focus chain.
    if (event->type() == QEvent::KeyPress && view_) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event would use Tab to move along the focus chain before keyPressEvent saw it;
        // Ctrl+Tab and Alt+Tab still go that way.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Guard([&] { HandleGridKey(key); });
            return true;
        }
    }
    return QWidget::event(event);
}

void TDataGrid::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    Guard([&] { handled = view_ && HandleGridKey(event); });
    // Keys the grid does not use go on to QWidget, which passes them up to the parent.
    if (!handled)
        QWidget::keyPressEvent(event);
}

bool TDataGrid::HandleGridKey(QKeyEvent* event) {
    // Only Shift, Ctrl and Alt count, so keypad or Meta flags do not change which rule matches.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & kModifiers;
    const TDBDataController& data = view_->DataController();
    // The same key can mean something else on a group row, so KeyAction is told where the focus
    // stands.
    const bool onGroupRow = data.FocusedRow() >= 0 && data.IsGroupRow(data.FocusedRow());
    const std::optional<GridAction> action = KeyAction(event->key(), modifiers, onGroupRow);
    if (action == GridAction::ClickButton) {
        // A button click by key goes through the slid-row check rather than straight to Perform.
        PressButtonByKey(*event, false);
        return true;
    }
    if (action) {
        Perform(*action);
        return true;
    }
    if (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier && OnButtonCell()) {
        // Space presses a button cell, as Enter then Ctrl+Enter do.
        PressButtonByKey(*event, true);
        return true;
    }
    if (!IsTyping(*event, modifiers))
        return false;
    OpenEditor(event);
    return true;
}

bool TDataGrid::HandleEditorKey(QKeyEvent* event) {
    // Editor keys come through the OnGridKey callback, not through the grid's event(), so this
    // catches up on its own.
    CatchUp();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & kModifiers;
    switch (event->key()) {
    case Qt::Key_Escape:
        edit_.Close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter is taken here without writing the text.
        if (modifiers != Qt::ControlModifier)
            edit_.TakeFocus();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // The text is written first; if it cannot be written, the key is still taken and the focus
        // stays in the editor.
        if (edit_.TakeFocus())
            HandleGridKey(event);
        return true;
    case Qt::Key_Insert:
    case Qt::Key_N: {
        // Insert and N leave the editor only when they map to inserting a row; otherwise they
        // return false and reach the editor as typing.
        const bool newRow = KeyAction(event->key(), modifiers, false) == GridAction::Insert;
        if (newRow && edit_.TakeFocus())
            HandleGridKey(event);
        return newRow;
    }
    case Qt::Key_Delete:
        // Only Ctrl+Delete deletes the record; a plain Delete returns false and works inside the
        // editor's text.
        if (modifiers == Qt::ControlModifier)
            AskAndDelete();
        return modifiers == Qt::ControlModifier;
    default:
        return false;
    }
}

void TDataGrid::Perform(GridAction action) {
    // Brings the grid up to date first, so page sizes and the focus are current.
    CatchUp();
    switch (BandOf(action)) {
    case GridActionBand::None:
        break;
    case GridActionBand::Move:
        MoveFocus(action);
        break;
    case GridActionBand::Record:
        ChangeRecord(action);
        break;
    case GridActionBand::Cell:
        ActOnCell(action);
        break;
    }
}

void TDataGrid::MoveFocus(GridAction action) {
    const int forward = IsForward(action) ? 1 : -1;
    switch (action) {
    case GridAction::FirstRow:
    case GridAction::LastRow:
        FocusEdgeRow(forward > 0);
        break;
    case GridAction::PriorPage:
    case GridAction::NextPage:
        // Example: row 5 with 20 rows per page asks FocusRow for 25 or for -15; this passes the
        // value on without clamping it.
        MoveRowBy(forward * geometry_.PageRows);
        break;
    case GridAction::PriorRow:
    case GridAction::NextRow:
        MoveRowBy(forward);
        break;
    case GridAction::FirstColumn:
    case GridAction::LastColumn:
        view_->FocusEdgeColumn(forward > 0);
        break;
    case GridAction::PriorCell:
    case GridAction::NextCell:
        // Tab moves the focus only where the view says so, and never leaves the grid.
        if (view_->OptionsBehavior().FocusCellOnTab)
            view_->StepFocusedColumn(forward);
        break;
    // Every other move action steps one column.
    default:
        view_->StepFocusedColumn(forward);
        break;
    }
}

void TDataGrid::ChangeRecord(GridAction action) {
    TWorkingView* data = view_->DataController().View();
    switch (action) {
    case GridAction::Insert:
        view_->InsertRecord();
        break;
    case GridAction::Delete:
        AskAndDelete();
        break;
    case GridAction::Edit:
        // Edit is skipped when there is no working view.
        if (data)
            data->Edit();
        break;
    case GridAction::Post:
        view_->PostRecord();
        break;
    case GridAction::Cancel:
        view_->CancelRecord();
        break;
    default:
        // Every other record action cancels the record being edited.
        if (view_->IsEditing())
            data->Cancel();
        break;
    }
}

void TDataGrid::ActOnCell(GridAction action) {
    if (action == GridAction::OpenEditor)
        OpenEditor(nullptr);
    else if (action == GridAction::ClickButton && IsButtonEditorOpen())
        ClickButton();
    else if (action == GridAction::ToggleGroup)
        ToggleGroup(std::nullopt);
    else if (action == GridAction::Expand || action == GridAction::Collapse)
        ToggleGroup(action == GridAction::Expand);
}

void TDataGrid::MoveRowBy(int rows) {
    const int focused = view_->DataController().FocusedRow();
    // With no focused row (-1), nothing moves.
    if (focused >= 0)
        view_->FocusRow(focused + rows);
}

void TDataGrid::FocusEdgeRow(bool last) {
    const int count = view_->DataController().RowCount();
    // With no rows, the focus stays where it is.
    if (count > 0)
        view_->FocusRow(last ? count - 1 : 0);
}

void TDataGrid::AskAndDelete() {
    if (!view_->MayDelete())
        return;
    if (view_->OptionsData().DeletingConfirmation &&
        !AskOkCancel(QStringLiteral("Delete record?"), QStringLiteral("Confirm"), this))
        return;
    // The editor closes with its text unwritten before the record goes.
    edit_.Close();
    view_->DeleteFocusedRecord();
}

bool TDataGrid::OnButtonCell() const {
    const TDBColumn* column = view_->FocusedColumn();
    const TDBDataController& data = view_->DataController();
    // Group rows are left out, since they have no button cells.
    return column && column->CellKind() == TDBColumn::Kind::Button && data.FocusedRow() >= 0 &&
           !data.IsGroupRow(data.FocusedRow());
}

void TDataGrid::ClickButton() {
    if (TDBColumn* column = view_->FocusedColumn();
        column && column->CellKind() == TDBColumn::Kind::Button)
        Fire(column->OnButtonClick, this);
}

void TDataGrid::PressButtonByKey(const QKeyEvent& key, bool openFirst) {
    const TDBDataController& data = view_->DataController();
    const auto focusedRecord = [&] {
        const int row = data.FocusedRow();
        return row >= 0 ? data.RecordBookmark(data.RowRecord(row)) : QByteArray();
    };
    // The record is taken before the press, so it can be compared with the one under the focus
    // after it.
    const QByteArray pressed = focusedRecord();
    if (!slidRow_.MayPress(pressed, key.timestamp()))
        return;
    QElapsedTimer took;
    took.start();
    if (openFirst)
        Perform(GridAction::OpenEditor);
    Perform(GridAction::ClickButton);
    // Example: a key at 5000 whose press took 300 and removed its row makes the next row refuse
    // keys typed before 5500.
    slidRow_.Pressed(key.timestamp(), took.elapsed(), pressed, focusedRecord());
}

void TDataGrid::OpenEditor(const QKeyEvent* typed) {
    edit_.Open(typed, geometry_);
}

// ---- the navigator's host -----------------------------------------------------------------

bool TDataGrid::MayInsert() const {
    return view_->MayInsert();
}
bool TDataGrid::MayEdit() const {
    return view_->MayEdit();
}
bool TDataGrid::MayDelete() const {
    return view_->MayDelete();
}
bool TDataGrid::IsEditing() const {
    return view_->IsEditing();
}
bool TDataGrid::AtFirstRow() const {
    // With no working view, both edges count as reached.
    const TWorkingView* data = view_->DataController().View();
    return !data || data->Bof();
}
bool TDataGrid::AtLastRow() const {
    const TWorkingView* data = view_->DataController().View();
    return !data || data->Eof();
}

void TDataGrid::FocusGridForNavigator() {
    // If Write raises the field's error, Close and setFocus are not reached and the editor stays
    // open.
    edit_.Write();
    edit_.Close();
    setFocus(Qt::MouseFocusReason);
}

void TDataGrid::DoNavigatorAction(NavigatorButton button) {
    Perform(ButtonAction(button));
    // The action may change which buttons apply, so they are checked again at once.
    if (navigator_)
        navigator_->UpdateButtons();
}

} // namespace trevalo
