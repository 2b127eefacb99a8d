/*
 * Appends combatants to a window's fight as one recorded change. The flow settles rows still being
 * edited and closes the previous user action. It then checks the row limit and compares the old
 * fight with the new one. The resulting change is written into the views, and the watch adopts the
 * new fight.
 */
#include "tracker/keeping/AddCombatants.h"

#include "platform/Exception.h"
#include "tracker/fight/FightChange.h"
#include "tracker/fight/FightJson.h"
#include "tracker/keeping/ApplyChange.h"
#include "tracker/keeping/FightParts.h"
#include "tracker/keeping/FightWatch.h"

namespace trevalo {

void AddCombatants(IFightWindow& window, std::span<const FightCombatant> combatants) {
    const FightParts parts(window);
    parts.Combatants->Settle();
    parts.Effects->Settle();
    FightWatch& watch = FightWatch::Of(window);
    // What the settled row changed is the user's change before this one.
    watch.ActionOver();
    // An empty span still settles the rows and ends the previous action.
    if (combatants.empty())
        return;
    const Fight& before = watch.Current();
    // The limit is checked before anything is written, so a refused addition leaves both the views
    // and the watch untouched.
    if (before.Combatants.size() + combatants.size() > std::size_t{kMostFightRows})
        throw Exception(QStringLiteral("The fight would then hold %1 combatants; a fight file "
                                       "keeps at most %2")
                            .arg(before.Combatants.size() + combatants.size())
                            .arg(kMostFightRows));
    Fight after = before;
    after.Combatants.insert(after.Combatants.end(), combatants.begin(), combatants.end());
    const std::optional<FightChange> back = CompareFights(before, after);
    ApplyChange(parts, after, *back);
    watch.Adopt(std::move(after));
}

} // namespace trevalo
