/*
 * Puts a file's fight, or a recovered fight the user accepts, into the window first. It then
 * builds one FightWatch and, on that watch, a FightFileSaver and a FightFileEnding for a file, or
 * a FightRecovery for a start without one, and a FightHistory bound to the undo keys for every
 * keeping. Because the fight is restored before the watch exists, putting it in is no change that
 * any of them hears.
 */
#include "tracker/keeping/AttachFight.h"

#include "components/forms/TForm.h"
#include "platform/TApplication.h"
#include "tracker/keeping/FightFileEnding.h"
#include "tracker/keeping/FightFileSaver.h"
#include "tracker/keeping/FightHistory.h"
#include "tracker/keeping/FightParts.h"
#include "tracker/keeping/FightRecovery.h"
#include "tracker/keeping/FightWatch.h"
#include "tracker/keeping/RecoveredFight.h"
#include "tracker/keeping/UndoKeys.h"

#include <QFileInfo>

namespace trevalo {

void AttachFight(IFightWindow& window, FightKeeping keeping) {
    TForm& form = window.Form();
    auto* file = std::get_if<KeptInFile>(&keeping);
    std::optional<RecoveredFight> recovered;
    // OfferRecoveredFight runs only for KeptForRecovery; an offer that is declined or absent
    // leaves recovered empty and the window as it is.
    if (file)
        RestoreFight(window, file->Read);
    else if (std::holds_alternative<KeptForRecovery>(keeping) &&
             (recovered = OfferRecoveredFight()))
        RestoreFight(window, recovered->Taken);

    auto& watch = *new FightWatch(window);
    if (file) {
        auto& saver = *new FightFileSaver(form, watch, file->Path, std::move(file->Read),
                                          std::move(file->Lock));
        new FightFileEnding(window, watch, saver);
        form.SetCaption(QFileInfo(saver.Path()).fileName() + QStringLiteral(" - ") +
                        QLatin1String(TApplication::kTitle));
    } else if (std::holds_alternative<KeptForRecovery>(keeping)) {
        auto* recovery = new FightRecovery(form, watch);
        if (recovered)
            recovery->Adopt(*recovered);
    }
    // Ctrl+Z takes the last change to the fight back, Ctrl+Y does it again.
    AddUndoKeys(form, *new FightHistory(window, watch));
}

} // namespace trevalo
