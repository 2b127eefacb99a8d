// The running tracker's peak resident size: its two windows shown and painted, holding the
// fight given as combatants and effects (none by default), after as many New Turns as given
// (none by default), printed in KiB.
#include "bench/TrackerFight.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    trevalo::TApplication application(argc, argv);
    const int combatants = argc > 1 ? std::atoi(argv[1]) : 0;
    const int effects = argc > 2 ? std::atoi(argv[2]) : 0;
    const int turns = argc > 3 ? std::atoi(argv[3]) : 0;
    trevalo::bench::TrackerFight fight(combatants, effects);
    for (int turn = 0; turn < turns; ++turn)
        fight.Act([](trevalo::TfrmTrevaloMain& main) { main.NewTurn1Click(nullptr); });
    QApplication::processEvents();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives KiB here.
    std::printf("peak resident, %d combatants and %d effects, %d New Turns: %ld KiB\n", combatants,
                effects, turns, usage.ru_maxrss);
    return 0;
}
