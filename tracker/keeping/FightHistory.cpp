#include "tracker/keeping/FightHistory.h"

#include "components/forms/TForm.h"
#include "platform/TApplication.h"
#include "tracker/fight/FightChange.h"
#include "tracker/keeping/ApplyChange.h"
#include "tracker/keeping/FightWatch.h"

#include <QScopedValueRollback>
#include <QUndoCommand>

namespace trevalo {

/// A step on the stack: the change that takes the fight to its other side.
class FightHistory::Step : public QUndoCommand {
public:
    Step(FightHistory& history, FightChange change)
        : history_(history)
        , change_(std::move(change)) {}

    void undo() override { history_.TakeStep(change_); }
    void redo() override {
        // Pushed once the action has changed the window already.
        if (!std::exchange(pushed_, true))
            return;
        history_.TakeStep(change_);
    }

private:
    FightHistory& history_;
    FightChange change_;
    bool pushed_ = false;
};

FightHistory::FightHistory(IFightWindow& window, FightWatch& watch)
    : QObject(&window.Form())
    , window_(window.Form())
    , parts_(window)
    , watch_(watch) {
    steps_.setUndoLimit(kSteps);
    connect(&watch_, &FightWatch::Changed, this, &FightHistory::Record);
    // The steps begin with the fight that the window holds as it first shows.
    connect(qobject_cast<TApplication*>(QCoreApplication::instance()),
            &TApplication::OutermostEventHandled, this, [this] {
                if (!shown_ && window_.isVisible()) {
                    shown_ = true;
                    Forget();
                }
            });
}

void FightHistory::Forget() {
    steps_.clear();
    const QScopedValueRollback adopting(adopting_, true);
    watch_.ActionOver();
}

void FightHistory::Record(const Fight& before, const Fight& after) {
    // Events still come while the window is taken apart, part by part, once it has been hidden;
    // nothing the user can do reaches a hidden window.
    if (adopting_ || !shown_ || !window_.isVisible())
        return;
    if (std::optional<FightChange> change = CompareFights(before, after))
        steps_.push(new Step(*this, std::move(*change)));
}

bool FightHistory::Typed() const {
    const auto typed = [](const TWorkingView& view) { return view.IsEditing() && view.Modified(); };
    return typed(*parts_.Combatants) || typed(*parts_.Effects);
}

void FightHistory::Settle() {
    parts_.Combatants->Settle();
    parts_.Effects->Settle();
}

void FightHistory::Undo() {
    if (!shown_ || (!Typed() && !steps_.canUndo()))
        return;
    Settle();
    watch_.ActionOver();
    MoveOnStack([this] { steps_.undo(); });
}

void FightHistory::Redo() {
    if (!shown_ || Typed())
        return;
    watch_.ActionOver();
    if (!steps_.canRedo())
        return;
    Settle();
    MoveOnStack([this] { steps_.redo(); });
}

template <class Move> void FightHistory::MoveOnStack(Move move) {
    try {
        move();
    } catch (...) {
        Forget();
        throw;
    }
}

void FightHistory::TakeStep(FightChange& change) {
    Fight fight = watch_.Current();
    SwapSides(change, fight);
    // What is told while the fight goes in, an event's end before it is whole included, is no
    // step: a step pushed while the stack moves would take the moving step's place.
    const QScopedValueRollback stepping(adopting_, true);
    ApplyChange(parts_, fight, change);
    watch_.Adopt(std::move(fight));
    Q_EMIT Restored(watch_.Current());
}

} // namespace trevalo
