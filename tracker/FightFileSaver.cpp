#include "tracker/FightFileSaver.h"

#include "platform/Exception.h"
#include "platform/TApplication.h"
#include "tracker/FightFile.h"
#include "tracker/FightWatch.h"
#include "tracker/FightWindow.h"
#include "tracker/frmTrevaloProg.h"

#include <QFileInfo>

namespace trevalo {

void FightFileSaver::Keep(TfrmTrevaloMain& main, const QString& path, const Fight& fight,
                          std::unique_ptr<FightFileLock> lock) {
    RestoreFight(main, fight);
    new FightFileSaver(main, path, std::move(lock));
    main.SetCaption(QFileInfo(path).fileName() + QStringLiteral(" - ") +
                    QLatin1String(TApplication::kTitle));
}

FightFileSaver::FightFileSaver(TfrmTrevaloMain& main, QString path,
                               std::unique_ptr<FightFileLock> lock)
    : QObject(&main)
    , path_(std::move(path))
    , lock_(std::move(lock)) {
    connect(&FightWatch::Of(main), &FightWatch::Changed, this,
            [this](const Fight&, const Fight& after) { Save(after); });
}

void FightFileSaver::Save(const Fight& fight) {
    try {
        // Locked again first where the lock went with its folder, so that no second program
        // opens the file meanwhile; and where one has, its fight is not written over.
        lock_->Hold();
        WriteFightFile(path_, fight);
        failing_ = false;
    } catch (const Exception& error) {
        if (failing_)
            return;
        failing_ = true;
        TApplication::ShowErrorMessage(
            error.Message() + QStringLiteral(".\n\nThe fight stays as it is in the window, and "
                                             "saving it is tried again at the next change"));
    }
}

} // namespace trevalo
