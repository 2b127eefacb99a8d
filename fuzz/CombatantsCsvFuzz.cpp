// Bytes as a CSV roster. Whatever the reader takes is what the grid can hold: no more rows than a
// table may have, each active, no empty name, and a fight of them that the fight file writes and
// takes back the same.
#include "platform/Exception.h"
#include "tracker/fight/CombatantsCsv.h"
#include "tracker/fight/FightJson.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Disagree(const char* what) {
    std::fprintf(stderr, "disagreement: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    trevalo::Fight fight;
    try {
        fight.Combatants = trevalo::CombatantsFromCsv(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const trevalo::Exception&) {
        return 0;
    }
    if (fight.Combatants.size() > std::size_t{trevalo::kMostFightRows})
        Disagree("more combatants than a table may have");
    if (std::any_of(fight.Combatants.begin(), fight.Combatants.end(),
                    [](const trevalo::FightCombatant& row) {
                        return row.Active != true || (row.Name && row.Name->isEmpty());
                    }))
        Disagree("a combatant not active, or with an empty name in place of a blank one");
    try {
        if (!(trevalo::FightFromJson(trevalo::FightToJson(fight)) == fight))
            Disagree("the fight file does not give the combatants back");
    } catch (const trevalo::Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Disagree("the fight file refuses the combatants");
    }
    return 0;
}
