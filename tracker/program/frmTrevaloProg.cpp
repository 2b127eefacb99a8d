/*
 * Runs the main window: its handlers are bound by name in the constructor before the layout loads,
 * and Loaded then looks up the widgets they use. The turn and pass counters live in namespace
 * globals that the handlers, Turn, Pass and SetCounters all share. UpdateFilter is the common last
 * step: it refreshes the labels and status text, then filters the combatant view to the current
 * pass. A new pass or turn reactivates the combatants, offers to delete effects that have ended,
 * and announces the counters to a screen reader.
 */
#include "tracker/program/frmTrevaloProg.h"

#include "components/controls/ConfirmBox.h"
#include "components/controls/SpokenStatus.h"
#include "components/controls/TMainMenu.h"
#include "components/controls/TStyledCheckBox.h"
#include "components/controls/TStyledLabel.h"
#include "components/data/DataErrors.h"
#include "components/data/TWorkingView.h"
#include "components/forms/FocusAreas.h"
#include "components/grid/view/TDBColumn.h"
#include "platform/Announcement.h"
#include "platform/TApplication.h"
#include "tracker/program/RegisterComponents.h"
#include "tracker/program/frmTrevaloProgHelp.h"

#include <QSet>
#include <utility>

namespace trevalo {

// Set by the constructor through its reference argument, before any layout is loaded.
TfrmTrevaloMain* frmTrevaloMain = nullptr;
// Start at 0 until FormCreate sets both to 1.
std::int32_t CurrentTurn = 0;
std::int32_t CurrentPass = 0;

namespace {

// With CurrentTurn 3 this gives "Turn #: 3".
QString TurnCaption() {
    return QStringLiteral("Turn #: ") + QString::number(CurrentTurn);
}

QString PassCaption() {
    return QStringLiteral("Pass #: ") + QString::number(CurrentPass);
}

} // namespace

// Storing itself first means frmTrevaloMain is already set while the layout loads.
TfrmTrevaloMain::TfrmTrevaloMain(TfrmTrevaloMain*& reference) {
    reference = this;
    RegisterComponents();
    // Wraps a member-function pointer in a lambda that calls it on this window with the sender.
    const auto bind = [this](const char* name, void (TfrmTrevaloMain::*handler)(QObject*)) {
        DeclareHandler(QLatin1String(name),
                       [this, handler](QObject* sender) { (this->*handler)(sender); });
    };
    bind("FormCreate", &TfrmTrevaloMain::FormCreate);
    bind("tvInitDoneButtonPropertiesButtonClick",
         &TfrmTrevaloMain::tvInitDoneButtonPropertiesButtonClick);
    bind("tvInitDeleteButtonPropertiesButtonClick",
         &TfrmTrevaloMain::tvInitDeleteButtonPropertiesButtonClick);
    bind("tvEffectsDeleteEffectPropertiesButtonClick",
         &TfrmTrevaloMain::tvEffectsDeleteEffectPropertiesButtonClick);
    bind("NewInitPass1Click", &TfrmTrevaloMain::NewInitPass1Click);
    bind("NewTurn1Click", &TfrmTrevaloMain::NewTurn1Click);
    bind("ckbxShowAllClick", &TfrmTrevaloMain::ckbxShowAllClick);
    bind("chkbxPassesClick", &TfrmTrevaloMain::chkbxPassesClick);
    bind("Help1Click", &TfrmTrevaloMain::Help1Click);
    bind("Close1Click", &TfrmTrevaloMain::Close1Click);
    // Every handler name is declared before the layout is loaded.
    LoadLayout(QStringLiteral(":/tracker/frmTrevaloProg.json"));
}

// Each widget pointer stays null until this runs, and every handler dereferences them.
void TfrmTrevaloMain::Loaded() {
    wvInit = &Require<TWorkingView>("wvInit");
    wvEffects = &Require<TWorkingView>("wvEffects");
    lblTurn = &Require<TStyledLabel>("lblTurn");
    lblPass = &Require<TStyledLabel>("lblPass");
    // A screen reader asked for the status bar reads the counters at any moment.
    status_ = new SpokenStatus(&Require<QWidget>("Panel2"));
    ckbxShowAll = &Require<TStyledCheckBox>("ckbxShowAll");
    chkbxKeepInit = &Require<TStyledCheckBox>("chkbxKeepInit");
    chkbxPasses = &Require<TStyledCheckBox>("chkbxPasses");
    NewInitPass1 = &Require<TMenuItem>("NewInitPass1");
    tvInitPasses = &Require<TDBColumn>("tvInitPasses");
    // F6 moves among the combatants, the check boxes and the effects.
    new FocusAreas(*this, {&Require<QWidget>("grdInit"), &Require<QWidget>("Panel2"),
                           &Require<QWidget>("grdEffects")});
}

void TfrmTrevaloMain::FormCreate(QObject*) {
    CurrentPass = 1;
    CurrentTurn = 1;
    UpdateFilter();
}

// With CurrentPass 2, the filter is "[Active] = True and [Passes] >= 2", so only active combatants
// with at least two passes show.
void TfrmTrevaloMain::UpdateFilter() {
    ShowCounters();
    wvInit->SetFilter(QStringLiteral("[Active] = True and [Passes] >= ") +
                      QString::number(CurrentPass));
    wvInit->SetFiltered(true);
}

std::int32_t TfrmTrevaloMain::Turn() const {
    return CurrentTurn;
}

std::int32_t TfrmTrevaloMain::Pass() const {
    return CurrentPass;
}

void TfrmTrevaloMain::SetCounters(std::int32_t turn, std::int32_t pass) {
    CurrentTurn = turn;
    CurrentPass = pass;
    UpdateFilter();
}

// Clears Active on the current row, so the filter drops it from view.
void TfrmTrevaloMain::tvInitDoneButtonPropertiesButtonClick(QObject*) {
    wvInit->Edit();
    wvInit->FieldByName(QStringLiteral("Active")).SetValue(false);
    wvInit->Post();
}

void TfrmTrevaloMain::tvInitDeleteButtonPropertiesButtonClick(QObject*) {
    if (ShowConfirmBox(QStringLiteral(
            "Are you sure that you wish to delete this character from the table?")) == mrOk)
        wvInit->Delete();
}

void TfrmTrevaloMain::tvEffectsDeleteEffectPropertiesButtonClick(QObject*) {
    if (ShowConfirmBox(QStringLiteral(
            "Are you sure that you wish to delete this effect from the table?")) == mrOk)
        wvEffects->Delete();
}

void TfrmTrevaloMain::NewInitPass1Click(QObject*) {
    ++CurrentPass;
    // Filtering is turned off before the walk, so that it also reaches the inactive combatants the
    // filter hides.
    wvInit->SetFiltered(false);
    ReactivateCombatants(false);
    UpdateFilter();
    TellCounters();
}

// The pass goes back to 1. TellCounters is skipped when OfferExpiredEffects has already announced
// the counters with its first question.
void TfrmTrevaloMain::NewTurn1Click(QObject*) {
    CurrentPass = 1;
    ++CurrentTurn;
    wvInit->SetFiltered(false);
    ReactivateCombatants(true);
    const bool asked = OfferExpiredEffects();
    UpdateFilter();
    if (!asked)
        TellCounters();
}

// With turn 3, pass 2 and passes checked, this gives "Turn #: 3, Pass #: 2"; with passes unchecked
// it gives "Turn #: 3".
QString TfrmTrevaloMain::Counters() const {
    QString counters = TurnCaption();
    if (chkbxPasses->isChecked())
        counters += QStringLiteral(", ") + PassCaption();
    return counters;
}

void TfrmTrevaloMain::TellCounters() {
    Announce(*this, Counters());
}

void TfrmTrevaloMain::ShowCounters() {
    lblPass->SetCaption(PassCaption());
    lblTurn->SetCaption(TurnCaption());
    status_->SetText(Counters());
}

void TfrmTrevaloMain::ReactivateCombatants(bool clearInitiative) {
    // One combatant that the data layer refuses must not keep the others out of the new pass
    // or turn, so the walk skips it, silently, and goes on; any other failure is no refusal
    // and goes to the default handler.
    wvInit->First();
    while (!wvInit->Eof()) {
        try {
            wvInit->Edit();
        } catch (const EDatabaseError&) {
            // The walk must step on before continue, or the loop would keep retrying the same row.
            wvInit->Next();
            continue;
        }
        try {
            wvInit->FieldByName(QStringLiteral("Active")).SetValue(true);
            if (clearInitiative && !chkbxKeepInit->isChecked())
                wvInit->FieldByName(QStringLiteral("Init")).SetValue(0);
            wvInit->Post();
        } catch (const EDatabaseError&) {
            // Cancel drops the partial edit, so the row keeps its old values and the view leaves
            // edit state before Next.
            wvInit->Cancel();
        }
        wvInit->Next();
    }
}

bool TfrmTrevaloMain::OfferExpiredEffects() {
    // After deleting the last effect the view steps back onto one already asked about; the
    // bookmarks seen tell the walk that it is over.
    QSet<QByteArray> asked;
    bool questioned = false;
    wvEffects->First();
    while (!wvEffects->Eof() && !asked.contains(wvEffects->GetBookmark())) {
        asked.insert(wvEffects->GetBookmark());
        const QVariant endOnTurn = wvEffects->FieldByName(QStringLiteral("EndOnTurn")).Value();
        // A null EndOnTurn counts as ended. An effect with EndOnTurn 4 is offered from turn 4 on.
        if (endOnTurn.isNull() || endOnTurn.toInt() <= CurrentTurn) {
            const QString name = wvEffects->FieldByName(QStringLiteral("EffectName")).AsString();
            // A screen reader hears the new turn with its first question.
            if (!std::exchange(questioned, true))
                TellCounters();
            if (ShowConfirmBox(QStringLiteral("Delete This Effect? - ") + name) == mrOk) {
                wvEffects->Delete();
                // Next is skipped because Delete already moves the view off the deleted row.
                continue;
            }
        }
        wvEffects->Next();
    }
    return questioned;
}

void TfrmTrevaloMain::ckbxShowAllClick(QObject*) {
    // A checked box shows every combatant; an unchecked one restores the pass filter.
    wvInit->SetFiltered(!ckbxShowAll->isChecked());
}

void TfrmTrevaloMain::chkbxPassesClick(QObject*) {
    const bool passes = chkbxPasses->isChecked();
    tvInitPasses->SetVisible(passes);
    NewInitPass1->setVisible(passes);
    lblPass->setVisible(passes);
    // Counters depends on this check box, so the status text is rebuilt here.
    ShowCounters();
}

void TfrmTrevaloMain::Help1Click(QObject*) {
    // Makes the help window on demand if none exists yet. Raising and activating it also brings an
    // open one to the front.
    if (!frmHelp)
        static_cast<TApplication*>(QCoreApplication::instance())->CreateForm(frmHelp);
    frmHelp->show();
    frmHelp->raise();
    frmHelp->activateWindow();
}

void TfrmTrevaloMain::Close1Click(QObject*) {
    close();
}

} // namespace trevalo
