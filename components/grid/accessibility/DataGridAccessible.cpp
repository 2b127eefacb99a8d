/*
 * Shows a TDataGrid to assistive technology as a Qt accessible table. Each child has an index from
 * CellIndex: the header row (row -1) takes indices 0 to columns-1, row r column c takes
 * (r+1)*columns+c, and the shown child widgets come after every cell. Cell interfaces are made on
 * demand, registered with QAccessible and kept in cells_ until ForgetCells drops them. Follow
 * compares a fresh Picture with told_ through CompareTables, then sends a model change event, a
 * focus event and a name event. The Tell* functions pass grid notifications here only while
 * accessibility is active.
 */
#include "components/grid/accessibility/DataGridAccessible.h"

#include "components/grid/accessibility/GridCellAccessible.h"
#include "components/grid/control/TDataGrid.h"
#include "components/grid/control/TInplaceEdit.h"
#include "components/grid/view/TDBTableView.h"

#include <limits>

namespace trevalo {

namespace {

// Told of each change, a reader would have heard the cells passed; the last of them stands for
// none of the table's cells now, and for a cell that the table may have lost.
constexpr std::pair<int, int> kPassedCell{std::numeric_limits<int>::max(), 0};

/// The grid's interface while readers listen, else null: then nothing need be told.
DataGridAccessible* Listening(TDataGrid& grid) {
    // With no assistive client active, no interface is queried or created, so notifications cost
    // nothing.
    if (!QAccessible::isActive())
        return nullptr;
    // The interface Qt returns for the grid may be of another type; then the cast yields null and
    // nothing is told.
    return dynamic_cast<DataGridAccessible*>(QAccessible::queryAccessibleInterface(&grid));
}

// Follow never passes None, since it sends no event for it. Reset, and any kind not listed, become
// a full model reset.
QAccessibleTableModelChangeEvent::ModelChangeType EventType(GridTableChange::Kind kind) {
    switch (kind) {
    case GridTableChange::Kind::DataChanged:
        return QAccessibleTableModelChangeEvent::DataChanged;
    case GridTableChange::Kind::RowsInserted:
        return QAccessibleTableModelChangeEvent::RowsInserted;
    case GridTableChange::Kind::RowsRemoved:
        return QAccessibleTableModelChangeEvent::RowsRemoved;
    case GridTableChange::Kind::None:
    case GridTableChange::Kind::Reset:
        break;
    }
    return QAccessibleTableModelChangeEvent::ModelReset;
}

} // namespace

DataGridAccessible::DataGridAccessible(TDataGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table)
    , told_(Picture()) {
    // Set only after told_ is built, so the Picture taken during construction does not make Grid()
    // call CatchUp on a half-made interface.
    made_ = true;
}

DataGridAccessible::~DataGridAccessible() {
    // Every cached cell interface is registered with QAccessible, so each is deleted through its
    // id.
    ForgetCells();
}

TDataGrid* DataGridAccessible::Grid() const {
    auto* grid = static_cast<TDataGrid*>(widget());
    // Each query first brings the grid up to date with its view, so the answers match what the
    // view now holds.
    if (made_)
        grid->CatchUp();
    return grid;
}

QAccessibleInterface* DataGridAccessible::HeaderCell(int column) const {
    return Cell(-1, column);
}

QAccessibleInterface* DataGridAccessible::Cell(int row, int column) const {
    // Row -1 is allowed because it is the header row. Any column outside the shown columns, or any
    // row past the last, yields null.
    if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount())
        return nullptr;
    // With 3 columns, row 1 and column 2 give index (1+1)*3+2 = 8.
    const int index = CellIndex(row, column);
    if (const auto known = cells_.constFind(index); known != cells_.cend())
        return QAccessible::accessibleInterface(*known);
    // QAccessible owns the registered interface; only its id is cached, and the cache is looked up
    // by child index.
    auto* cell = new GridCellAccessible(*Grid(), row, column);
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

void DataGridAccessible::ForgetCells() {
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
}

QList<QWidget*> DataGridAccessible::ShownWidgets() const {
    QList<QWidget*> shown;
    for (QWidget* child : Grid()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden widgets and separate top-level windows are not children of the table.
        if (!child->isHidden() && !child->isWindow())
            shown.append(child);
    }
    return shown;
}

int DataGridAccessible::columnCount() const {
    const TDBTableView* view = Grid()->View();
    // A grid with no view has no columns and no rows.
    return view ? static_cast<int>(view->VisibleColumns().size()) : 0;
}

int DataGridAccessible::rowCount() const {
    const TDBTableView* view = Grid()->View();
    return view ? view->DataController().RowCount() : 0;
}

int DataGridAccessible::childCount() const {
    // CellIndex(rowCount, 0) counts the header row plus every row's cells: with 2 rows and 3
    // columns it gives (2+1)*3 = 9, and the shown widgets follow.
    return CellIndex(rowCount(), 0) + static_cast<int>(ShownWidgets().size());
}

QAccessibleInterface* DataGridAccessible::child(int index) const {
    const int cells = CellIndex(rowCount(), 0);
    if (index < 0)
        return nullptr;
    if (index < cells)
        return Cell(index / columnCount() - 1, index % columnCount());
    const QList<QWidget*> widgets = ShownWidgets();
    return index - cells < widgets.size()
               ? QAccessible::queryAccessibleInterface(widgets[index - cells])
               : nullptr;
}

int DataGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (const auto* cell = dynamic_cast<const GridCellAccessible*>(child)) {
        // A cell interface of another grid, or one that is no longer valid, is not a child here.
        if (!cell->IsOf(Grid()) || !cell->isValid())
            return -1;
        return CellIndex(cell->IsHeader() ? -1 : cell->rowIndex(), cell->columnIndex());
    }
    // Any other child is found by its widget's place among the shown widgets, after all the cells.
    const int at = child ? static_cast<int>(ShownWidgets().indexOf(child->object())) : -1;
    return at < 0 ? -1 : CellIndex(rowCount(), 0) + at;
}

QAccessibleInterface* DataGridAccessible::childAt(int x, int y) const {
    // Qt passes screen coordinates, so the point is mapped into the grid first.
    const QPoint point = Grid()->mapFromGlobal(QPoint(x, y));
    // Child widgets are tried before the grid's hit test, so an editor or scroll bar lying over a
    // cell is returned instead of the cell.
    for (QWidget* widget : ShownWidgets()) {
        if (widget->geometry().contains(point))
            return QAccessible::queryAccessibleInterface(widget);
    }
    const TDBTableView* view = Grid()->View();
    const GridGeometry::Hit hit = Grid()->Geometry().HitTest(point);
    // indexOf gives -1 for a hit column that is not shown, and Cell then returns null.
    const int column = view ? static_cast<int>(view->VisibleColumns().indexOf(hit.Column)) : -1;
    switch (hit.Where) {
    case GridGeometry::Area::Header:
    case GridGeometry::Area::HeaderEdge:
    case GridGeometry::Area::FilterButton:
        return HeaderCell(column);
    case GridGeometry::Area::Cell:
    case GridGeometry::Area::Rows:
        return Cell(hit.Row,
                    hit.Row >= 0 && view->DataController().IsGroupRow(hit.Row) ? 0 : column);
    default:
        return nullptr;
    }
}

QAccessibleInterface* DataGridAccessible::focusChild() const {
    // While the in-place editor holds the focus, it is the focused child instead of a cell.
    // const_cast is used because queryAccessibleInterface takes a non-const object.
    if (const TInplaceEdit* editor = Grid()->Editor(); editor && editor->hasFocus())
        return QAccessible::queryAccessibleInterface(const_cast<TInplaceEdit*>(editor));
    if (!Grid()->hasFocus())
        return nullptr;
    const auto [row, column] = FocusedCell();
    return row < 0 ? nullptr : Cell(row, column);
}

void* DataGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* DataGridAccessible::cellAt(int row, int column) const {
    // Row -1 would be the header row, which is not a table cell.
    return row < 0 ? nullptr : Cell(row, column);
}

int DataGridAccessible::selectedCellCount() const {
    // The selection is always the whole focused row, so with one focused row and 4 columns this
    // gives 4.
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> DataGridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column)
            cells.append(Cell(row, column));
    }
    return cells;
}

QString DataGridAccessible::columnDescription(int column) const {
    const QAccessibleInterface* header = HeaderCell(column);
    return header ? header->text(QAccessible::Name) : QString();
}

int DataGridAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

QList<int> DataGridAccessible::selectedRows() const {
    const TDBTableView* view = Grid()->View();
    const int row = view ? view->DataController().FocusedRow() : -1;
    // At most one row is selected: the focused one, or none when no row is focused or there is no
    // view.
    return row < 0 ? QList<int>{} : QList<int>{row};
}

bool DataGridAccessible::isRowSelected(int row) const {
    return row >= 0 && selectedRows().contains(row);
}

void DataGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // Cells stand at places; after a change the places hold other cells.
    ForgetCells();
}

// Records the header names, every cell's text and the focused cell. Follow compares two of these
// pictures to find what changed.
GridTablePicture DataGridAccessible::Picture() const {
    GridTablePicture picture;
    const TDBTableView* view = Grid()->View();
    if (!view)
        return picture;
    const int columns = columnCount();
    for (int column = 0; column < columns; ++column)
        picture.Headers.append(GridCellAccessible(*Grid(), -1, column).text(QAccessible::Name));
    for (int row = 0; row < rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts.append(GridCellAccessible(*Grid(), row, column).text(QAccessible::Name));
        picture.Rows.append(texts);
    }
    std::tie(picture.FocusedRow, picture.FocusedColumn) = FocusedCell();
    return picture;
}

std::pair<int, int> DataGridAccessible::FocusedCell() const {
    const TDBTableView* view = Grid()->View();
    if (!view)
        return {-1, -1};
    const TDBDataController& data = view->DataController();
    const int row = data.FocusedRow();
    if (row >= 0 && data.IsGroupRow(row))
        return {row, 0};
    // indexOf gives -1 when the focused column is not among the shown columns.
    return {row, static_cast<int>(view->VisibleColumns().indexOf(view->FocusedColumn()))};
}

void DataGridAccessible::Follow() {
    // before receives the table as last told, and told_ becomes the table as it is now.
    const GridTablePicture before = std::exchange(told_, Picture());
    const GridTableChange change = CompareTables(before, told_);
    if (change.What != GridTableChange::Kind::None) {
        // Cached cells are dropped before the event, because their child indices now point to
        // other places.
        ForgetCells();
        QAccessibleTableModelChangeEvent event(Grid(), EventType(change.What));
        event.setFirstRow(change.First);
        event.setLastRow(change.Last);
        // A change that names rows covers every column of those rows.
        if (change.First >= 0) {
            event.setFirstColumn(0);
            event.setLastColumn(columnCount() - 1);
        }
        QAccessible::updateAccessibility(&event);
    }
    // Inserted, removed or re-sorted rows put another cell at the focused place; when the last
    // row has left, the table itself has the focus.
    bool cellLeft = focusTold_ == kPassedCell;
    if (change.What != GridTableChange::Kind::None &&
        change.What != GridTableChange::Kind::DataChanged) {
        // The focus is told again when a passed cell stands as last told, or when any real cell
        // (row 0 or more) had been told. Clearing focusTold_ stops Tell from skipping the same
        // coordinates.
        cellLeft = cellLeft || (focusTold_ && focusTold_->first >= 0);
        focusTold_.reset();
    }
    Tell(cellLeft);
    const auto [row, column] = FocusedCell();
    // Reports an edit to the focused cell's text. If row 2 was not in the old picture, value()
    // yields an empty string, so any non-empty new text counts as a change.
    if (change.What == GridTableChange::Kind::DataChanged && row >= 0 && column >= 0 &&
        before.Rows.value(row).value(column) != told_.Rows[row][column]) {
        QAccessibleEvent event(Grid(), QAccessible::NameChanged);
        event.setChild(CellIndex(row, column));
        QAccessible::updateAccessibility(&event);
    }
}

void DataGridAccessible::FocusEntered() {
    // Forgetting the last told cell makes the next Tell report the focused cell, even if it did
    // not move.
    focusTold_.reset();
}

void DataGridAccessible::FocusPassed() {
    // The marker row is the largest int, so it never equals a real cell, and the next Tell always
    // sends an event.
    if (Grid()->hasFocus())
        focusTold_ = kPassedCell;
}

void DataGridAccessible::TellFocus() {
    Tell(false);
}

void DataGridAccessible::Tell(bool tableWithoutCell) {
    const auto cell = FocusedCell();
    const auto [row, column] = cell;
    const bool onCell = row >= 0 && column >= 0;
    // Nothing is sent when the grid lacks focus, when no cell is focused and the table itself is
    // not to be told, or when this exact cell was already told.
    if (!Grid()->hasFocus() || (!onCell && !tableWithoutCell) || focusTold_ == cell)
        return;
    focusTold_ = cell;
    QAccessibleEvent event(Grid(), QAccessible::Focus);
    // An event with no child stands for the table itself.
    if (onCell)
        event.setChild(CellIndex(row, column));
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* DataGridAccessibleFactory(const QString& key, QObject* object) {
    auto* grid = qobject_cast<TDataGrid*>(object);
    // Any object that is not a TDataGrid, or any other key, gets null, so Qt can try other
    // factories.
    if (!grid || key != QLatin1String(TDataGrid::staticMetaObject.className()))
        return nullptr;
    return new DataGridAccessible(grid);
}

void TellGridChanged(TDataGrid& grid) {
    // Grid notifications are passed on only while a reader listens and the grid's interface is a
    // DataGridAccessible.
    if (DataGridAccessible* table = Listening(grid))
        table->Follow();
}

void TellGridFocusPassed(TDataGrid& grid) {
    if (DataGridAccessible* table = Listening(grid))
        table->FocusPassed();
}

void TellGridFocused(TDataGrid& grid) {
    DataGridAccessible* table = Listening(grid);
    if (!table)
        return;
    // The told cell is cleared now, so the queued TellFocus sends an event even for an unchanged
    // cell.
    table->FocusEntered();
    // After the focus event of the grid itself, which Qt sends once the grid has the focus.
    QMetaObject::invokeMethod(
        &grid,
        [&grid] {
            // Listening is checked again because accessibility may have been turned off before the
            // queued call runs. The grid is the call's context, so the call is dropped if the grid
            // is destroyed.
            if (DataGridAccessible* later = Listening(grid))
                later->TellFocus();
        },
        Qt::QueuedConnection);
}

} // namespace trevalo
