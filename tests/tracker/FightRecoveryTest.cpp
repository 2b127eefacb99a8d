// A fight kept against a crash without a file, through the real window: nothing is written
// before the first change, the recovery file goes when the window does, and the file of a
// program that ended without that is offered back, Yes restoring it and No deleting it.
#include "tracker/keeping/FightRecovery.h"

#include "tests/support/EndedLockHolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TrackerFixture.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/fight/FightJson.h"
#include "tracker/fight/RecoveryFiles.h"
#include "tracker/keeping/FightParts.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace trevalo {
namespace {

using test::Bytes;

/// Three combatants and an effect, in turn 3.
Fight CrashedFight() {
    // The fight the crashed-file tests write and expect back; its counts give the question's "turn
    // 3, 3 combatant(s) and 1 effect(s)", and Cy has no initiative, so an empty optional also goes
    // through the JSON and back.
    Fight fight;
    fight.Combatants = {{QStringLiteral("Ann"), 12, 2, true},
                        {QStringLiteral("Bob"), 9, 1, false},
                        {QStringLiteral("Cy"), std::nullopt, 1, true}};
    fight.Effects = {{QStringLiteral("Smoke"), 5}};
    fight.Turn = 3;
    fight.KeepInit = true;
    return fight;
}

// Points the state folder at a fresh temporary directory per test, so no recovery file of one test
// or of the user reaches another; every check looks only in folder_.
class Recovery : public TrackerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(state_.isValid());
        // Set before the fixture's SetUp builds the window, so the window already looks in state_;
        // RecoveryFolder appends "trevalo" to this path, as the last test checks.
        qputenv("XDG_STATE_HOME", state_.path().toLocal8Bit());
        folder_ = state_.filePath(QStringLiteral("trevalo"));
        ASSERT_TRUE(QDir().mkpath(folder_));
        TrackerFixture::SetUp();
    }
    void TearDown() override {
        // The window goes first, while the variable still names the temporary folder.
        TrackerFixture::TearDown();
        qunsetenv("XDG_STATE_HOME");
    }

    /// The recovery files and locks in the state folder.
    QStringList Files() const {
        // Hidden files count too, and name order puts a recovery file just before its ".lock",
        // which the tests read as files[0] and files[1].
        return QDir(folder_).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    /// A recovery file holding \p bytes, locked by a process that has ended without unlocking.
    QString Crashed(const char* name, const QByteArray& bytes) {
        const QString path = folder_ + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        test::LockInAProgramThatEnds(path);
        return path;
    }
    void Start(QList<Qt::Key> answers) {
        // Answers are queued before Reopen because the recovery question is asked while the window
        // is being built.
        AnswerBoxes(std::move(answers));
        Reopen(KeptForRecovery());
    }
    /// Starts with each question answered by a click on its button \p buttons names in turn.
    void StartClicking(QList<QMessageBox::StandardButton> buttons) {
        QTimer clicking;
        // Polls every 5 ms while Reopen runs the boxes' modal loops, recording each visible box's
        // text and clicking the next button; with the list used up, later boxes are left alone.
        // buttons is held by reference, which holds because the timer and its connection end when
        // this method returns.
        QObject::connect(&clicking, &QTimer::timeout, [this, &buttons] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || buttons.isEmpty())
                return;
            boxTexts_.append(box->text());
            QTest::mouseClick(box->button(buttons.takeFirst()), Qt::LeftButton);
        });
        clicking.start(5);
        Reopen(KeptForRecovery());
    }
    /// One change through the window, as the user's click makes it.
    void Change() {
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        // A real click on Keep Init is the one change; a second call clicks it back.
        QTest::mouseClick(&Component<TStyledCheckBox>("chkbxKeepInit"), Qt::LeftButton);
    }

    QTemporaryDir state_;
    QString folder_;
};

TEST_F(Recovery, WritesNothingBeforeTheFirstChangeAndDeletesItsFileWithTheWindow) {
    Start({});
    EXPECT_TRUE(boxTexts_.isEmpty());
    // Before any change not even a lock exists.
    EXPECT_EQ(Files(), QStringList());
    Change();
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    // The recovery file's name starts with this process's id, and its lock sits beside it.
    EXPECT_TRUE(
        files[0].startsWith(QStringLiteral("fight-%1-").arg(QCoreApplication::applicationPid())));
    EXPECT_EQ(files[1], files[0] + QStringLiteral(".lock"));
    EXPECT_EQ(ReadFightFile(folder_ + QLatin1Char('/') + files[0]), CaptureFight(*main_));
    main_.reset();
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(Recovery, KeepsNoFileForANewFight) {
    Start({});
    Change();
    // The second click undoes the first, so the fight equals a new one: the recovery file is
    // dropped while the lock, held as long as the window lives, stays.
    Change();
    EXPECT_EQ(CaptureFight(*main_), Fight());
    ASSERT_EQ(Files().size(), 1);
    EXPECT_TRUE(Files()[0].endsWith(QStringLiteral(".lock")));
}

TEST_F(Recovery, YesRestoresACrashedFightAndKeepsItInItsOwnFile) {
    const QByteArray bytes = FightToJson(CrashedFight());
    const QString crashed = Crashed("fight-1-1.trevalo", bytes);
    // Return takes the box's default button, which restores the fight.
    Start({Qt::Key_Return});
    ASSERT_EQ(boxTexts_.size(), 1);
    EXPECT_EQ(boxTexts_[0].toStdString(),
              "Trevalo ended without being closed, while a fight was in play: turn 3, 3 "
              "combatant(s) and 1 effect(s).\n\nRestore that fight?");
    EXPECT_EQ(boxTitles_, QStringList({"Trevalo"}));
    EXPECT_EQ(CaptureFight(*main_), CrashedFight());
    // The crashed file and its lock are gone; the restored fight lives on in this process's own
    // file, byte for byte the same JSON.
    EXPECT_FALSE(QFile::exists(crashed));
    EXPECT_FALSE(QFile::exists(FightLockPath(crashed)));
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(Bytes(folder_ + QLatin1Char('/') + files[0]), bytes);
    main_.reset();
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(Recovery, NoDeletesACrashedFightAndStartsANewOne) {
    Crashed("fight-1-1.trevalo", FightToJson(CrashedFight()));
    // No is clicked rather than typed; with the crashed file deleted and no change yet, no file is
    // left at all.
    StartClicking({QMessageBox::No});
    EXPECT_EQ(boxTexts_.size(), 1);
    EXPECT_EQ(CaptureFight(*main_), Fight());
    EXPECT_EQ(Files(), QStringList());
}

// Esc, or a close of the box by its title bar or the window manager, answers nothing.
TEST_F(Recovery, ADismissedQuestionKeepsEveryFileAndComesAgainAtTheNextStart) {
    const QByteArray older = FightToJson(CrashedFight());
    Crashed("fight-1-1.trevalo", older);
    // The wait gives the second file a later time, and the newer file is the one asked about.
    QTest::qWait(20);
    Fight smoke;
    smoke.Effects = {{QStringLiteral("Smoke"), 5}};
    const QByteArray newer = FightToJson(smoke);
    Crashed("fight-2-2.trevalo", newer);
    // One pass per way of dismissing; the files stay in state_ across passes, so the second pass
    // also shows the question returning at the next start.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Esc" : "closed");
        boxTexts_.clear();
        QTimer closing;
        if (byKey) {
            AnswerBoxes({Qt::Key_Escape});
        } else {
            QObject::connect(&closing, &QTimer::timeout, [this] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    boxTexts_.append(qobject_cast<QMessageBox*>(box)->text());
                    box->close();
                }
            });
            // Closes the box from outside, as a window manager would, instead of through any of
            // its buttons.
            closing.start(5);
        }
        Reopen(KeptForRecovery());
        EXPECT_EQ(boxTexts_.size(), 1) << "the older file is not asked about after a dismissal";
        EXPECT_EQ(CaptureFight(*main_), Fight());
        EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("/fight-2-2.trevalo.lock")))
            << "the lock of the file asked about released";
        EXPECT_EQ(Bytes(folder_ + QStringLiteral("/fight-1-1.trevalo")), older);
        EXPECT_EQ(Bytes(folder_ + QStringLiteral("/fight-2-2.trevalo")), newer);
        // Rebuilds the fixture on the same folder, so the next pass is a fresh start; the test's
        // own TearDown still runs at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(Recovery, AFightItsFileCouldNotTakeIsOfferedUnderThatFilesName) {
    const QString crashed = Crashed("fight-1-1.trevalo", FightToJson(CrashedFight()));
    // A .origin note beside a recovery file names the file the fight was meant for, and the
    // question quotes that name instead of the plain crash text.
    QFile note(crashed + QStringLiteral(".origin"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("/home/gm/fights/troll \xc3\xa9.trevalo");
    note.close();
    Start({Qt::Key_Return});
    ASSERT_EQ(boxTexts_.size(), 1);
    EXPECT_EQ(boxTexts_[0].toStdString(),
              "When Trevalo ended, the fight of \"/home/gm/fights/troll \xc3\xa9.trevalo\" could "
              "not be saved to that file: turn 3, 3 combatant(s) and 1 effect(s).\n\nRestore that "
              "fight?");
    EXPECT_EQ(CaptureFight(*main_), CrashedFight());
    EXPECT_EQ(Files().size(), 2) << "the note goes with the file it named";
}

TEST_F(Recovery, DeletesTheNoteOfAFileThatIsGone) {
    QFile note(folder_ + QStringLiteral("/fight-1-1.trevalo.origin"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    Start({});
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(Recovery, OffersEachCrashedFightUntilOneIsTaken) {
    Fight older = CrashedFight();
    older.Turn = 7;
    Crashed("fight-1-1.trevalo", FightToJson(older));
    // The turn-3 file gets the later time and is offered first; No deletes it, and the second box
    // offers the turn-7 fight, which Yes restores.
    QTest::qWait(20);
    Crashed("fight-2-2.trevalo", FightToJson(CrashedFight()));
    StartClicking({QMessageBox::No, QMessageBox::Yes});
    ASSERT_EQ(boxTexts_.size(), 2);
    EXPECT_TRUE(boxTexts_[0].contains(QStringLiteral("turn 3,")));
    EXPECT_TRUE(boxTexts_[1].contains(QStringLiteral("turn 7,")));
    EXPECT_EQ(CaptureFight(*main_), older);
}

// One kind of recovery file that start must delete without a question: label names the test case,
// bytes are the file's content.
struct UnofferedFile {
    const char* label;
    QByteArray bytes;
};

class AnUnofferedFile : public Recovery, public testing::WithParamInterface<UnofferedFile> {};

TEST_P(AnUnofferedFile, IsDeletedUnasked) {
    const QString crashed = Crashed("fight-1-1.trevalo", GetParam().bytes);
    Start({});
    EXPECT_TRUE(boxTexts_.isEmpty());
    EXPECT_EQ(CaptureFight(*main_), Fight());
    EXPECT_EQ(Files(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(FightRecovery, AnUnofferedFile,
                         testing::Values(UnofferedFile{"NotJson",
                                                       "{\"format\": \"trevalo-fight\", \"vers"},
                                         UnofferedFile{"Empty", ""},
                                         UnofferedFile{"NotAFight", "{\"format\": \"other\"}"},
                                         UnofferedFile{"NewFight", FightToJson(Fight())}),
                         [](const testing::TestParamInfo<UnofferedFile>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(Recovery, LeavesTheFileOfAProgramStillRunning) {
    const QString running = folder_ + QStringLiteral("/fight-1-1.trevalo");
    WriteFightFile(running, CrashedFight());
    QLockFile lock(FightLockPath(running));
    // This process takes the lock without waiting, so the file belongs to a running program and is
    // neither offered nor changed.
    ASSERT_TRUE(lock.tryLock(0));
    Start({});
    EXPECT_TRUE(boxTexts_.isEmpty());
    EXPECT_EQ(ReadFightFile(running), CrashedFight());
}

// A program killed after locking its file but before its first write leaves a lock alone.
TEST_F(Recovery, DeletesALockWithoutFileOfAProgramThatEnded) {
    // A lock left by an ended process next to a live lock held here: only the ended one is
    // removed.
    test::LockInAProgramThatEnds(folder_ + QStringLiteral("/fight-1-1.trevalo"));
    const QString running = folder_ + QStringLiteral("/fight-2-2.trevalo");
    QLockFile lock(FightLockPath(running));
    ASSERT_TRUE(lock.tryLock(0));
    Start({});
    EXPECT_TRUE(boxTexts_.isEmpty());
    EXPECT_EQ(Files(), QStringList({"fight-2-2.trevalo.lock"}));
}

TEST(RecoveryFolder, FollowsTheStateHomeOrFallsBackUnderHome) {
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(RecoveryFolder().toStdString(), "/somewhere/state/trevalo");
    // An empty or relative value is not used; the folder falls back under the home directory, as
    // when the variable is unset.
    for (const char* unfit : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", unfit);
        EXPECT_EQ(RecoveryFolder(), QDir::homePath() + QStringLiteral("/.local/state/trevalo"));
    }
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(RecoveryFolder(), QDir::homePath() + QStringLiteral("/.local/state/trevalo"));
}

} // namespace
} // namespace trevalo
