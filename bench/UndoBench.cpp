// Undo and redo on the main window: of "New Turn", which changes every combatant, and of one
// Done, which changes one; beside the New Turn benchmark and its floor in this binary. Each is
// chosen as a command is, in an event of its own.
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
        prepare(fight_.Main());
        QApplication::processEvents();
        History().Forget();
        // The step is kept as its command ends.
        fight_.Act(step);
    }
    trevalo::FightHistory& History() { return *fight_.Main().findChild<trevalo::FightHistory*>(); }
    void Undo() {
        fight_.Act([this](trevalo::TfrmTrevaloMain&) { History().Undo(); });
    }
    void Redo() {
        fight_.Act([this](trevalo::TfrmTrevaloMain&) { History().Redo(); });
    }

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
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            fight.Undo();
            state.ResumeTiming();
            fight.Redo();
        } else {
            fight.Undo();
            state.PauseTiming();
            fight.Redo();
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

// What New Turn and New Init Pass are measured against, at the same sizes.
BENCHMARK(UndoNewTurn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoNewTurn)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RedoNewTurn)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoDone)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RedoDone)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
