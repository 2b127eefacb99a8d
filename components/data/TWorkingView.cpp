/*
 * Opens a working view from the packet that a named provider hands over, binds its fields to the
 * packet's columns, and then walks, edits and filters the records through the engine's cursor. Two
 * positions are kept apart: position_ is the record the view shows, while the engine's cursor
 * moves elsewhere to insert, to test a bookmark or to step, and ReturnCursor brings it back. Each
 * move and each filter change first settles a pending edit. Values are typed into copy_ and reach
 * the engine only on Post; FinishEdit then re-positions on whatever record the cursor stands on.
 * Every change reaches the data sources through the relay.
 */
#include "components/data/TWorkingView.h"

#include "components/data/ColumnReader.h"
#include "components/data/DataErrors.h"
#include "components/data/IntegerText.h"
#include "components/data/TDataSource.h"
#include "components/data/TTableProvider.h"
#include "platform/Utf8Text.h"

#include <QScopeGuard>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace trevalo {

namespace {

// Climbs to the topmost parent, so that the provider is looked up among all the objects under that
// root and not only among the view's siblings.
QObject* RootOf(QObject* object) {
    while (object->parent())
        object = object->parent();
    return object;
}

const std::uint8_t* Bytes(const QByteArray& data) {
    return reinterpret_cast<const std::uint8_t*>(data.constData());
}

} // namespace

TWorkingView::~TWorkingView() {
    Close();
}

void TWorkingView::SetActive(bool active) {
    // While a layout is read, the last value written wins, and Loaded acts on it once.
    if (Loading()) {
        activeNoted_ = active;
        return;
    }
    if (active)
        Open();
    else
        Close();
}

void TWorkingView::Loaded() {
    if (activeNoted_)
        Open();
}

// ---- opening -------------------------------------------------------------------------------

void TWorkingView::Open() {
    // Opening an open view does nothing, and its packet is not fetched again.
    if (IsOpen())
        return;
    // A view that failed half-way open holds nothing a later Open could build on. It counts as
    // open only at the end, so this clean-up tells no control and cannot throw.
    auto closeOnFailure = qScopeGuard([this] { Close(); });
    // The packet is fetched before any engine object is made, so a missing provider leaves nothing
    // for the guard to free.
    const QByteArray packet = FetchPacket();
    base_ = EngineLibrary::Instance().CreateRecordBase();
    // The base reports its own status: Check asks the cursor, which does not exist yet.
    CheckStatus(*base_, base_->Open(Bytes(packet), static_cast<std::uint32_t>(packet.size())));
    cursor_ = EngineLibrary::Instance().CreateRecordCursor();
    Check(cursor_->Attach(base_.get()));
    Check(cursor_->GetBufferSize(&bufferSize_));
    Check(cursor_->GetBookmarkSize(&bookmarkSize_));
    std::uint8_t readOnly = 0;
    Check(cursor_->GetReadOnly(&readOnly));
    readOnly_ = readOnly != 0;
    // current_ takes the engine's buffer size before any read writes into it.
    current_.assign(bufferSize_, 0);
    BindFields();
    // A filter switched on while the view was closed goes in before the first read, so the first
    // record shown is one that the filter lets through.
    if (filtered_)
        InstallFilter(filter_);
    ReadFirst();
    // Only now does the view count as open: a throw above leaves state_ inactive, and Close still
    // frees base_ because it finds it set.
    state_ = TDataSetState::dsBrowse;
    closeOnFailure.dismiss();
    NotifyDataSet();
}

QByteArray TWorkingView::FetchPacket() {
    auto* provider =
        providerName_.isEmpty()
            ? nullptr
            : qobject_cast<TTableProvider*>(RootOf(this)->findChild<QObject*>(providerName_));
    if (!provider)
        DatabaseError(QStringLiteral("Missing data provider or data packet"));
    // A provider that reads from this very view would have it fetch from itself.
    if (provider->DataSet() == this)
        DatabaseError(QStringLiteral("Circular provider references not allowed"));
    const QByteArray packet = provider->GetRecords();
    if (packet.isEmpty())
        DatabaseError(QStringLiteral("Missing data provider or data packet"));
    // The packet's own fault, not the view's: the message stands without the view's name.
    if (packet.size() < qsizetype{engine::kPacketHeaderSize})
        throw EDatabaseError(QStringLiteral("Invalid data packet"));
    return packet;
}

// Reads the columns twice: into columns, for the read-only flag needed below, and into columns_,
// which keeps the name, type and width for the filter compiler and for reading values.
void TWorkingView::BindFields() {
    std::uint32_t count = 0;
    CheckStatus(*base_, base_->GetColumnCount(&count));
    QList<engine::ColumnDesc> columns;
    columns_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        engine::ColumnDesc column{};
        CheckStatus(*base_, base_->GetColumn(i, &column));
        columns.append(column);
        columns_.append({QString::fromUtf8(column.name), column.type, column.width});
    }

    // A view with no declared fields gets one field per column, in the packet's order; declared
    // fields are only checked.
    if (Fields().isEmpty()) {
        for (const engine::ColumnDesc& column : std::as_const(columns)) {
            auto* field = new TField(this, column.type);
            field->SetFieldName(QString::fromUtf8(column.name));
            field->SetSize(static_cast<int>(column.width));
        }
    }
    // Each field must name a column of the same type. Its number is the column's index plus one,
    // so that 0 can mean unbound: the third column gives FieldNo 3.
    for (TField* field : Fields()) {
        const auto found =
            std::find_if(columns_.cbegin(), columns_.cend(), [field](const ExprField& column) {
                return SameFieldName(column.Name, field->FieldName());
            });
        if (found == columns_.cend())
            DatabaseError(QStringLiteral("Field '%1' not found").arg(field->FieldName()));
        if (found->Type != field->DataType())
            DatabaseError(QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                              .arg(field->FieldName(), TField::TypeName(field->DataType()),
                                   TField::TypeName(found->Type)));
        const auto index = std::distance(columns_.cbegin(), found);
        field->SetFieldNo(static_cast<std::uint32_t>(index + 1));
        field->SetSize(static_cast<int>(found->Size));
        // A read-only column makes its field read-only, but a writable column never clears a flag
        // the field already had.
        if (columns[index].readOnly)
            field->SetReadOnly(true);
    }
}

void TWorkingView::Close() {
    // A half-opened view is not open but may still hold a base, and the failure guard in Open
    // relies on Close to free it.
    if (!IsOpen() && !base_)
        return;
    const bool wasOpen = IsOpen();
    state_ = TDataSetState::dsInactive;
    cursor_.reset();
    base_.reset();
    filterHandle_.reset();
    installedFilter_.clear();
    modified_ = false;
    position_ = {};
    current_.clear();
    copy_.clear();
    insertBefore_.clear();
    // The fields stay but are unbound, and a reopen binds them again against the new packet's
    // columns.
    for (TField* field : Fields())
        field->SetFieldNo(0);
    if (wasOpen)
        NotifyDataSet();
}

// ---- moving --------------------------------------------------------------------------------

void TWorkingView::First() {
    CheckOpen();
    // A pending edit is posted or dropped before the view moves, as in every move below.
    Settle();
    ReadFirst();
    NotifyDataSet();
}

void TWorkingView::Next() {
    // This covers the empty view, where MoveBy returns at once without touching the flags.
    if (MoveBy(1) == 0)
        position_.Eof = true;
}

int TWorkingView::MoveBy(int distance) {
    CheckOpen();
    Settle();
    // An empty view or a zero distance moves nothing and leaves the flags as they are.
    if (!HasCurrent() || distance == 0)
        return 0;
    // The engine steps one record at a time, so the count stops at whichever end comes first. For
    // example, MoveBy(5) with two records after the current one reads both, meets Eof on the third
    // step and answers 2.
    const int step = distance > 0 ? 1 : -1;
    int moved = 0;
    // An earlier look may have left the cursor elsewhere, and the walk must start from the record
    // shown.
    ReturnCursor();
    while (moved != distance) {
        const engine::Status status = cursor_->MoveBy(step);
        // At an end the cursor has gone past the last record read, so it is brought back onto the
        // record that is now current.
        if (status == engine::kEof || status == engine::kBof) {
            (step > 0 ? position_.Eof : position_.Bof) = true;
            ReturnCursor();
            break;
        }
        Check(status);
        ReadCurrent();
        moved += step;
    }
    if (moved != 0) {
        (step > 0 ? position_.Bof : position_.Eof) = false;
        NotifyScroll(moved);
    }
    return moved;
}

void TWorkingView::ReadFirst() {
    // From before the first record, one step forward. Bof is set even when a record is found,
    // because the view then stands at its first record.
    Check(cursor_->MoveToBof());
    const engine::Status status = cursor_->MoveBy(1);
    position_.Bof = true;
    if (status != engine::kEof)
        Check(status);
    // An empty view, or one whose filter lets nothing through, ends with no bookmark and both
    // flags set.
    if (status == engine::kEof || !ReadCurrent()) {
        position_.Bookmark.clear();
        position_.Eof = true;
    }
}

bool TWorkingView::ReadCurrent() {
    // The bookmark is read into a scratch array and stored only on success, so a failed read
    // leaves position_ as it was.
    QByteArray bookmark(static_cast<qsizetype>(bookmarkSize_), '\0');
    const engine::Status status = cursor_->GetCurrentRecord(
        current_.data(), reinterpret_cast<std::uint8_t*>(bookmark.data()));
    // Finding no current record is an answer, not an error: the callers then look at the next and
    // the previous record.
    if (status == engine::kNoCurrentRecord)
        return false;
    Check(status);
    position_.Bookmark = bookmark;
    position_.Eof = false;
    return true;
}

// Tries the cursor's own record, then the next, then the previous. For example, when the cursor
// has no record and the step forward gives Eof, the step back lands on the record before.
void TWorkingView::Reposition() {
    position_.Bof = false;
    if (ReadCurrent())
        return;
    engine::Status status = cursor_->MoveBy(1);
    if (status == engine::kOk && ReadCurrent())
        return;
    if (status != engine::kEof)
        Check(status);
    status = cursor_->MoveBy(-1);
    if (status == engine::kOk && ReadCurrent())
        return;
    if (status != engine::kBof)
        Check(status);
    // Nothing is visible either way, so the view is empty, with both flags set.
    position_ = {QByteArray(), true, true};
}

void TWorkingView::MoveCursorTo(const QByteArray& bookmark) {
    // An empty bookmark, such as insertBefore_ on an empty view, puts the cursor before the first
    // record.
    Check(bookmark.isEmpty() ? cursor_->MoveToBof() : cursor_->MoveToBookmark(Bytes(bookmark)));
}

bool TWorkingView::ReadAt(const QByteArray& bookmark) {
    // A bookmark of another size, including an empty one, fails without reaching the engine.
    if (bookmark.size() == static_cast<qsizetype>(bookmarkSize_) &&
        cursor_->MoveToBookmark(Bytes(bookmark)) == engine::kOk && ReadCurrent())
        return true;
    ReturnCursor();
    return false;
}

void TWorkingView::ReturnCursor() {
    // On an empty view there is no record to return to, and the cursor stays where it is.
    if (HasCurrent())
        MoveCursorTo(position_.Bookmark);
}

QByteArray TWorkingView::GetBookmark() const {
    return position_.Bookmark;
}

void TWorkingView::GotoBookmark(const QByteArray& bookmark) {
    CheckOpen();
    Settle();
    if (!ReadAt(bookmark))
        DatabaseError(QStringLiteral("Record not found"));
    // The read cleared Eof; Bof is cleared here, and the controls hear a scroll of 0, because a
    // jump has no distance.
    position_.Bof = false;
    NotifyScroll(0);
}

bool TWorkingView::BookmarkValid(const QByteArray& bookmark) {
    if (!IsOpen() || bookmark.size() != static_cast<qsizetype>(bookmarkSize_))
        return false;
    // This only tests: the cursor goes back, and the current record stays current.
    const bool valid = cursor_->MoveToBookmark(Bytes(bookmark)) == engine::kOk;
    ReturnCursor();
    return valid;
}

TCursorPosition TWorkingView::SavePosition() const {
    return position_;
}

void TWorkingView::RestorePosition(const TCursorPosition& position) {
    CheckOpen();
    // When the record is gone or filtered away, the view and its flags stay where they were.
    if (!ReadAt(position.Bookmark))
        return;
    position_.Bof = position.Bof;
    position_.Eof = position.Eof;
}

// ---- editing -------------------------------------------------------------------------------

void TWorkingView::Edit() {
    CheckOpen();
    if (IsEditing())
        return;
    // Editing an empty view begins an insert instead.
    if (!HasCurrent()) {
        Insert();
        return;
    }
    CheckCanModify();
    // The copy starts as the current record's values, so fields left unchanged post as they were.
    BeginEdit(TDataSetState::dsEdit, current_);
}

void TWorkingView::Insert() {
    CheckOpen();
    Settle();
    CheckCanModify();
    // The engine fills in the new record's initial values in a buffer of the engine's size.
    Buffer fresh(bufferSize_, 0);
    Check(cursor_->InitRecord(fresh.data()));
    // The new record is stored in front of the one shown; on an empty view the bookmark is empty,
    // so it goes in at the start.
    insertBefore_ = position_.Bookmark;
    BeginEdit(TDataSetState::dsInsert, std::move(fresh));
}

void TWorkingView::BeginEdit(TDataSetState state, Buffer copy) {
    copy_ = std::move(copy);
    modified_ = false;
    state_ = state;
    NotifyState();
}

void TWorkingView::Post() {
    CheckOpen();
    if (!IsEditing())
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (state_ == TDataSetState::dsInsert) {
        // The cursor is moved first because it may stand elsewhere; after the store, FinishEdit
        // re-positions on the record it then stands on.
        MoveCursorTo(insertBefore_);
        Check(cursor_->InsertRecord(copy_.data()));
    } else {
        MoveCursorTo(position_.Bookmark);
        Check(cursor_->ModifyRecord(copy_.data()));
    }
    FinishEdit();
}

void TWorkingView::Cancel() {
    if (!IsEditing())
        return;
    // Nothing is stored: the cursor goes back to where the edit began, so Reposition lands on that
    // record again.
    MoveCursorTo(state_ == TDataSetState::dsInsert ? insertBefore_ : position_.Bookmark);
    FinishEdit();
}

void TWorkingView::FinishEdit() {
    // A deletion also ends here, from browsing, so the state is reported only when an edit or an
    // insert ended, while the data change is reported every time.
    const bool wasEditing = IsEditing();
    state_ = TDataSetState::dsBrowse;
    copy_.clear();
    modified_ = false;
    insertBefore_.clear();
    Reposition();
    if (wasEditing)
        NotifyState();
    NotifyDataSet();
}

void TWorkingView::Delete() {
    CheckOpen();
    // Deleting an insert that was never posted just drops it.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (!HasCurrent())
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckCanModify();
    MoveCursorTo(position_.Bookmark);
    Check(cursor_->DeleteRecord());
    FinishEdit();
}

void TWorkingView::Settle() {
    if (!IsEditing())
        return;
    // An edit untouched since it began is dropped rather than posted, so moving never writes an
    // unchanged record.
    if (modified_)
        Post();
    else
        Cancel();
}

void TWorkingView::CheckOpen() const {
    if (!IsOpen())
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TWorkingView::CheckCanModify() const {
    if (readOnly_)
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// ---- field values --------------------------------------------------------------------------

QVariant TWorkingView::GetFieldValue(const TField& field) const {
    // A closed view, an unbound field or an empty view gives a null QVariant.
    if (!IsOpen() || field.FieldNo() == 0)
        return {};
    // While editing, the values as typed are read, not the stored ones.
    const Buffer* buffer = IsEditing() ? &copy_ : HasCurrent() ? &current_ : nullptr;
    if (!buffer)
        return {};
    // FieldNo counts from 1, so FieldNo 3 reads columns_[2].
    const ExprField& column = columns_[static_cast<qsizetype>(field.FieldNo() - 1)];
    // Read for every cell of every reload: no heap for the widths the tables have.
    QVarLengthArray<char, 1024> value(static_cast<qsizetype>(
        std::max<std::size_t>(sizeof(double), std::size_t{column.Size} * 4 + 1)));
    // Zero-filled, so whatever the engine leaves unwritten reads as zero. For example, a String of
    // width 10 gets 41 bytes, and no buffer is ever smaller than a double.
    std::fill(value.begin(), value.end(), '\0');
    std::uint8_t blank = 0;
    Check(cursor_->GetField(buffer->data(), field.FieldNo(), value.data(), &blank));
    if (blank)
        return {};
    switch (column.Type) {
    case engine::FieldType::String:
        return TextFromUtf8(value.data());
    case engine::FieldType::Boolean:
        return value[0] != 0;
    case engine::FieldType::Float: {
        double number = 0;
        std::memcpy(&number, value.data(), sizeof number);
        return number;
    }
    case engine::FieldType::Integer:
        break;
    }
    std::int32_t number = 0;
    std::memcpy(&number, value.data(), sizeof number);
    return number;
}

RecordColumns TWorkingView::ReadColumns(const QList<const TField*>& fields,
                                        RecordColumns reuse) const {
    CheckOpen();
    // The reader collects one column per field plus the bookmarks, reading into reuse's memory.
    ColumnReader reader(bookmarkSize_, std::move(reuse));
    for (const TField* field : fields) {
        // Skipped fields still take a column, so the result's columns line up one for one with
        // fields.
        if (!field || field->FieldNo() == 0 || field->DataSet() != this) {
            reader.AddBlank();
            continue;
        }
        const ExprField& column = columns_[static_cast<qsizetype>(field->FieldNo() - 1)];
        if (column.Type == engine::FieldType::Float)
            DatabaseError(
                QStringLiteral("Field '%1' is a Float field, which is not read by columns")
                    .arg(field->FieldName()));
        reader.AddField(field->FieldNo(), column.Type, column.Size);
    }
    // One call reads every record that the engine's filter lets through.
    Check(reader.Read(*cursor_));
    return reader.Take();
}

RecordColumns TWorkingView::ReadAllColumns(const QList<const TField*>& fields) {
    CheckOpen();
    // Without a filter, everything stored is already visible.
    if (!filterHandle_)
        return ReadColumns(fields);
    // The engine reads what its filter lets through, so the filter steps out for the read. The
    // cursor stays where it stood, and so does every record the filter lets through.
    const QString filter = installedFilter_;
    // installedFilter_ was copied first because dropping clears it; the same text is compiled
    // again after the read.
    DropFilter();
    RecordColumns columns;
    try {
        columns = ReadColumns(fields);
    } catch (...) {
        InstallFilter(filter);
        throw;
    }
    InstallFilter(filter);
    return columns;
}

void TWorkingView::SetFieldValue(TField& field, const QVariant& value) {
    if (!IsEditing())
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // This and the value's own faults are the field's, not the view's: they name the field
    // and stand without the view's name.
    if (field.ReadOnly())
        throw EDatabaseError(
            QStringLiteral("Field '%1' cannot be modified").arg(field.FieldName()));
    // Builds the error for the caller to throw, showing the value as it was given.
    const auto invalid = [&](const char* kind) {
        return EDatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                                  .arg(value.toString(), QLatin1String(kind), field.FieldName()));
    };
    engine::Status status = engine::kOk;
    // A null value blanks the field, whatever its type.
    if (value.isNull()) {
        status = cursor_->PutField(copy_.data(), field.FieldNo(), nullptr);
    } else if (field.DataType() == engine::FieldType::Integer) {
        // Numbers too are read as their text, so that every value meets the one rule.
        const std::optional<std::int32_t> number =
            ParseIntegerText(value.toString(), field.FieldName());
        // An empty optional from ParseIntegerText is written as a blank, as a null value would be.
        status = cursor_->PutField(copy_.data(), field.FieldNo(), number ? &*number : nullptr);
    } else if (field.DataType() == engine::FieldType::Boolean) {
        const QString text = value.toString();
        // Only text is held to True or False, case aside; any other type goes by toBool, so the
        // integer 2 writes true while the text "yes" fails.
        const bool isText = value.typeId() == QMetaType::QString;
        if (isText && text.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0 &&
            text.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
            throw invalid("boolean");
        const std::uint8_t flag =
            isText ? text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 : value.toBool();
        status = cursor_->PutField(copy_.data(), field.FieldNo(), &flag);
    } else {
        const QString text = value.toString();
        // Half a surrogate pair would be written as another character.
        if (!text.isValidUtf16())
            throw invalid("string");
        // Strings are stored as UTF-8; the temporary byte array lives until PutField returns.
        status = cursor_->PutField(copy_.data(), field.FieldNo(), text.toUtf8().constData());
    }
    Check(status);
    // Only a successful write marks the copy modified, so a rejected value alone never makes
    // Settle post.
    modified_ = true;
    NotifyRecord(&field);
}

// ---- filtering -----------------------------------------------------------------------------

void TWorkingView::SetFilter(const QString& text) {
    // While the view is closed or unfiltered, the text is only kept, and it is compiled when the
    // filter is next installed.
    if (!IsOpen() || !filtered_) {
        filter_ = text;
        return;
    }
    Settle();
    // An unchanged text is not compiled again, yet the view still goes back to its first record.
    if (text != installedFilter_)
        InstallFilter(text);
    filter_ = text;
    ReadFirst();
    NotifyDataSet();
}

void TWorkingView::SetFiltered(bool filtered) {
    if (!IsOpen()) {
        filtered_ = filtered;
        return;
    }
    Settle();
    // filtered_ is set only after the install or the drop succeeds, so a bad filter text leaves it
    // as it was.
    if (filtered != filtered_) {
        if (filtered)
            InstallFilter(filter_);
        else
            DropFilter();
        filtered_ = filtered;
    }
    ReadFirst();
    NotifyDataSet();
}

void TWorkingView::InstallFilter(const QString& text) {
    // An empty text means no filter, so the filter is dropped rather than compiled.
    if (text.isEmpty()) {
        DropFilter();
        return;
    }
    // The new filter goes in before the old one comes out, so that a failure keeps the old.
    const QByteArray compiled = CompileFilter(text, columns_);
    std::uint32_t handle = 0;
    Check(
        cursor_->AddFilter(Bytes(compiled), static_cast<std::uint32_t>(compiled.size()), &handle));
    try {
        // If dropping the old filter fails, the new one is dropped too, so the engine keeps only
        // the filter that filterHandle_ names.
        DropFilter();
    } catch (...) {
        cursor_->DropFilter(handle);
        throw;
    }
    filterHandle_ = handle;
    installedFilter_ = text;
}

void TWorkingView::DropFilter() {
    // If Check throws, filterHandle_ still names the filter the engine kept.
    if (filterHandle_)
        Check(cursor_->DropFilter(*filterHandle_));
    filterHandle_.reset();
    installedFilter_.clear();
}

void TWorkingView::Check(engine::Status status) const {
    CheckStatus(*cursor_, status);
}

// ---- notifications -------------------------------------------------------------------------

void TWorkingView::DisableControls() {
    relay_.Hold();
}

void TWorkingView::EnableControls() {
    relay_.Release();
}

// These four calls are how the view tells its sources, and each one goes through the relay, so
// holding covers them all.
void TWorkingView::NotifyState() {
    relay_.StateChanged();
}

void TWorkingView::NotifyDataSet() {
    relay_.DataSetChanged();
}

void TWorkingView::NotifyRecord(const TField* field) {
    relay_.RecordChanged(field);
}

void TWorkingView::NotifyScroll(int distance) {
    relay_.Scrolled(distance);
}

} // namespace trevalo
