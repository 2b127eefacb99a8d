/// \file
/// The tracker's two windows as the program makes them, the main one shown and holding a fight
/// of a given size, for the benchmarks and probes that measure the running program.
#pragma once

#include "tracker/program/frmTrevaloProg.h"
#include "tracker/program/frmTrevaloProgHelp.h"

#include <QString>
#include <functional>
#include <memory>

namespace trevalo::bench {

class TrackerFight {
public:
    /// \p combatants with initiatives that tie often and 1 to 4 passes, and \p effects that
    /// never expire, so that no box waits for an answer; kept in the fight file \p file where
    /// one is named, else only in the window.
    TrackerFight(int combatants, int effects, const QString& file = {});
    ~TrackerFight();
    TrackerFight(const TrackerFight&) = delete;
    TrackerFight& operator=(const TrackerFight&) = delete;

    TfrmTrevaloMain& Main() { return *main_; }

    /// Runs \p action as a command runs, in an event of its own, and handles what it posted:
    /// what the grids put off until the action is over, and the file written as it ends, are
    /// part of it.
    void Act(const std::function<void(TfrmTrevaloMain&)>& action);

private:
    std::unique_ptr<TfrmTrevaloMain> main_;
    std::unique_ptr<TfrmHelp> help_;
};

} // namespace trevalo::bench
