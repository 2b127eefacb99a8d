/// \file
/// A fight's rows written into the main window's working views, shared by what puts a whole
/// fight in and what puts in only a step's change: each row's fields, rows inserted in their
/// order, and the grids held while the rows change.
#pragma once

#include "components/data/TWorkingView.h"
#include "tracker/fight/Fight.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

namespace trevalo {

class TDataSource;

/// Writes into \p view's record being edited or inserted the fields of \p row that \p fields
/// marks, bit I for the I-th of RowFields<Row>::Members; a blank field as blank.
template <class Row> void PutFields(TWorkingView& view, const Row& row, std::uint32_t fields = ~0U);

/// Inserts \p rows in their order in front of \p view's current record, which stays current, or
/// into the empty \p view.
template <class Row> void InsertRows(TWorkingView& view, std::span<const Row> rows);

/// Runs \p change with the controls of \p sources told nothing (a null one is left alone): told
/// of every record, a grid would read and sort its table again at each. Then each reads its
/// table once, whether \p change succeeded or not.
void WithGridsHeld(std::initializer_list<TDataSource*> sources,
                   const std::function<void()>& change);

} // namespace trevalo
