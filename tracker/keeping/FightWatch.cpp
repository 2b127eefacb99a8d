/*
 * Keeps the fight as the last action left it. At the end of each outermost event, ActionOver reads
 * the fight again if either of two things happened: one of the tables gave notice through the
 * watch's own sources, or a box or counter differs. Only a reading unlike the current fight is
 * signalled, together with the one before it.
 */
#include "tracker/keeping/FightWatch.h"

#include "components/forms/TForm.h"
#include "platform/TApplication.h"
#include "tracker/keeping/FightParts.h"

namespace trevalo {

FightWatch& FightWatch::Of(const IFightWindow& window) {
    // The constructor makes the form the watch's parent, so the watch is one of the form's direct
    // children.
    auto* watch = window.Form().findChild<FightWatch*>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(watch, "FightWatch::Of", "no fight is attached to the window");
    return *watch;
}

FightWatch::FightWatch(IFightWindow& window)
    : QObject(&window.Form())
    , parts_(window)
    , current_(CaptureFight(parts_)) {
    combatants_.SetDataSet(parts_.Combatants);
    effects_.SetDataSet(parts_.Effects);
    combatants_.AddLink(this);
    effects_.AddLink(this);
    auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    connect(application, &TApplication::OutermostEventHandled, this, &FightWatch::ActionOver);
    // Events still come while the window's parts are taken apart, one by one.
    connect(&window.Form(), &TForm::Destroying, this, [this, application] {
        disconnect(application, &TApplication::OutermostEventHandled, this, nullptr);
    });
}

// ShowingAll holds when the combatants are not filtered, so equal values here mean a difference.
bool FightWatch::SettingsDiffer() const {
    return parts_.Window->Turn() != current_.Turn || parts_.Window->Pass() != current_.Pass ||
           parts_.ShowAll->isChecked() != current_.ShowAllEntries ||
           parts_.KeepInit->isChecked() != current_.KeepInit ||
           parts_.UsePasses->isChecked() != current_.UsePasses ||
           parts_.Combatants->Filtered() == current_.ShowingAll;
}

void FightWatch::ActionOver() {
    if (!tablesTold_ && !SettingsDiffer())
        return;
    tablesTold_ = false;
    Fight after = CaptureFight(parts_);
    if (after == current_)
        return;
    // current_ already holds the new fight before Changed goes out, so a receiver that calls
    // Current() gets the new one.
    const Fight before = std::exchange(current_, std::move(after));
    Q_EMIT Changed(before, current_);
}

void FightWatch::Adopt(Fight fight) {
    tablesTold_ = false;
    const Fight before = std::exchange(current_, std::move(fight));
    Q_EMIT Changed(before, current_);
}

} // namespace trevalo
