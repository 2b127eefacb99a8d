// Runs from a folder without the record engine beside it.
#include "platform/Exception.h"
#include "platform/TApplication.h"
#include "tracker/program/frmTrevaloProg.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace trevalo {
namespace {

// Creates the main form where the record engine cannot be loaded, and checks that the Exception
// reaches this caller with its message, that frmTrevaloMain stays null and that no top-level
// window is left visible.
TEST(StartWithoutEngine, TheMainWindowIsNotCreatedAndTheLoadErrorGoesToTheCaller) {
    // The running application is used as a TApplication, because CreateForm belongs to that class.
    auto& application = *static_cast<TApplication*>(QCoreApplication::instance());
    QString message;
    try {
        application.CreateForm(frmTrevaloMain);
    } catch (const Exception& error) {
        message = error.Message();
    }
    EXPECT_EQ(message, QStringLiteral("Error loading record engine library"));
    EXPECT_EQ(frmTrevaloMain, nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

} // namespace
} // namespace trevalo
