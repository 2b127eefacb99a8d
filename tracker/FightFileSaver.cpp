/*
 * Keeps a fight file written after each change of the fight. Keep puts the fight into the window,
 * creates a saver owned by the main window and a FightFileEnding bound to it, and names the file
 * in the title. The saver listens to FightWatch::Changed and passes each new fight to Save. Save
 * writes it through Write and tells a failure only once, until a write succeeds again.
 */
#include "tracker/FightFileSaver.h"

#include "platform/Exception.h"
#include "platform/TApplication.h"
#include "tracker/FightFile.h"
#include "tracker/FightFileEnding.h"
#include "tracker/FightWatch.h"
#include "tracker/FightWindow.h"
#include "tracker/frmTrevaloProg.h"

#include <QFileInfo>

namespace trevalo {

void FightFileSaver::Keep(TfrmTrevaloMain& main, const QString& path, const Fight& fight,
                          std::unique_ptr<FightFileLock> lock) {
    RestoreFight(main, fight);
    // The saver is a child of main, which deletes it.
    new FightFileEnding(main, *new FightFileSaver(main, path, fight, std::move(lock)));
    main.SetCaption(QFileInfo(path).fileName() + QStringLiteral(" - ") +
                    QLatin1String(TApplication::kTitle));
}

FightFileSaver::FightFileSaver(TfrmTrevaloMain& main, QString path, Fight written,
                               std::unique_ptr<FightFileLock> lock)
    : QObject(&main)
    , path_(std::move(path))
    , lock_(std::move(lock))
    , written_(std::move(written)) {
    connect(&FightWatch::Of(main), &FightWatch::Changed, this,
            [this](const Fight&, const Fight& after) { Save(after); });
}

std::optional<QString> FightFileSaver::Write(const Fight& fight) {
    try {
        // Locked again first where the lock went with its folder, so that no second program
        // opens the file meanwhile; and where one has, its fight is not written over.
        lock_->Hold();
        WriteFightFile(path_, fight);
    } catch (const Exception& error) {
        return error.Message();
    }
    written_ = fight;
    failing_ = false;
    return std::nullopt;
}

void FightFileSaver::Save(const Fight& fight) {
    const std::optional<QString> failure = Write(fight);
    // std::exchange sets failing_ and returns its old value, so only the first failure in a row is
    // shown; a successful Write clears it.
    if (!failure || hushed_ || std::exchange(failing_, true))
        return;
    TApplication::ShowErrorMessage(
        *failure + QStringLiteral(".\n\nThe fight stays as it is in the window, and saving it "
                                  "is tried again at the next change"));
}

} // namespace trevalo
