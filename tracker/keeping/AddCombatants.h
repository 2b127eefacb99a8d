/// \file
/// Combatants brought into the main window's fight from outside, as one change of the user.
#pragma once

#include "tracker/fight/Fight.h"

#include <span>

namespace trevalo {

class IFightWindow;

/// Adds \p combatants after those of \p window's fight, in their order, as rows typed in and
/// posted: one change, which one undo takes back and a kept fight saves once. A row being
/// typed is settled first. The grid keeps its sort, grouping and filters; its focus goes to the
/// first row added where that shows. A fight that would then hold more combatants than a fight
/// file may is refused with Exception, the fight left as it was.
void AddCombatants(IFightWindow& window, std::span<const FightCombatant> combatants);

} // namespace trevalo
