// Fills the tracker with a small fight through mouse and key events on its real widgets, then
// saves the main window and the help window as the screen shows them. Meant for an X server
// (make screenshot runs it on a virtual one): the pictures are taken from the screen.
#include "components/grid/control/TDataGrid.h"
#include "components/grid/control/TInplaceEdit.h"
#include "components/grid/model/TDBDataController.h"
#include "components/grid/navigator/TGridNavigator.h"
#include "components/grid/view/TDBColumn.h"
#include "components/grid/view/TDBTableView.h"
#include "platform/TApplication.h"
#include "tracker/program/frmTrevaloProg.h"
#include "tracker/program/frmTrevaloProgHelp.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace trevalo {
namespace {

// One cell to fill in a new row: the object name of its column among the grid's children, and the
// text typed into it.
struct Cell {
    const char* column;
    QString text;
};

// Fills one grid of the main window as a user would, through navigator buttons, mouse clicks on
// cells and typed keys. The grid is looked up in frmTrevaloMain, so that form must exist before a
// Filler is made.
class Filler {
public:
    // The result of findChild is dereferenced, so the name must match a TDataGrid in the main
    // window.
    explicit Filler(const char* grid)
        : grid_(*frmTrevaloMain->findChild<TDataGrid*>(QLatin1String(grid))) {}

    /// Insert on the navigator, each cell clicked and typed into, then Post.
    void AddRow(const QList<Cell>& cells) {
        // Insert makes the new record the focused row, which is read next so that every click
        // below lands on that row's cells.
        ClickNavigator(NavigatorButton::Insert);
        const int row = grid_.View()->DataController().FocusedRow();
        for (const Cell& cell : cells) {
            // The column's cell rectangle in the focused row gives the point clicked, so the cell
            // must be on screen for the click to reach it.
            const auto* column = grid_.findChild<TDBColumn*>(QLatin1String(cell.column));
            QTest::mouseClick(&grid_, Qt::LeftButton, {},
                              grid_.Geometry().CellRect(row, column).center());
            // The click may have opened an in-place editor; Target sends the keys there, and
            // Return then writes the text into the record and closes the editor.
            QTest::keyClicks(Target(), cell.text);
            QTest::keyClick(Target(), Qt::Key_Return);
        }
        // Post commits the inserted record, so the next AddRow's Insert starts a fresh one.
        ClickNavigator(NavigatorButton::Post);
    }

private:
    // Keys go to the open editor when there is one, else to the grid itself.
    QWidget* Target() const {
        return grid_.Editor() ? static_cast<QWidget*>(grid_.Editor()) : &grid_;
    }
    // Clicks the centre of the button's rectangle, given in the navigator's own coordinates.
    void ClickNavigator(NavigatorButton button) {
        TGridNavigator* navigator = grid_.Navigator();
        QTest::mouseClick(navigator, Qt::LeftButton, {}, navigator->ButtonRect(button).center());
    }

    TDataGrid& grid_;
};

// Four combatants and two effects give the picture a filled fight; the last two combatants get no
// Passes cell typed.
void Fight() {
    Filler combatants("grdInit");
    combatants.AddRow({{"tvInitName", QStringLiteral("Street Samurai")},
                       {"tvInitInit", QStringLiteral("17")},
                       {"tvInitPasses", QStringLiteral("3")}});
    combatants.AddRow({{"tvInitName", QStringLiteral("Combat Mage")},
                       {"tvInitInit", QStringLiteral("12")},
                       {"tvInitPasses", QStringLiteral("2")}});
    combatants.AddRow({{"tvInitName", QStringLiteral("Halloweener Ganger")},
                       {"tvInitInit", QStringLiteral("9")}});
    combatants.AddRow(
        {{"tvInitName", QStringLiteral("Troll Bouncer")}, {"tvInitInit", QStringLiteral("7")}});
    // Effects go into the second grid by the same Insert, type and Post path.
    Filler effects("grdEffects");
    effects.AddRow({{"tvEffectsEffectName", QStringLiteral("Armor spell on the Samurai")},
                    {"tvEffectsEndOnTurn", QStringLiteral("4")}});
    effects.AddRow({{"tvEffectsEffectName", QStringLiteral("Smoke grenade")},
                    {"tvEffectsEndOnTurn", QStringLiteral("2")}});
}

// Clicks the menu bar at the action's place, as a user would, rather than triggering the action;
// name is the QAction's object name.
void ClickMenu(TForm& window, const char* name) {
    auto* item = window.findChild<QAction*>(QLatin1String(name));
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
}

/// What the screen shows of \p window, menu bar included.
bool Save(QWidget& window, const QString& path) {
    // A window that is never exposed cannot be grabbed, so the save fails instead.
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // grabWindow reads what the screen shows rather than rendering the widget, so the short wait
    // lets pending paints reach the screen first.
    QTest::qWait(200);
    // Grabbing the native window by its id takes in the menu bar; the file format follows the
    // path's suffix.
    if (window.screen()->grabWindow(window.winId()).save(path))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace
} // namespace trevalo

int main(int argc, char** argv) {
    trevalo::TApplication application(argc, argv);
    // The first argument names the main picture; without one it is screenshot.png in the working
    // folder.
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshot.png");
    const QFileInfo file(path);
    // The help picture sits beside the main one: "shots/main.png" gives "shots/main-help.png";
    // with no folder, path() is "." so "screenshot.png" gives "./screenshot-help.png".
    const QString helpPath = file.path() + QStringLiteral("/") + file.completeBaseName() +
                             QStringLiteral("-help.") + file.suffix();
    // Creating the forms can throw; the message goes to stderr and the exit code is 1.
    try {
        application.CreateForm(trevalo::frmTrevaloMain);
        application.CreateForm(trevalo::frmHelp);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // Fight's clicks need a shown window with real geometry, hence show and the wait before
    // filling it.
    trevalo::frmTrevaloMain->show();
    if (!QTest::qWaitForWindowExposed(trevalo::frmTrevaloMain))
        return 1;
    trevalo::Fight();
    // The main window is saved before the menu click that brings up the help window.
    if (!trevalo::Save(*trevalo::frmTrevaloMain, path))
        return 1;
    // The exit code is 0 only when both pictures were saved.
    trevalo::ClickMenu(*trevalo::frmTrevaloMain, "Help1");
    return trevalo::Save(*trevalo::frmHelp, helpPath) ? 0 : 1;
}
