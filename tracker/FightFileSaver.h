/// \file
/// A fight kept in a file: the file is written once after each action that changed the fight.
/// A write that fails is told once, with its reason; the fight stays in the window, and each
/// later change is written again, until one succeeds and the next failure is told anew.
#pragma once

#include "tracker/Fight.h"

#include <QObject>
#include <QString>
#include <optional>

namespace trevalo {

class TfrmTrevaloMain;

class FightFileSaver : public QObject {
    Q_OBJECT
public:
    /// Puts \p fight, read from \p path, into \p main and keeps the fight in \p path from now
    /// on; the window's title names the file.
    static void Keep(TfrmTrevaloMain& main, const QString& path, const Fight& fight);

    const QString& Path() const { return path_; }
    /// Whether the file holds \p fight, as the last write or the reading that succeeded left it.
    bool Holds(const Fight& fight) const { return written_ == fight; }
    /// Writes \p fight to the file now; the failure's message, untold, or nothing.
    std::optional<QString> Write(const Fight& fight);
    /// From now on a failure is not told: the end of the program tells what became of the fight.
    void Hush() { hushed_ = true; }

private:
    FightFileSaver(TfrmTrevaloMain& main, QString path, Fight written);

    void Save(const Fight& fight);

    QString path_;
    Fight written_;
    bool failing_ = false; ///< a write failed and was told, and none has succeeded since
    bool hushed_ = false;
};

} // namespace trevalo
