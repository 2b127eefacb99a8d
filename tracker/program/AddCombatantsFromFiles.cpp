#include "tracker/program/AddCombatantsFromFiles.h"

#include "components/forms/PendingInput.h"
#include "components/forms/TForm.h"
#include "platform/Announcement.h"
#include "platform/Failures.h"
#include "platform/TApplication.h"
#include "tracker/fight/CombatantFiles.h"
#include "tracker/keeping/AddCombatants.h"
#include "tracker/keeping/IFightWindow.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <memory>

namespace trevalo {

namespace {

/// The local files that \p data carries; none when it carries anything else.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.append(url.toLocalFile());
    }
    return files;
}

/// What a screen reader is told after \p count combatants were added from \p paths.
QString Told(std::size_t count, const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    const QString last = names.takeLast();
    const QString files =
        names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    const QString counted =
        count == 1 ? QStringLiteral("1 combatant") : QStringLiteral("%1 combatants").arg(count);
    return QStringLiteral("%1 added from %2.").arg(counted, files);
}

} // namespace

AddCombatantsFromFiles::AddCombatantsFromFiles(IFightWindow& window)
    : QObject(&window.Form())
    , window_(window) {
    TForm& form = window.Form();
    auto* keys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &form);
    connect(keys, &QShortcut::activated, this, &AddCombatantsFromFiles::Choose);
    form.setAcceptDrops(true);
    form.installEventFilter(this);
}

void AddCombatantsFromFiles::AddDropped(const QStringList& paths) {
    // The window's own focus: during a drop the file manager has the keyboard.
    if (WritePendingInput(window_.Form().focusWidget()))
        AddFiles(paths);
}

void AddCombatantsFromFiles::AddFiles(const QStringList& paths) {
    Guard([&] { AddRead(paths, ReadCombatantFiles(paths)); });
}

void AddCombatantsFromFiles::AddRead(const QStringList& paths,
                                     const std::vector<FightCombatant>& combatants) {
    AddCombatants(window_, combatants);
    Announce(window_.Form(), Told(combatants.size(), paths));
}

void AddCombatantsFromFiles::AddOnceShown(const QStringList& paths,
                                          std::vector<FightCombatant> combatants) {
    // Connected after the undo history, which begins its steps at the end of the first event
    // after the window shows: added in an event after that one, the combatants are a step.
    auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    auto shown = std::make_shared<QMetaObject::Connection>();
    *shown =
        connect(application, &TApplication::OutermostEventHandled, this,
                [this, shown, paths, combatants = std::move(combatants)]() mutable {
                    if (!window_.Form().isVisible())
                        return;
                    disconnect(*shown);
                    QTimer::singleShot(0, this, [this, paths, combatants = std::move(combatants)] {
                        Guard([&] { AddRead(paths, combatants); });
                    });
                });
}

void AddCombatantsFromFiles::Choose() {
    // The row being typed is the user's before the dialog takes the keyboard.
    if (!WritePendingInput(window_.Form().focusWidget()))
        return;
    const QStringList paths = QFileDialog::getOpenFileNames(
        &window_.Form(), QStringLiteral("Add Combatants"), folder_,
        QStringLiteral("Fights and rosters (*.trevalo *.csv);;All files (*)"));
    if (paths.isEmpty())
        return;
    folder_ = QFileInfo(paths.constFirst()).absolutePath();
    // Nothing can be typed while the dialog is open.
    AddFiles(paths);
}

bool AddCombatantsFromFiles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (LocalFiles(drag->mimeData()).isEmpty()) {
            drag->ignore();
        } else {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = LocalFiles(drop->mimeData());
        if (paths.isEmpty())
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Added once the drop is over: a box shown inside it would hold the file manager too.
        QTimer::singleShot(0, this, [this, paths] { AddDropped(paths); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace trevalo
