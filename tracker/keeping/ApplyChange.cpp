#include "tracker/keeping/ApplyChange.h"

#include "components/data/TDataSource.h"
#include "components/forms/TForm.h"
#include "components/grid/control/TDataGrid.h"
#include "components/grid/view/TDBTableView.h"
#include "tracker/fight/FightChange.h"
#include "tracker/keeping/FightParts.h"
#include "tracker/keeping/FightViews.h"

#include <algorithm>
#include <utility>

namespace trevalo {

namespace {

QByteArray BookmarkAt(const RecordColumns& all, std::size_t record) {
    const std::string_view bookmark = all.Bookmark(static_cast<int>(record));
    return QByteArray(bookmark.data(), static_cast<qsizetype>(bookmark.size()));
}

/// The index in \p view's order of \p bookmark's record, which is stored, filtered out or not.
std::size_t IndexOf(TWorkingView& view, const QByteArray& bookmark) {
    const RecordColumns all = view.ReadAllColumns({});
    const std::string_view wanted(bookmark.constData(), static_cast<std::size_t>(bookmark.size()));
    int record = 0;
    while (record < all.Count && all.Bookmark(record) != wanted)
        ++record;
    return static_cast<std::size_t>(record);
}

/// Makes \p bookmark's record current if the filter shows it; answers whether it did.
bool MakeCurrent(TWorkingView& view, const QByteArray& bookmark) {
    if (bookmark.isEmpty())
        return false;
    view.RestorePosition({bookmark});
    return view.GetBookmark() == bookmark;
}

/// Makes the record at \p index of \p view's order current, or the nearest one shown: the next,
/// else the one before. \p there is the record at \p index, or the last one when \p index is
/// past the end: while the filter shows it, the records need no reading. Tells no control.
void MakeCurrentNear(TWorkingView& view, std::size_t index, const QByteArray& there) {
    if (MakeCurrent(view, there))
        return;
    const RecordColumns all = view.ReadAllColumns({});
    const RecordColumns shown = view.ReadColumns({});
    // The records shown are some of all the records, in the same order.
    std::string_view chosen;
    int next = 0;
    for (int record = 0; record < all.Count && next < shown.Count; ++record) {
        if (all.Bookmark(record) != shown.Bookmark(next))
            continue;
        chosen = shown.Bookmark(next++);
        if (static_cast<std::size_t>(record) >= index)
            break;
    }
    if (!chosen.empty())
        view.RestorePosition({QByteArray(chosen.data(), static_cast<qsizetype>(chosen.size()))});
}

/// The first row that a change of a table touched: its index in the table's order, and the
/// record there once the change is written, or the last record when none is there.
struct Touched {
    std::size_t Index = 0;
    QByteArray There;
};

/// Writes into \p view, which shows every record, the cells of \p rows that \p back holds,
/// each row's in one post.
template <class Row>
Touched WriteCells(TWorkingView& view, const std::vector<Row>& rows,
                   const ChangedCells<Row>& back) {
    // Each row once, with the fields written in it.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> touched;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                for (const auto& cell : std::get<I>(back))
                    touched.emplace_back(cell.Row, 1U << I);
            }(),
            ...);
    }
    (std::make_index_sequence<std::tuple_size_v<ChangedCells<Row>>>());
    std::ranges::sort(touched);
    const RecordColumns all = view.ReadAllColumns({});
    std::optional<std::uint32_t> at;
    for (std::size_t cell = 0; cell < touched.size();) {
        const std::uint32_t row = touched[cell].first;
        std::uint32_t fields = 0;
        for (; cell < touched.size() && touched[cell].first == row; ++cell)
            fields |= touched[cell].second;
        // From one row to the next by steps, which cost what lies between them, and no search.
        if (at)
            view.MoveBy(static_cast<int>(row - *at));
        else
            view.GotoBookmark(BookmarkAt(all, row));
        at = row;
        view.Edit();
        PutFields(view, rows[row], fields);
        view.Post();
    }
    return {touched.front().first, BookmarkAt(all, touched.front().first)};
}

/// Puts into \p view, which shows every record, the rows of \p rows that \p back holds in place
/// of the rows there.
template <class Row>
Touched WriteRun(TWorkingView& view, const std::vector<Row>& rows, const ReplacedRows<Row>& back) {
    const RecordColumns all = view.ReadAllColumns({});
    const auto count = static_cast<std::size_t>(all.Count);
    const std::size_t first = back.First;
    const std::size_t removed = back.Rows.size();
    const std::size_t added = back.Count;
    if (removed > 0) {
        view.GotoBookmark(BookmarkAt(all, first));
        for (std::size_t row = 0; row < removed; ++row)
            view.Delete();
    }
    // Each way ends on the record at the run's first index, else on the last record.
    if (added == 0)
        return {first, view.GetBookmark()};
    const std::span<const Row> run(rows.data() + first, added);
    if (first + removed < count) {
        // In front of the record that follows the run, which stays current.
        view.GotoBookmark(BookmarkAt(all, first + removed));
        InsertRows(view, run);
        view.MoveBy(-static_cast<int>(added));
        return {first, view.GetBookmark()};
    }
    if (first == 0) {
        InsertRows(view, run);
    } else {
        // Nothing follows the run, and a new record goes in front of another: the record before
        // the run goes in front of itself with the run, and then goes.
        view.GotoBookmark(BookmarkAt(all, first - 1));
        InsertRows(view, std::span<const Row>(rows.data() + first - 1, added + 1));
        view.Delete();
    }
    // From the run's last row.
    view.MoveBy(1 - static_cast<int>(added));
    return {first, view.GetBookmark()};
}

/// Writes \p back's change of a table into \p view, which shows every record; none when it
/// leaves the table alone.
template <class Row>
std::optional<Touched> WriteTable(TWorkingView& view, const std::vector<Row>& rows,
                                  const TableChange<Row>& back) {
    if (!FirstTouched(back))
        return std::nullopt;
    if (const auto* cells = std::get_if<ChangedCells<Row>>(&back))
        return WriteCells(view, rows, *cells);
    return WriteRun(view, rows, std::get<ReplacedRows<Row>>(back));
}

} // namespace

void ApplyChange(const FightParts& parts, const Fight& fight, const FightChange& back) {
    IFightWindow& window = *parts.Window;
    const TForm& main = window.Form();
    TWorkingView& combatants = *parts.Combatants;
    TWorkingView& effects = *parts.Effects;
    const bool combatantRows = FirstTouched(back.Combatants).has_value();
    const bool effectRows = FirstTouched(back.Effects).has_value();
    const bool counters = back.Turn != fight.Turn || back.Pass != fight.Pass;
    // What the combatant grid shows changes with its rows, the counters or the filtering.
    const bool combatantsShown = combatantRows || counters || back.ShowingAll;
    // Their rows left alone, the combatants keep their record, else the grid's focus goes to its
    // top row.
    const QByteArray combatantWas = combatants.GetBookmark();
    bool combatantTop = false;
    WithGridsHeld({combatantsShown ? &main.Require<TDataSource>("dsInit") : nullptr,
                   effectRows ? &main.Require<TDataSource>("dsEffects") : nullptr},
                  [&] {
                      // A record that the filter hides cannot be made current.
                      const bool refilter = combatantRows && combatants.Filtered();
                      if (refilter)
                          combatants.SetFiltered(false);
                      const std::optional<Touched> combatant =
                          WriteTable(combatants, fight.Combatants, back.Combatants);
                      const std::optional<Touched> effect =
                          WriteTable(effects, fight.Effects, back.Effects);

                      // Ticked or unticked as a click does it, so that their handlers run.
                      if (back.UsePasses != fight.UsePasses)
                          parts.UsePasses->setChecked(fight.UsePasses);
                      if (back.KeepInit != fight.KeepInit)
                          parts.KeepInit->setChecked(fight.KeepInit);
                      if (counters) {
                          window.SetCounters(fight.Turn, fight.Pass);
                          if (fight.ShowingAll)
                              combatants.SetFiltered(false);
                      } else if (refilter || back.ShowingAll) {
                          combatants.SetFiltered(!fight.ShowingAll);
                      }

                      if (combatant)
                          MakeCurrentNear(combatants, combatant->Index, combatant->There);
                      else if (combatantsShown && !MakeCurrent(combatants, combatantWas) &&
                               !combatantWas.isEmpty())
                          MakeCurrentNear(combatants, IndexOf(combatants, combatantWas), {});
                      combatantTop = !combatant && combatantsShown && combatantWas.isEmpty();
                      if (effect)
                          MakeCurrentNear(effects, effect->Index, effect->There);
                  });
    if (combatantTop)
        main.Require<TDataGrid>("grdInit").View()->DataController().FocusRow(0);
}

} // namespace trevalo
