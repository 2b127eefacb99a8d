/// \file
/// The one place that wires the keeping of a fight to a main window: the fight put in, the
/// watch of its changes, where it is kept, and undo with its keys. The program and the tests
/// attach it alike.
#pragma once

#include "tracker/fight/Fight.h"
#include "tracker/fight/FightFileLock.h"

#include <QString>
#include <memory>
#include <variant>

namespace trevalo {

class IFightWindow;

/// Kept only in the window, written nowhere: for a test or a benchmark.
struct KeptInWindow {};
/// Kept against a crash in a recovery file, after the fights of ended programs were offered.
struct KeptForRecovery {};
/// Kept in the fight file \p Path, which holds \p Read and is locked by \p Lock.
struct KeptInFile {
    QString Path;
    Fight Read;
    std::unique_ptr<FightFileLock> Lock;
};
using FightKeeping = std::variant<KeptInWindow, KeptForRecovery, KeptInFile>;

/// Attaches the keeping of \p keeping to \p window, once, before it first shows. A fight file's
/// fight, or a recovered one, is put in first, so that it is no step to undo; the window's title
/// names a fight file.
void AttachFight(IFightWindow& window, FightKeeping keeping);

} // namespace trevalo
