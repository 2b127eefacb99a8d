/// \file
/// Combatants brought in from files to join a fight: those of a fight file, or the rows of a
/// roster saved by a spreadsheet as CSV.
#pragma once

#include "tracker/fight/Fight.h"

#include <QStringList>
#include <vector>

namespace trevalo {

/// The combatants of the files \p paths, in their order and each file's own: name, initiative
/// and passes as written, blank where blank, and every one still to act. A fight file gives
/// only its combatants. A file that cannot be read, or holds what a fight cannot, throws
/// Exception naming it and saying what is wrong and where; then nothing of any file is given.
/// The files are only read.
std::vector<FightCombatant> ReadCombatantFiles(const QStringList& paths);

} // namespace trevalo
