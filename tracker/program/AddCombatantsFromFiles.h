/// \file
/// Combatants added to the main window's fight from files: a party kept in a fight file, or a
/// roster saved by a spreadsheet as CSV. Ctrl+O chooses the files in the platform's file
/// dialog; files dropped from a file manager onto the window are added alike; the command line
/// names them with --add. Each way adds every combatant of its files as one change.
#pragma once

#include "tracker/fight/Fight.h"

#include <QObject>
#include <QStringList>
#include <vector>

namespace trevalo {

class IFightWindow;

class AddCombatantsFromFiles : public QObject {
    Q_OBJECT
public:
    /// Gives \p window, which owns it, Ctrl+O and the drop of files. The keeping of its fight
    /// must be attached.
    explicit AddCombatantsFromFiles(IFightWindow& window);

    /// Adds \p combatants, read before from \p paths, once the window has shown, so that they
    /// are a change to take back.
    void AddOnceShown(const QStringList& paths, std::vector<FightCombatant> combatants);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The platform's file dialog, opened on the folder last chosen from.
    void Choose();
    /// The dropped files \p paths added, what is being typed settled first as a command does.
    void AddDropped(const QStringList& paths);
    /// Adds the combatants of \p paths; a file that cannot be added is shown in an error box,
    /// and then nothing is added.
    void AddFiles(const QStringList& paths);
    void AddRead(const QStringList& paths, const std::vector<FightCombatant>& combatants);

    IFightWindow& window_;
    QString folder_;
};

} // namespace trevalo
