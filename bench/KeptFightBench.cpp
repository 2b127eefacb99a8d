// The everyday actions on a fight of the most combatants a fight file holds, kept in its file:
// Done, a row posted, a row deleted, an undo. Each action ends with the file written, so the
// aim is that none costs more than twice the writing of that file, measured beside them.
#include "bench/TrackerFight.h"
#include "components/data/TField.h"
#include "components/data/TWorkingView.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightJson.h"
#include "tracker/keeping/FightHistory.h"
#include "tracker/keeping/FightParts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class KeptFight {
public:
    KeptFight()
        : fight_(trevalo::kMostFightRows, 5, File()) {}

    QString File() const { return folder_.filePath(QStringLiteral("fight.trevalo")); }
    trevalo::bench::TrackerFight& Fight() { return fight_; }
    trevalo::TWorkingView& Combatants() {
        return *fight_.Main().findChild<trevalo::TWorkingView*>(QStringLiteral("wvInit"));
    }
    trevalo::FightHistory& History() { return *fight_.Main().findChild<trevalo::FightHistory*>(); }

private:
    QTemporaryDir folder_;
    trevalo::bench::TrackerFight fight_;
};

void WriteKeptFile(benchmark::State& state) {
    KeptFight kept;
    const trevalo::Fight fight = trevalo::CaptureFight(kept.Fight().Main());
    for (auto _ : state)
        trevalo::WriteFightFile(kept.File(), fight);
}

void DoneKept(benchmark::State& state) {
    KeptFight kept;
    // Each Done takes the current combatant out of the pass; the next one becomes current.
    for (auto _ : state)
        kept.Fight().Act([](trevalo::TfrmTrevaloMain& main) {
            main.tvInitDoneButtonPropertiesButtonClick(nullptr);
        });
}

void PostRowKept(benchmark::State& state) {
    KeptFight kept;
    trevalo::TWorkingView& view = kept.Combatants();
    for (auto _ : state)
        kept.Fight().Act([&view](trevalo::TfrmTrevaloMain&) {
            view.Insert();
            view.FieldByName(QStringLiteral("Name")).SetValue(QStringLiteral("Newcomer"));
            view.FieldByName(QStringLiteral("Init")).SetValue(12);
            view.Post();
        });
}

void DeleteRowKept(benchmark::State& state) {
    KeptFight kept;
    trevalo::TWorkingView& view = kept.Combatants();
    for (auto _ : state)
        kept.Fight().Act([&view](trevalo::TfrmTrevaloMain&) { view.Delete(); });
}

void UndoKept(benchmark::State& state) {
    KeptFight kept;
    kept.Fight().Act([](trevalo::TfrmTrevaloMain& main) {
        main.tvInitDoneButtonPropertiesButtonClick(nullptr);
    });
    for (auto _ : state) {
        kept.Fight().Act([&kept](trevalo::TfrmTrevaloMain&) { kept.History().Undo(); });
        state.PauseTiming();
        kept.Fight().Act([&kept](trevalo::TfrmTrevaloMain&) { kept.History().Redo(); });
        state.ResumeTiming();
    }
}

BENCHMARK(WriteKeptFile)->Unit(benchmark::kMillisecond);
BENCHMARK(DoneKept)->Unit(benchmark::kMillisecond);
BENCHMARK(PostRowKept)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteRowKept)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoKept)->Unit(benchmark::kMillisecond);

} // namespace
