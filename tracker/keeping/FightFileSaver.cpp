#include "tracker/keeping/FightFileSaver.h"

#include "platform/TApplication.h"
#include "tracker/fight/FightFile.h"
#include "tracker/keeping/FightWatch.h"

namespace trevalo {

FightFileSaver::FightFileSaver(QObject& owner, FightWatch& watch, QString path, Fight written,
                               std::unique_ptr<FightFileLock> lock)
    : QObject(&owner)
    , path_(std::move(path))
    , lock_(std::move(lock))
    , written_(std::move(written))
    , writes_([](const QString& failure) {
        TApplication::ShowErrorMessage(
            failure + QStringLiteral(".\n\nThe fight stays as it is in the window, and saving "
                                     "it is tried again at the next change"));
    }) {
    connect(&watch, &FightWatch::Changed, this, [this](const Fight&, const Fight& after) {
        writes_.Run([this, &after] { WriteNow(after); });
    });
}

std::optional<QString> FightFileSaver::Write(const Fight& fight) {
    return writes_.Try([this, &fight] { WriteNow(fight); });
}

void FightFileSaver::WriteNow(const Fight& fight) {
    // Locked again first where the lock went with its folder, so that no second program opens
    // the file meanwhile; and where one has, its fight is not written over.
    lock_->Hold();
    WriteFightFile(path_, fight);
    written_ = fight;
}

} // namespace trevalo
