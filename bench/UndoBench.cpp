// Undo and redo on the main window: of "New Turn", which changes every combatant, and of one
// Done, which changes one; beside the New Turn benchmark and its floor in this binary.
#include "bench/TrackerFight.h"
#include "components/controls/TStyledCheckBox.h"
#include "components/data/TWorkingView.h"
#include "tracker/keeping/FightHistory.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

/// A fight of \p combatants after one step, \p step, the first kept.
class AfterStep {
public:
    AfterStep(int combatants, const std::function<void(trevalo::TfrmTrevaloMain&)>& prepare,
              const std::function<void(trevalo::TfrmTrevaloMain&)>& step)
        : fight_(combatants, 5) {
        trevalo::TfrmTrevaloMain& main = fight_.Main();
        prepare(main);
        QApplication::processEvents();
        History().Forget();
        // Chosen as a command is, in an event of its own: the step is kept as it ends.
        QMetaObject::invokeMethod(
            &main, [&main, &step] { step(main); }, Qt::QueuedConnection);
        QApplication::processEvents();
    }
    trevalo::FightHistory& History() { return *fight_.Main().findChild<trevalo::FightHistory*>(); }

private:
    trevalo::bench::TrackerFight fight_;
};

/// After a New Turn that cleared every initiative.
AfterStep AfterNewTurn(int combatants) {
    return AfterStep(
        combatants,
        [](trevalo::TfrmTrevaloMain& main) {
            main.findChild<trevalo::TStyledCheckBox*>(QStringLiteral("chkbxKeepInit"))
                ->setChecked(false);
        },
        [](trevalo::TfrmTrevaloMain& main) { main.NewTurn1Click(nullptr); });
}

/// After Done on the combatant in the middle of the table.
AfterStep AfterDone(int combatants) {
    return AfterStep(
        combatants, [](trevalo::TfrmTrevaloMain&) {},
        [combatants](trevalo::TfrmTrevaloMain& main) {
            auto& view = *main.findChild<trevalo::TWorkingView*>(QStringLiteral("wvInit"));
            view.First();
            view.MoveBy(combatants / 2);
            main.tvInitDoneButtonPropertiesButtonClick(nullptr);
        });
}

/// Times the undo of the one step kept, or its redo when \p redo.
void TimeTravel(benchmark::State& state, AfterStep& fight, bool redo) {
    const auto undo = [&fight] {
        fight.History().Undo();
        QApplication::processEvents();
    };
    const auto again = [&fight] {
        fight.History().Redo();
        QApplication::processEvents();
    };
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            undo();
            state.ResumeTiming();
            again();
        } else {
            undo();
            state.PauseTiming();
            again();
            state.ResumeTiming();
        }
    }
}

void UndoNewTurn(benchmark::State& state) {
    AfterStep fight = AfterNewTurn(static_cast<int>(state.range(0)));
    TimeTravel(state, fight, false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RedoNewTurn(benchmark::State& state) {
    AfterStep fight = AfterNewTurn(static_cast<int>(state.range(0)));
    TimeTravel(state, fight, true);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One combatant changed: the aim is the same cost whatever the fight's size.
void UndoDone(benchmark::State& state) {
    AfterStep fight = AfterDone(static_cast<int>(state.range(0)));
    TimeTravel(state, fight, false);
}

void RedoDone(benchmark::State& state) {
    AfterStep fight = AfterDone(static_cast<int>(state.range(0)));
    TimeTravel(state, fight, true);
}

BENCHMARK(UndoNewTurn)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(RedoNewTurn)->Arg(1000)->Unit(benchmark::kMillisecond);
// Reported, with no aim, as New Turn is.
BENCHMARK(UndoNewTurn)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoDone)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RedoDone)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
