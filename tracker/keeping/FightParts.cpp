/*
 * Reads the fight out of the main window and writes one back through the window's own parts.
 * FightParts finds the two working views and three check boxes by name and holds them in
 * QPointers. CaptureFight reads every column of both views at once and turns each record into a
 * combatant or an effect, with a blank cell becoming an empty optional, then adds the counters and
 * the boxes. RestoreFight cancels typing, refills both views while the grids are held, sets the
 * boxes and counters, and focuses each grid's top row.
 */
#include "tracker/keeping/FightParts.h"

#include "components/data/TDataSource.h"
#include "components/forms/TForm.h"
#include "components/grid/control/TDataGrid.h"
#include "components/grid/view/TDBTableView.h"
#include "platform/Utf8Text.h"
#include "tracker/keeping/FightViews.h"

#include <limits>

namespace trevalo {

namespace {

const TField* FieldOf(TWorkingView& view, const char* name) {
    return &view.FieldByName(QLatin1String(name));
}

// record must lie from 0 to the column's count less one; a blank cell gives no text, and any other
// cell gives its UTF-8 bytes decoded.
std::optional<QString> TextAt(const ValueColumn& column, int record) {
    if (column.Blank[static_cast<std::size_t>(record)])
        return std::nullopt;
    const std::string_view text = column.Utf8(record);
    return TextFromUtf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<std::int32_t> NumberAt(const ValueColumn& column, int record) {
    const auto at = static_cast<std::size_t>(record);
    if (column.Blank[at])
        return std::nullopt;
    return column.Numbers[at];
}

// Any non-zero number is true: 2 gives true, 0 gives false, and a blank cell gives nothing.
std::optional<bool> FlagAt(const ValueColumn& column, int record) {
    const std::optional<std::int32_t> number = NumberAt(column, record);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

void Empty(TWorkingView& view) {
    // From the last record back: the engine's records then never move up.
    view.First();
    view.MoveBy(std::numeric_limits<int>::max());
    while (!view.IsEmpty())
        view.Delete();
}

} // namespace

// Each name must match a component of the form, so a FightParts is always whole when it is made
// and can only lose parts later.
FightParts::FightParts(IFightWindow& window)
    : Window(&window)
    , Combatants(&window.Form().Require<TWorkingView>("wvInit"))
    , Effects(&window.Form().Require<TWorkingView>("wvEffects"))
    , ShowAll(&window.Form().Require<TStyledCheckBox>("ckbxShowAll"))
    , KeepInit(&window.Form().Require<TStyledCheckBox>("chkbxKeepInit"))
    , UsePasses(&window.Form().Require<TStyledCheckBox>("chkbxPasses")) {}

// A QPointer turns null as its object is deleted, so this is false once any part is gone.
bool FightParts::AllThere() const {
    return Combatants && Effects && ShowAll && KeepInit && UsePasses;
}

Fight CaptureFight(IFightWindow& window) {
    return CaptureFight(FightParts(window));
}

Fight CaptureFight(const FightParts& parts) {
    Q_ASSERT_X(parts.AllThere(), "CaptureFight", "a part of the window is gone");
    Fight fight;
    TWorkingView& combatants = *parts.Combatants;
    // The columns come back in the order asked: 0 Name, 1 Init, 2 Passes, 3 Active, as the loop
    // indexes them.
    const RecordColumns fighters =
        combatants.ReadAllColumns({FieldOf(combatants, "Name"), FieldOf(combatants, "Init"),
                                   FieldOf(combatants, "Passes"), FieldOf(combatants, "Active")});
    fight.Combatants.reserve(static_cast<std::size_t>(fighters.Count));
    for (int record = 0; record < fighters.Count; ++record)
        fight.Combatants.push_back(
            {TextAt(fighters.Columns[0], record), NumberAt(fighters.Columns[1], record),
             NumberAt(fighters.Columns[2], record), FlagAt(fighters.Columns[3], record)});

    TWorkingView& effects = *parts.Effects;
    const RecordColumns running =
        effects.ReadAllColumns({FieldOf(effects, "EffectName"), FieldOf(effects, "EndOnTurn")});
    fight.Effects.reserve(static_cast<std::size_t>(running.Count));
    for (int record = 0; record < running.Count; ++record)
        fight.Effects.push_back(
            {TextAt(running.Columns[0], record), NumberAt(running.Columns[1], record)});

    fight.Turn = parts.Window->Turn();
    fight.Pass = parts.Window->Pass();
    fight.ShowAllEntries = parts.ShowAll->isChecked();
    fight.KeepInit = parts.KeepInit->isChecked();
    fight.UsePasses = parts.UsePasses->isChecked();
    // ShowingAll records whether the view is unfiltered now, apart from the Show All box, which
    // can differ from it.
    fight.ShowingAll = !combatants.Filtered();
    return fight;
}

void RestoreFight(IFightWindow& window, const Fight& fight) {
    const FightParts parts(window);
    const TForm& main = window.Form();
    TWorkingView& combatants = *parts.Combatants;
    TWorkingView& effects = *parts.Effects;
    // The grids see a row being typed go before they stop listening.
    combatants.Cancel();
    effects.Cancel();
    WithGridsHeld({&main.Require<TDataSource>("dsInit"), &main.Require<TDataSource>("dsEffects")},
                  [&] {
                      // The view is unfiltered first, so that Empty also reaches the records the
                      // filter hides.
                      combatants.SetFiltered(false);
                      Empty(combatants);
                      InsertRows<FightCombatant>(combatants, fight.Combatants);
                      Empty(effects);
                      InsertRows<FightEffect>(effects, fight.Effects);

                      // Ticked or unticked as a click does it, so that their handlers run.
                      parts.UsePasses->setChecked(fight.UsePasses);
                      parts.KeepInit->setChecked(fight.KeepInit);
                      parts.ShowAll->setChecked(fight.ShowAllEntries);
                      window.SetCounters(fight.Turn, fight.Pass);
                      // The boxes and counters above may have filtered the combatants again; a
                      // fight captured unfiltered is shown unfiltered, while a filtered one keeps
                      // the filter they set.
                      if (fight.ShowingAll)
                          combatants.SetFiltered(false);
                  });
    // Each grid's focus on its top row, whatever order the user has sorted it in.
    main.Require<TDataGrid>("grdInit").View()->DataController().FocusRow(0);
    main.Require<TDataGrid>("grdEffects").View()->DataController().FocusRow(0);
}

} // namespace trevalo
