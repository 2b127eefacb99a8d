/// \file
/// A step of undo put into the main window: only what the step changed is written, through the
/// same working views, check boxes and counters that put a whole fight in, so that a step costs
/// what it changed and not what the fight holds.
#pragma once

namespace trevalo {

struct Fight;
struct FightChange;
struct FightParts;

/// Puts \p fight into the window whose \p parts hold the fight on the other side of \p back
/// from it. Only the cells, the runs of rows, the counters, the boxes and what is shown that \p
/// back holds are written, by the rules that RestoreFight follows; the grid of each table written
/// reads it once, with its focus on the first row \p back touched in it, else on the record it
/// was on. A failure of the data layer goes on to the caller, with the window part-written.
void ApplyChange(const FightParts& parts, const Fight& fight, const FightChange& back);

} // namespace trevalo
