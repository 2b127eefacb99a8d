/*
 * Runs the in-place editor over a grid view's focused cell. Open shows and fills the editor for an
 * editable text column, or opens a button cell. TextEdited marks the text dirty and puts the data
 * view into edit, and Write parses it back into the field. TakeFocus and Leave either commit the
 * text or cancel an untouched new row, and ViewChanged closes the editor when the view moves away.
 * A non-null column_ means the editor is open. insertTyping_ records whether the row being
 * inserted has been typed into.
 */
#include "components/grid/control/GridEditSession.h"

#include "components/data/IntegerText.h"
#include "components/data/TField.h"
#include "components/grid/control/GridGeometry.h"
#include "components/grid/control/TInplaceEdit.h"
#include "components/grid/view/TDBTableView.h"
#include "platform/Failures.h"

#include <QApplication>
#include <QKeyEvent>

namespace trevalo {

TInplaceEdit* GridEditSession::Editor() const {
    // The editor counts as absent whenever no column is open, even though the widget itself always
    // exists.
    return column_ ? &editor_ : nullptr;
}

bool GridEditSession::IsButtonOpen() const {
    // A button counts as open only while both its column and its row are still the focused ones.
    return view_ && button_.Column && button_.Column == view_->FocusedColumn() &&
           button_.Row == view_->DataController().FocusedRow();
}

QString GridEditSession::CellText() const {
    const TDBDataController& data = view_->DataController();
    const int field = view_->ColumnFieldIndex(*column_);
    const int record = data.RowRecord(data.FocusedRow());
    // A column with no field, or a row with no record, shows as empty text.
    return field < 0 || record < 0 ? QString() : DisplayText(data.Value(record, field));
}

void GridEditSession::Open(const QKeyEvent* typed, const GridGeometry& geometry) {
    TDBColumn* column = view_->FocusedColumn();
    const int row = view_->DataController().FocusedRow();
    // Without a focused column, or on a row with no record, no editor opens.
    if (!column || view_->DataController().RowRecord(row) < 0)
        return;
    if (column->CellKind() == TDBColumn::Kind::Button) {
        // A typed key never opens a button cell; only an explicit open does.
        if (!typed)
            OpenButton(column, row);
        return;
    }
    if (column->CellKind() != TDBColumn::Kind::Text || !view_->MayEditColumn(*column))
        return;
    const TField* field = view_->ColumnField(*column);
    column_ = column;
    row_ = row;
    dirty_ = false;
    // String fields limit the text to the field's size; other types have no limit.
    editor_.SetCharacterLimit(field->DataType() == engine::FieldType::String
                                  ? std::optional<int>(field->Size())
                                  : std::nullopt);
    editor_.setText(CellText());
    Place(geometry);
    editor_.show();
    editor_.setFocus(Qt::OtherFocusReason);
    editor_.selectAll();
    if (typed) {
        // The key is re-sent after selectAll, so the first typed character replaces the cell's
        // text instead of being lost.
        QKeyEvent copy(typed->type(), typed->key(), typed->modifiers(), typed->text());
        QApplication::sendEvent(&editor_, &copy);
    }
}

void GridEditSession::Close() {
    if (!column_)
        return;
    column_ = nullptr;
    dirty_ = false;
    if (editor_.hasFocus())
        grid_.setFocus(Qt::OtherFocusReason);
    editor_.hide();
}

void GridEditSession::Write() {
    if (!column_ || !dirty_)
        return;
    TField* field = view_->ColumnField(*column_);
    const QString text = editor_.text();
    QVariant value;
    if (field->DataType() == engine::FieldType::Integer) {
        // When parsing gives no number, value stays an empty QVariant and the field is set to
        // that.
        if (const std::optional<std::int32_t> number = ParseIntegerText(text, field->FieldName()))
            value = *number;
    } else if (!text.isEmpty()) {
        value = text;
    }
    field->SetValue(value);
    dirty_ = false;
}

bool GridEditSession::TakeFocus() {
    // If the write fails, the editor stays open and takes the focus back, so the text can be
    // corrected.
    if (!Guard([this] { Write(); })) {
        editor_.setFocus(Qt::OtherFocusReason);
        return false;
    }
    Close();
    return true;
}

void GridEditSession::Leave() {
    // With CancelOnExit, leaving a new row nobody has typed into cancels the insert instead of
    // writing it.
    if (view_->OptionsData().CancelOnExit && IsUntouchedNewRow()) {
        Close();
        view_->DataController().View()->Cancel();
        return;
    }
    TakeFocus();
}

void GridEditSession::TextEdited() {
    dirty_ = true;
    if (insertTyping_ == InsertTyping::Untouched)
        insertTyping_ = InsertTyping::Typed;
    TWorkingView* data = view_->DataController().View();
    if (data && data->State() == TDataSetState::dsBrowse)
        Guard([data] { data->Edit(); });
}

bool GridEditSession::IsUntouchedNewRow() const {
    const TWorkingView* data = view_->DataController().View();
    return data && data->State() == TDataSetState::dsInsert && !data->Modified() &&
           insertTyping_ != InsertTyping::Typed;
}

void GridEditSession::FollowState() {
    const TWorkingView* data = view_->DataController().View();
    // NotInserting moves to Untouched when insert begins. Only TextEdited moves it to Typed, and
    // leaving insert state resets it.
    if (!data || data->State() != TDataSetState::dsInsert)
        insertTyping_ = InsertTyping::NotInserting;
    else if (insertTyping_ == InsertTyping::NotInserting)
        insertTyping_ = InsertTyping::Untouched;
}

void GridEditSession::ViewChanged() {
    if (!column_)
        return;
    const int row = view_->DataController().FocusedRow();
    // Dirty text is kept while the view is still editing the same row. Clean text is kept only on
    // the same row and only if it still matches the cell.
    const bool keep =
        dirty_ ? view_->IsEditing() && row == row_ : row == row_ && editor_.text() == CellText();
    if (!keep)
        Close();
}

void GridEditSession::Place(const GridGeometry& geometry) {
    if (column_)
        editor_.setGeometry(geometry.CellRect(view_->DataController().FocusedRow(), column_)
                                .adjusted(0, 0, -1, -1));
}

} // namespace trevalo
