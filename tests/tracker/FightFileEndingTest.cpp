// The end of a program that keeps its fight in a file, through the real window: closing posts
// the row being edited first, and a fight that the file could not take is kept for the next
// start, which offers it under the file's name.
#include "tracker/keeping/FightFileEnding.h"

#include "components/controls/TStyledCheckBox.h"
#include "components/grid/view/TNavigatorButtons.h"
#include "tests/support/GridDriver.h"
#include "tests/support/TrackerFixture.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/fight/RecoveryFiles.h"
#include "tracker/keeping/FightParts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace trevalo {
namespace {

class Ending : public TrackerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(state_.isValid() && fights_.isValid());
        qputenv("XDG_STATE_HOME", state_.path().toLocal8Bit());
        path_ = fights_.filePath(QStringLiteral("fight.trevalo"));
        std::unique_ptr<FightFileLock> lock = FightFileLock::Take(path_);
        OpenWindows(KeptInFile{path_, OpenFightFile(path_), std::move(lock)});
    }
    void TearDown() override {
        TrackerFixture::TearDown();
        qunsetenv("XDG_STATE_HOME");
    }

    /// Inserts a combatant and types \p name and \p init into its cells, the editor left open.
    void TypeCombatant(const QString& name, const QString& init) {
        GridDriver grid(Component<TDataGrid>("grdInit"));
        grid.ClickNavigator(NavigatorButton::Insert);
        grid.Type(name);
        grid.Key(Qt::Key_Tab);
        grid.Type(init);
    }
    void Click(const char* checkBox) {
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        QTest::mouseClick(&Component<TStyledCheckBox>(checkBox), Qt::LeftButton);
    }
    /// A change that the file cannot take, its folder gone; the failure's box answered.
    void ChangeWithoutFolder() {
        ASSERT_TRUE(QDir(fights_.path()).removeRecursively());
        AnswerBoxes({Qt::Key_Return});
        Click("chkbxKeepInit");
        ASSERT_EQ(boxTexts_.size(), 1);
        boxTexts_.clear();
    }
    /// The files of the recovery folder.
    QStringList Kept() const {
        return QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir state_;
    QTemporaryDir fights_;
    QString path_;
};

TEST_F(Ending, CtrlQPostsTheRowBeingEditedIntoTheFile) {
    TypeCombatant(QStringLiteral("Goblin"), QStringLiteral("16"));
    GridDriver(Component<TDataGrid>("grdInit")).Key(Qt::Key_Return);
    ASSERT_EQ(Combatants().State(), TDataSetState::dsInsert) << "Enter writes, and posts nothing";
    AnswerBoxes({});
    PressKey(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(boxTexts_, QStringList());
    const Fight saved = ReadFightFile(path_);
    ASSERT_EQ(saved.Combatants.size(), 1u);
    EXPECT_EQ(saved.Combatants[0].Name, QStringLiteral("Goblin"));
    EXPECT_EQ(saved.Combatants[0].Init, 16);
    EXPECT_EQ(Kept(), QStringList());
}

// The window's own close, as its title bar and Alt+F4 ask for it: the value is told, the row
// dropped, and the window closes.
TEST_F(Ending, AValueThatCannotBeWrittenIsToldAndItsRowDroppedAsTheWindowCloses) {
    TypeCombatant(QStringLiteral("Goblin"), QStringLiteral("1x"));
    AnswerBoxes({Qt::Key_Return});
    main_->close();
    EXPECT_EQ(boxTexts_, QStringList({"'1x' is not a valid integer value for field 'Init'"}));
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(ReadFightFile(path_), Fight());
    EXPECT_EQ(Kept(), QStringList());
}

// Ctrl+Q is a command: as every command, it stops at typing that cannot be written.
TEST_F(Ending, CtrlQStopsAtAValueThatCannotBeWrittenWithTheTypingKept) {
    TypeCombatant(QStringLiteral("Goblin"), QStringLiteral("1x"));
    AnswerBoxes({Qt::Key_Return});
    PressKey(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(boxTexts_, QStringList({"'1x' is not a valid integer value for field 'Init'"}));
    EXPECT_TRUE(main_->isVisible());
    TInplaceEdit* editor = Component<TDataGrid>("grdInit").Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1x"));
}

TEST_F(Ending, AFightTheFileCannotTakeIsKeptAndOfferedAtTheNextStartUnderTheFilesName) {
    ChangeWithoutFolder();
    TypeCombatant(QStringLiteral("Goblin"), QStringLiteral("16"));
    const QString native = QDir::toNativeSeparators(path_);
    AnswerBoxes({Qt::Key_Return});
    main_->close();
    const QStringList kept = Kept();
    ASSERT_EQ(kept.size(), 3) << kept.join(u' ').toStdString();
    const QString recovery = RecoveryFolder() + QLatin1Char('/') + kept[0];
    EXPECT_EQ(kept[1], kept[0] + QStringLiteral(".lock")) << "locked while the program runs";
    EXPECT_EQ(kept[2], kept[0] + QStringLiteral(".origin"));
    ASSERT_EQ(boxTexts_.size(), 1);
    EXPECT_TRUE(boxTexts_[0].startsWith(QStringLiteral("Cannot save the fight to \"") + native +
                                        QStringLiteral("\": ")))
        << boxTexts_[0].toStdString();
    EXPECT_TRUE(boxTexts_[0].endsWith(
        QStringLiteral(".\n\nIt was kept in \"") + QDir::toNativeSeparators(recovery) +
        QStringLiteral("\" instead: the next start of Trevalo without a file offers it back.")))
        << boxTexts_[0].toStdString();
    const Fight fight = CaptureFight(*main_);
    EXPECT_EQ(fight.Combatants.size(), 1u);
    EXPECT_TRUE(fight.KeepInit);
    EXPECT_EQ(ReadFightFile(recovery), fight);
    EXPECT_EQ(ReadOrigin(recovery), path_);

    TearDown();
    qputenv("XDG_STATE_HOME", state_.path().toLocal8Bit());
    boxTexts_.clear();
    AnswerBoxes({Qt::Key_Return});
    OpenWindows(KeptForRecovery());
    ASSERT_EQ(boxTexts_.size(), 1);
    EXPECT_TRUE(boxTexts_[0].startsWith(QStringLiteral("When Trevalo ended, the fight of \"") +
                                        native + QStringLiteral("\" could not be saved")))
        << boxTexts_[0].toStdString();
    EXPECT_EQ(CaptureFight(*main_), fight);
}

TEST_F(Ending, NothingIsKeptBesideAFileThatTakesTheFightAtTheClose) {
    ChangeWithoutFolder();
    ASSERT_TRUE(QDir().mkpath(fights_.path()));
    AnswerBoxes({});
    main_->close();
    EXPECT_EQ(boxTexts_, QStringList());
    EXPECT_EQ(ReadFightFile(path_), CaptureFight(*main_));
    EXPECT_EQ(Kept(), QStringList());
}

TEST_F(Ending, AFightThatCannotBeKeptAnywhereIsToldLost) {
    ChangeWithoutFolder();
    // Not even root makes a folder where a file stands.
    QFile blocker(RecoveryFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    AnswerBoxes({Qt::Key_Return});
    main_->close();
    ASSERT_EQ(boxTexts_.size(), 1);
    EXPECT_TRUE(boxTexts_[0].contains(
        QStringLiteral(".\n\nNor can it be kept for the next start: Cannot make the folder \"") +
        QDir::toNativeSeparators(RecoveryFolder()) + QStringLiteral("\". ")))
        << boxTexts_[0].toStdString();
    EXPECT_TRUE(
        boxTexts_[0].endsWith(QStringLiteral("The fight in the window is lost as Trevalo ends.")));
    EXPECT_FALSE(main_->isVisible());
}

} // namespace
} // namespace trevalo
