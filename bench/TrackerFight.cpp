/*
 * Builds the tracker's main and help windows, fills the main one's combatant and effect views row
 * by row through insert and post, attaches its keeping, in the window or in a file, and shows it.
 * Act routes later commands through the event loop; the destructor deletes both windows and clears
 * the globals.
 */
#include "bench/TrackerFight.h"

#include "components/controls/TStyledCheckBox.h"
#include "components/data/TField.h"
#include "components/data/TWorkingView.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/keeping/AttachFight.h"
#include "tracker/keeping/FightParts.h"

#include <QApplication>
#include <limits>

namespace trevalo::bench {

namespace {

// The child must exist, since a missing name dereferences null.
template <class T> T& Component(TfrmTrevaloMain& main, const char* name) {
    return *main.findChild<T*>(QLatin1String(name));
}

void Add(TWorkingView& view, std::initializer_list<std::pair<const char*, QVariant>> values) {
    view.Insert();
    for (const auto& [field, value] : values)
        view.FieldByName(QLatin1String(field)).SetValue(value);
    view.Post();
}

/// Adds with the grids told once at the end, as they would be after a load.
template <class AddOne> void AddMany(TWorkingView& view, int count, AddOne addOne) {
    view.DisableControls();
    for (int i = 0; i < count; ++i)
        addOne(i);
    view.EnableControls();
}

} // namespace

TrackerFight::TrackerFight(int combatants, int effects, const QString& file)
    : main_(new TfrmTrevaloMain(frmTrevaloMain))
    , help_(new TfrmHelp(frmHelp)) {
    auto& fighters = Component<TWorkingView>(*main_, "wvInit");
    AddMany(fighters, combatants, [&](int i) {
        // Initiatives fall in 1..30, so they tie often: i = 1 gives 7920 % 30 + 1 = 1, and i = 2
        // gives 15838 % 30 + 1 = 29.
        Add(fighters, {{"Name", QStringLiteral("Combatant %1").arg(i)},
                       {"Init", (i * 7919) % 30 + 1},
                       {"Passes", 1 + i % 4}});
    });
    auto& running = Component<TWorkingView>(*main_, "wvEffects");
    AddMany(running, effects, [&](int i) {
        Add(running, {{"EffectName", QStringLiteral("Effect %1").arg(i)},
                      {"EndOnTurn", std::numeric_limits<std::int32_t>::max()}});
    });
    // Kept initiatives give every turn the same data to sort.
    Component<TStyledCheckBox>(*main_, "chkbxKeepInit").setChecked(true);
    FightKeeping keeping = KeptInWindow();
    // The capture runs after the rows and the check box are set, so the file starts from the
    // filled fight.
    if (!file.isEmpty())
        keeping = KeptInFile{file, CaptureFight(*main_), FightFileLock::Take(file)};
    AttachFight(*main_, std::move(keeping));
    main_->show();
    QApplication::processEvents();
}

void TrackerFight::Act(const std::function<void(TfrmTrevaloMain&)>& action) {
    TfrmTrevaloMain& main = *main_;
    // The action is posted, not called, so it runs as an event inside the processEvents below, and
    // what it posts is handled in that same call.
    QMetaObject::invokeMethod(
        &main, [&main, &action] { action(main); }, Qt::QueuedConnection);
    QApplication::processEvents();
}

TrackerFight::~TrackerFight() {
    help_.reset();
    main_.reset();
    // The globals are cleared after the windows are deleted, so they point at nothing freed.
    frmHelp = nullptr;
    frmTrevaloMain = nullptr;
}

} // namespace trevalo::bench
