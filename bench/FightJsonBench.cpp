// The fight file's bytes for a fight of 100,000 combatants: read, as the program opens a file,
// and written, as after every change.
#include "tracker/fight/FightJson.h"

#include <benchmark/benchmark.h>

namespace {

/// Names of every length, some beyond ASCII, blank fields and a few effects.
trevalo::Fight LargeFight() {
    trevalo::Fight fight;
    for (int i = 0; i < trevalo::kMostFightRows; ++i)
        fight.Combatants.push_back({QStringLiteral("%1 %2")
                                        .arg(i % 7 ? "Combatant" : "Zoë 🐉")
                                        .arg(i)
                                        .leftJustified(i % 50),
                                    (i * 7919) % 30 + 1, 1 + i % 4,
                                    i % 5 ? std::optional<bool>(i % 3 != 0) : std::nullopt});
    for (int i = 0; i < 100; ++i)
        fight.Effects.push_back({QStringLiteral("Effect %1").arg(i), i + 2});
    return fight;
}

void ReadFightFile(benchmark::State& state) {
    const QByteArray json = trevalo::FightToJson(LargeFight());
    for (auto _ : state)
        benchmark::DoNotOptimize(trevalo::FightFromJson(json));
    state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(ReadFightFile)->Unit(benchmark::kMillisecond);

void WriteFightFile(benchmark::State& state) {
    const trevalo::Fight fight = LargeFight();
    for (auto _ : state)
        benchmark::DoNotOptimize(trevalo::FightToJson(fight));
}
BENCHMARK(WriteFightFile)->Unit(benchmark::kMillisecond);

} // namespace
