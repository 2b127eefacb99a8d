/// \file
/// The end of a program whose fight is kept in a file, so that no way of ending it drops a fight
/// the file does not hold. A close by the user (Close, Ctrl+Q, the window's close button,
/// Alt+F4) first settles the rows being edited, as a command does. Then, whichever way the
/// program ends, a fight that the file does not hold (its saves failed) is written to the file
/// once more, and where that fails too it is kept in a recovery file for the next start (see
/// FightRescue): a close by the user says where in one box; logging out and the signals that end
/// the program keep it without a word.
#pragma once

#include "tracker/keeping/FightRescue.h"
#include "tracker/keeping/IFightWindow.h"

#include <QObject>
#include <optional>

namespace trevalo {

class FightFileSaver;
class FightWatch;

class FightFileEnding : public QObject {
public:
    /// Ends the keeping of the fight that \p watch tells of \p window, which owns it, in the
    /// file of \p saver.
    FightFileEnding(IFightWindow& window, FightWatch& watch, FightFileSaver& saver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The user closes the window.
    void Close();
    /// Posts each table's row being edited, as a command would; a row that cannot be posted is
    /// dropped, its message shown.
    void SettleRows();
    /// Brings the file, or else a recovery file, up to the fight of the window; what the user
    /// is to be told of it, or nothing when the file holds it.
    std::optional<QString> KeepFight();
    /// The program ends, or may end: keeps the fight without a word, where it is not kept yet.
    void KeepQuietly();

    IFightWindow& window_;
    TForm& main_;
    FightWatch& watch_;
    FightFileSaver& saver_;
    FightRescue rescue_;
    bool closed_ = false;   ///< the user's close was handled
    bool quitting_ = false; ///< the program is told to end: nothing is asked any more
};

} // namespace trevalo
