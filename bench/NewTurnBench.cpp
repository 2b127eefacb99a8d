// "New Turn" and "New Init Pass" on the main window: each walks every combatant and posts it,
// and the grid reads and sorts its table once, when the command is over; with the fight kept
// in a file, the file is written once then too. Beside them, the floor: the same posts, with a
// copy and a sort after each, on plain arrays, in this binary so that the ratio holds on a
// noisy machine. UndoBench.cpp, in the same binary, times the undo of the same New Turn.
#include "bench/PlainCombatants.h"
#include "bench/TrackerFight.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEffects = 5;

void NewTurn(benchmark::State& state) {
    trevalo::bench::TrackerFight fight(static_cast<int>(state.range(0)), kEffects);
    for (auto _ : state)
        fight.Act([](trevalo::TfrmTrevaloMain& main) { main.NewTurn1Click(nullptr); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void NewInitPass(benchmark::State& state) {
    trevalo::bench::TrackerFight fight(static_cast<int>(state.range(0)), kEffects);
    for (auto _ : state) {
        fight.Act([](trevalo::TfrmTrevaloMain& main) { main.NewInitPass1Click(nullptr); });
        // Every pass walks all the combatants, shown or not; the first pass again keeps some
        // shown.
        state.PauseTiming();
        fight.Act([](trevalo::TfrmTrevaloMain& main) { main.SetCounters(main.Turn(), 1); });
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void NewTurnKeptInFile(benchmark::State& state) {
    const QTemporaryDir folder;
    trevalo::bench::TrackerFight fight(static_cast<int>(state.range(0)), kEffects,
                                       folder.filePath(QStringLiteral("fight.trevalo")));
    for (auto _ : state)
        fight.Act([](trevalo::TfrmTrevaloMain& main) { main.NewTurn1Click(nullptr); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FloorNewTurn(benchmark::State& state) {
    using trevalo::bench::PlainCombatant;
    std::vector<PlainCombatant> stored =
        trevalo::bench::PlainCombatants(static_cast<int>(state.range(0)));
    std::vector<PlainCombatant> cache(stored.size());
    std::vector<int> rows;
    for (auto _ : state) {
        for (PlainCombatant& combatant : stored) {
            combatant.Active = true;
            std::copy(stored.cbegin(), stored.cend(), cache.begin());
            trevalo::bench::SortRows(cache, rows);
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The aim: each within twice the undo of the same New Turn (UndoNewTurn), at every size.
BENCHMARK(NewTurn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(NewInitPass)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(NewTurn)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(NewInitPass)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(NewTurnKeptInFile)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorNewTurn)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
// Reported, with no aim: what a copy and a sort per post would cost.
BENCHMARK(FloorNewTurn)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    trevalo::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
