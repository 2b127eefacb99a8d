#include "tracker/keeping/RecoveredFight.h"

#include "platform/Exception.h"
#include "platform/QuestionBox.h"
#include "platform/TApplication.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/fight/RecoveryFiles.h"

#include <QDir>
#include <QFile>

namespace trevalo {

namespace {

const QString kPattern = QStringLiteral("fight-*.trevalo");

// A program that ended after locking its recovery file but before writing it, or while its
// fight was a new one, leaves a lock without a file, which no start would offer or take down;
// one that ended while it kept a fight its file could not take may leave the note of that file.
void DeleteLeftoversWithoutFile(const QDir& folder) {
    const qsizetype lockSuffix = FightLockPath(QString()).size();
    for (const QString& name : folder.entryList({FightLockPath(kPattern)}, QDir::Files)) {
        if (QFile::exists(folder.filePath(name.chopped(lockSuffix))))
            continue;
        QLockFile lock(folder.filePath(name));
        if (TryFightLock(lock))
            lock.unlock();
    }
    const qsizetype noteSuffix = OriginNotePath(QString()).size();
    for (const QString& name : folder.entryList({OriginNotePath(kPattern)}, QDir::Files)) {
        const QString path = folder.filePath(name.chopped(noteSuffix));
        QLockFile lock(FightLockPath(path));
        if (!QFile::exists(path) && TryFightLock(lock))
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

QString RecoveryQuestion(const Fight& fight, const QString& origin) {
    const QString what = origin.isEmpty()
                             ? QStringLiteral("Trevalo ended without being closed, while a fight "
                                              "was in play")
                             : QStringLiteral("When Trevalo ended, the fight of \"%1\" could not "
                                              "be saved to that file")
                                   .arg(QDir::toNativeSeparators(origin));
    return QStringLiteral("%1: turn %2, %3 combatant(s) and %4 effect(s).\n\nRestore that fight?")
        .arg(what)
        .arg(fight.Turn)
        .arg(fight.Combatants.size())
        .arg(fight.Effects.size());
}

std::optional<RecoveredFight> OfferRecoveredFight() {
    std::optional<RecoveredFight> taken;
    const QDir folder(RecoveryFolder());
    for (const QString& name : folder.entryList({kPattern}, QDir::Files, QDir::Time)) {
        const QString path = folder.filePath(name);
        // Held while it is asked about, so that no other program offers it too.
        auto lock = std::make_unique<QLockFile>(FightLockPath(path));
        if (!TryFightLock(*lock))
            continue;
        std::optional<Fight> fight;
        try {
            fight = ReadFightFile(path);
        } catch (const Exception&) {
        }
        const Reply reply = fight && *fight != Fight()
                                ? AskYesNo(RecoveryQuestion(*fight, ReadOrigin(path)),
                                           QLatin1String(TApplication::kTitle))
                                : Reply::No;
        if (reply == Reply::Yes)
            taken = RecoveredFight{path, std::move(*fight), std::move(lock)};
        // Asked and not answered, the question waits for the next start, with the others.
        if (reply != Reply::No)
            break;
        DeleteRecoveryFile(path);
    }
    DeleteLeftoversWithoutFile(folder);
    return taken;
}

} // namespace trevalo
