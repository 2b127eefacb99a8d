/*
 * Keeps the fight of a file-kept program through every way the program ends. An application-wide
 * event filter marks a quit; the first close of the main form outside a quit runs Close, which
 * settles the edited rows and then runs KeepFight, telling the result in one box. Logging out and
 * aboutToQuit run KeepQuietly, which keeps the fight the same way but only logs. KeepFight writes
 * the file, falls back to the FightRescue file, and deletes that rescue once the file holds the
 * fight.
 */
#include "tracker/keeping/FightFileEnding.h"

#include "components/forms/PendingInput.h"
#include "components/forms/TForm.h"
#include "platform/Exception.h"
#include "platform/TApplication.h"
#include "tracker/keeping/FightFileSaver.h"
#include "tracker/keeping/FightParts.h"
#include "tracker/keeping/FightWatch.h"

#include <QDir>
#include <QGuiApplication>

namespace trevalo {

FightFileEnding::FightFileEnding(IFightWindow& window, FightWatch& watch, FightFileSaver& saver)
    : QObject(&window.Form())
    , window_(window)
    , main_(window.Form())
    , watch_(watch)
    , saver_(saver)
    , rescue_(saver.Path()) {
    // The application's filter sees the quit, which closes every window, before the close.
    qApp->installEventFilter(this);
    // Logging out may end the program without its loop's end, or be cancelled: the recovery
    // file stays locked until the program ends.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &FightFileEnding::KeepQuietly);
    // Release unlocks the rescue file but leaves it in place, so the next start may offer it.
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, [this] {
        saver_.Hush();
        KeepQuietly();
        rescue_.Release();
    });
}

bool FightFileEnding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Quit) {
        // During a quit, the closes of the windows skip Close, and aboutToQuit keeps the fight
        // without a box; std::exchange below lets only the first other close run Close.
        quitting_ = true;
        saver_.Hush();
    } else if (event->type() == QEvent::Close && watched == &main_ && !quitting_ &&
               !std::exchange(closed_, true)) {
        Close();
    }
    return false;
}

void FightFileEnding::Close() {
    // The saver is hushed first, so that a failed write while rows settle, or in KeepFight, is
    // told only by KeepFight's one message.
    saver_.Hush();
    std::optional<QString> told;
    // Whatever fails here, the window closes.
    Guard([this] { SettleRows(); });
    Guard([this, &told] { told = KeepFight(); });
    if (told)
        TApplication::ShowErrorMessage(*told);
}

void FightFileEnding::SettleRows() {
    const FightParts parts(window_);
    const struct {
        const char* Grid;
        TWorkingView* View;
    } tables[] = {{"grdInit", parts.Combatants}, {"grdEffects", parts.Effects}};
    QWidget* typing = main_.focusWidget();
    // When the focused editor's text cannot be written, the row of the grid that holds the editor
    // is cancelled rather than posted.
    if (!WritePendingInput(typing)) {
        for (const auto& table : tables) {
            const auto* grid =
                qobject_cast<QWidget*>(main_.FindComponent(QLatin1String(table.Grid)));
            if (grid && grid->isAncestorOf(typing))
                table.View->Cancel();
        }
    }
    for (const auto& table : tables) {
        // A table whose row fails to post is cancelled alone; the other table is still settled.
        if (!Guard([&table] { table.View->Settle(); }))
            table.View->Cancel();
    }
}

std::optional<QString> FightFileEnding::KeepFight() {
    watch_.ActionOver();
    const Fight& fight = watch_.Current();
    // The file holds the fight already, so a rescue kept earlier, such as at a logout, is deleted
    // and unlocked.
    if (saver_.Holds(fight)) {
        rescue_.Delete();
        return std::nullopt;
    }
    const std::optional<QString> failure = saver_.Write(fight);
    if (!failure) {
        rescue_.Delete();
        return std::nullopt;
    }
    // Each message starts with the file's failure, so the user reads first why saving failed and
    // then where the fight went.
    try {
        rescue_.Keep(fight);
    } catch (const Exception& error) {
        return QStringLiteral("%1.\n\nNor can it be kept for the next start: %2. The fight in "
                              "the window is lost as Trevalo ends")
            .arg(*failure, error.Message());
    }
    return QStringLiteral("%1.\n\nIt was kept in \"%2\" instead: the next start of Trevalo "
                          "without a file offers it back")
        .arg(*failure, QDir::toNativeSeparators(rescue_.Path()));
}

void FightFileEnding::KeepQuietly() {
    Guard([this] {
        watch_.ActionOver();
        // Kept at the user's close, and told there.
        if (rescue_.Holds(watch_.Current()))
            return;
        if (const std::optional<QString> told = KeepFight())
            qWarning("Trevalo: %s", qUtf8Printable(*told));
    });
}

} // namespace trevalo
