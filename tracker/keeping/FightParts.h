/// \file
/// The main window's fight read out and put back, through the same working views, check boxes
/// and counters that the user's commands go through.
#pragma once

#include "components/controls/TStyledCheckBox.h"
#include "components/data/TWorkingView.h"
#include "tracker/fight/Fight.h"
#include "tracker/keeping/IFightWindow.h"

#include <QPointer>

namespace trevalo {

/// The parts of the main window that hold its fight, found once. Each turns null when it is
/// gone, as the window is taken apart.
struct FightParts {
    /// Throws Exception when \p window lacks one.
    explicit FightParts(IFightWindow& window);
    /// Whether every part is still there.
    bool AllThere() const;

    IFightWindow* Window;
    QPointer<TWorkingView> Combatants;
    QPointer<TWorkingView> Effects;
    QPointer<TStyledCheckBox> ShowAll;
    QPointer<TStyledCheckBox> KeepInit;
    QPointer<TStyledCheckBox> UsePasses;
};

/// The fight that \p window holds: the stored rows of both tables (a row still being typed is
/// not among them), the counters and the check boxes. Nothing that the user sees changes.
Fight CaptureFight(IFightWindow& window);
/// The same from parts found before; they must be whole.
Fight CaptureFight(const FightParts& parts);

/// Puts \p fight into \p window in place of the one it holds. A row still being typed is dropped;
/// the rows are inserted one by one in their order, the boxes set as a click sets them and
/// the counters shown and the filter applied as New Turn does, so that every rule holds as
/// after typing. The grids read the tables once, at the end, with their focus on their top
/// rows. A failure of the data layer goes on to the caller, with the window part-filled.
void RestoreFight(IFightWindow& window, const Fight& fight);

} // namespace trevalo
