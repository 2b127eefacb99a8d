#include "tracker/keeping/FightViews.h"

#include "components/data/TDataSource.h"
#include "tracker/fight/FightChange.h"

#include <array>
#include <utility>

namespace trevalo {

namespace {

/// The working view's field of each of RowFields<Row>::Members, in the same order.
template <class Row> struct ViewFields;
template <> struct ViewFields<FightCombatant> {
    static constexpr std::array Names{"Name", "Init", "Passes", "Active"};
};
template <> struct ViewFields<FightEffect> {
    static constexpr std::array Names{"EffectName", "EndOnTurn"};
};

template <class T> QVariant ValueOf(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

template <class Row> void PutFields(TWorkingView& view, const Row& row, std::uint32_t fields) {
    constexpr auto& members = RowFields<Row>::Members;
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(members)>> ==
                  ViewFields<Row>::Names.size());
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        const auto put = [&](std::size_t field, const char* name, const auto& value) {
            if (fields & (1U << field))
                view.FieldByName(QLatin1String(name)).SetValue(ValueOf(value));
        };
        (put(I, ViewFields<Row>::Names[I], row.*std::get<I>(members)), ...);
    }
    (std::make_index_sequence<ViewFields<Row>::Names.size()>());
}

template <class Row> void InsertRows(TWorkingView& view, std::span<const Row> rows) {
    // A new record stands in front of the current one; an empty view gets a blank record to
    // stand in front of, deleted at the end. The engine never moves the rows already in.
    const bool empty = view.IsEmpty();
    if (empty) {
        view.Insert();
        view.Post();
    }
    for (const Row& row : rows) {
        view.Insert();
        PutFields(view, row);
        view.Post();
        view.Next();
    }
    if (empty)
        view.Delete();
}

template void PutFields(TWorkingView&, const FightCombatant&, std::uint32_t);
template void PutFields(TWorkingView&, const FightEffect&, std::uint32_t);
template void InsertRows(TWorkingView&, std::span<const FightCombatant>);
template void InsertRows(TWorkingView&, std::span<const FightEffect>);

void WithGridsHeld(std::initializer_list<TDataSource*> sources,
                   const std::function<void()>& change) {
    for (TDataSource* source : sources)
        if (source)
            source->Suspend();
    const auto resume = [&] {
        for (TDataSource* source : sources)
            if (source)
                source->Resume();
    };
    try {
        change();
    } catch (...) {
        resume();
        throw;
    }
    resume();
}

} // namespace trevalo
