// A fight kept in a file, through the real window: what is opened is what was saved, each
// action that changes the fight is written once when it is over, and a write that fails is
// told once while the fight and the old file stay.
#include "tracker/fight/FightFile.h"

#include "FileRights.h"
#include "components/controls/TStyledCheckBox.h"
#include "components/grid/view/TNavigatorButtons.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridDriver.h"
#include "tests/support/RandomFight.h"
#include "tests/support/RandomRun.h"
#include "tests/support/TrackerFixture.h"
#include "tracker/fight/FightJson.h"
#include "tracker/keeping/FightFileSaver.h"
#include "tracker/keeping/FightParts.h"
#include "tracker/keeping/FightWatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace trevalo {
namespace {

using test::Bytes;

class FightFile : public TrackerFixture {
protected:
    void SetUp() override {
        // The fixture's own setup runs first, so main_ already exists and has a title before any
        // test calls Open; path_ only names a file in the fresh folder, and nothing is made there
        // yet.
        TrackerFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("fight.trevalo"));
    }

    /// Opens \p path in a new window, as a new run of the program does, and counts the actions
    /// that change the fight.
    void Open(const QString& path) {
        // The window before is closed first, so whatever it holds of a file is gone before this
        // one takes the lock, as a new run of the program would find it; a second Take on a held
        // lock throws.
        CloseWindows();
        // The lock is taken before the file is opened and is handed over with it, so the window
        // holds both for as long as it keeps the file.
        std::unique_ptr<FightFileLock> lock = FightFileLock::Take(path);
        OpenWindows(KeptInFile{path, OpenFightFile(path), std::move(lock)});
        // The connection is made after OpenWindows, so opening does not count as a change; from
        // then on each Changed signal adds one to writes_.
        QObject::connect(&FightWatch::Of(*main_), &FightWatch::Changed,
                         [this](const Fight&, const Fight&) { ++writes_; });
        writes_ = 0;
    }
    /// Writes \p fight to the file and opens it in a new window.
    void OpenWith(const Fight& fight) {
        // The file is written directly rather than through a window, so the test checks what the
        // window reads from it.
        WriteFightFile(path_, fight);
        Open(path_);
    }
    /// Whether the file holds the fight the window shows.
    bool FileHoldsTheWindow() const { return Bytes(path_) == FightToJson(CaptureFight(*main_)); }

    /// As the user's click does, it makes the window active again after a box.
    void Click(const char* checkBox) {
        main_->activateWindow();
        // If the window never becomes active, the assertion returns here instead of clicking into
        // an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        QTest::mouseClick(&Component<TStyledCheckBox>(checkBox), Qt::LeftButton);
    }

    // Each test gets its own temporary folder, which goes away with the fixture; path_ and any
    // links or leftovers lie inside it.
    QTemporaryDir folder_;
    QString path_;
    // The number of FightWatch::Changed signals since the last Open, which tests compare with the
    // writes an action should make.
    int writes_ = 0;
};

/// Three combatants, two effects that end on turn 2 and one later.
Fight SmallFight() {
    Fight fight;
    // Each combatant is name, initiative, passes and active, in the order the JSON test's expected
    // rows show; Bob and Cy tie at 9.
    fight.Combatants = {{QStringLiteral("Ann"), 12, 2, true},
                        {QStringLiteral("Bob"), 9, 1, true},
                        {QStringLiteral("Cy"), 9, 1, true}};
    // Haste and Blind end on turn 2, so one New Turn asks two questions; Shield stays.
    fight.Effects = {
        {QStringLiteral("Haste"), 2}, {QStringLiteral("Blind"), 2}, {QStringLiteral("Shield"), 8}};
    return fight;
}

TEST_F(FightFile, AFileNotThereYetIsMadeWithANewFightAndTheTitleNamesIt) {
    // The title is read before Open, from the window SetUp made without a file, so the test shows
    // that opening the file is what changes it.
    const QString before = main_->windowTitle();
    ASSERT_FALSE(QFile::exists(path_));
    Open(path_);
    // Opening a path that does not exist makes the file at once, holding the JSON of an empty
    // Fight.
    EXPECT_EQ(Bytes(path_), FightToJson(Fight()));
    EXPECT_EQ(CaptureFight(*main_), Fight());
    EXPECT_EQ(before, QStringLiteral("Main"));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("fight.trevalo - Trevalo"));
    // Only the fight file and its lock are in the folder, so no temporary or backup file is left
    // beside them.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files),
              QStringList({"fight.trevalo", "fight.trevalo.lock"}));
}

TEST_F(FightFile, WhatIsSavedComesBackAndIsSavedInTheSameBytes) {
    // RandomRunSettings gives the seed and the number of steps, with 12 passed for this test, so a
    // failing run can be repeated from its seed.
    const test::RandomRun run = test::RandomRunSettings("TREVALO_FIGHT_FILES", 12);
    std::mt19937 random(run.Seed);
    for (std::uint64_t i = 0; i < run.Steps; ++i) {
        SCOPED_TRACE(i);
        // Every fourth fight (i = 3, 7, 11) is built with 3000 as RandomFight's size argument and
        // the others with 12, so large fights go through the window too.
        const Fight fight = test::RandomFight(random, i % 4 == 3 ? 3000 : 12);
        const QByteArray saved = FightToJson(fight);
        OpenWith(fight);
        ASSERT_EQ(CaptureFight(*main_), fight);
        // Ticked and unticked again: two changes, each saved, the second one back to the fight.
        Click("chkbxKeepInit");
        EXPECT_EQ(writes_, 1);
        // The keep-initiative flag is part of what is saved, so the first tick must change the
        // file's bytes.
        EXPECT_NE(Bytes(path_), saved);
        Click("chkbxKeepInit");
        EXPECT_EQ(writes_, 2);
        // The untick puts the flag back, and the bytes must then equal saved exactly: the same
        // fight is written as the same bytes.
        EXPECT_EQ(Bytes(path_), saved);
    }
}

TEST_F(FightFile, TrickyNamesComeBackThroughTheWindowAndAreSavedInTheSameBytes) {
    const Fight fight = test::TrickyFight();
    const QByteArray saved = FightToJson(fight);
    OpenWith(fight);
    EXPECT_EQ(CaptureFight(*main_), fight);
    Click("chkbxKeepInit");
    // The two clicks cancel out, so the file must end byte for byte as saved even though it was
    // written twice.
    Click("chkbxKeepInit");
    EXPECT_EQ(writes_, 2);
    EXPECT_EQ(Bytes(path_), saved);
}

// label names the test instance; act drives the window through the fixture and the two grids;
// writes is how many FightWatch changes the action must make.
struct Action {
    const char* label;
    std::function<void(FightFile&, GridDriver&, GridDriver&)> act;
    int writes;
};

// The using-declarations make the fixture's protected helpers public, so the lambdas, which get
// only a FightFile&, can reach them after a static_cast to EachAction.
class EachAction : public FightFile, public testing::WithParamInterface<Action> {
public:
    using FightFile::AnswerBoxes;
    using FightFile::Click;
    using FightFile::ClickMenu;
    // This gives the lambdas the window, which is protected in the fixture.
    TfrmTrevaloMain& Main() { return *main_; }
};

TEST_P(EachAction, IsWrittenOnceWhenItIsOver) {
    OpenWith(SmallFight());
    const QByteArray before = Bytes(path_);
    GridDriver combatants(Component<TDataGrid>("grdInit"));
    GridDriver effects(Component<TDataGrid>("grdEffects"));
    // The file as it stands whenever a question waits for its answer.
    QList<QByteArray> whileAsking;
    QTimer peek;
    // The 1 ms timer keeps firing inside the nested event loop of each box, so the file's bytes
    // are sampled while a modal dialog is up.
    QObject::connect(&peek, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget())
            whileAsking.append(Bytes(path_));
    });
    peek.start(1);

    GetParam().act(*this, combatants, effects);
    EXPECT_EQ(writes_, GetParam().writes);
    EXPECT_TRUE(FileHoldsTheWindow());
    // The file is unchanged exactly when the action expects no write, so an action with one write
    // must change the bytes.
    EXPECT_EQ(Bytes(path_) == before, GetParam().writes == 0);
    // Every sample taken while a box was open must equal the file from before the action, so no
    // write happens until the questions are answered.
    EXPECT_EQ(whileAsking.count(before), whileAsking.size()) << "the file waits for the answers";
    EXPECT_EQ(boxTexts_.filter(QStringLiteral("unexpected")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    FightFile, EachAction,
    testing::Values(Action{"RowTypedAndPosted",
                           [](FightFile&, GridDriver& combatants, GridDriver&) {
                               combatants.ClickNavigator(NavigatorButton::Insert);
                               combatants.Type(QStringLiteral("Dee"));
                               combatants.Key(Qt::Key_Tab);
                               combatants.Type(QStringLiteral("15"));
                               // Post ends the row, and that is the single write; nothing typed
                               // before it is written.
                               combatants.ClickNavigator(NavigatorButton::Post);
                           },
                           1},
                    Action{"RowBegunAndCancelled",
                           [](FightFile&, GridDriver& combatants, GridDriver&) {
                               combatants.ClickNavigator(NavigatorButton::Insert);
                               combatants.Type(QStringLiteral("Dee"));
                               // Cancel drops the row being typed, so the fight is as before and
                               // nothing is written.
                               combatants.ClickNavigator(NavigatorButton::Cancel);
                           },
                           0},
                    Action{"Done",
                           [](FightFile&, GridDriver& combatants, GridDriver&) {
                               combatants.ClickCell(0, "tvInitDoneButton");
                           },
                           1},
                    Action{"CombatantDeleted",
                           [](FightFile& test, GridDriver& combatants, GridDriver&) {
                               // Return accepts the deletion question, and one write follows; in
                               // DeletionCancelled, Escape declines it and nothing is written.
                               static_cast<EachAction&>(test).AnswerBoxes({Qt::Key_Return});
                               combatants.ClickCell(1, "tvInitDeleteButton");
                           },
                           1},
                    Action{"DeletionCancelled",
                           [](FightFile& test, GridDriver& combatants, GridDriver&) {
                               static_cast<EachAction&>(test).AnswerBoxes({Qt::Key_Escape});
                               combatants.ClickCell(1, "tvInitDeleteButton");
                           },
                           0},
                    Action{"EffectDeleted",
                           [](FightFile& test, GridDriver&, GridDriver& effects) {
                               static_cast<EachAction&>(test).AnswerBoxes({Qt::Key_Return});
                               effects.ClickCell(0, "tvEffectsDeleteEffect");
                           },
                           1},
                    Action{"NewInitPass",
                           [](FightFile& test, GridDriver&, GridDriver&) {
                               auto& each = static_cast<EachAction&>(test);
                               each.ClickMenu(each.Main(), "NewInitPass1");
                           },
                           1},
                    Action{"NewTurnWithItsQuestions",
                           [](FightFile& test, GridDriver&, GridDriver&) {
                               auto& each = static_cast<EachAction&>(test);
                               // SmallFight's Haste and Blind both end on turn 2, so New Turn asks
                               // twice: Return answers the first and Escape the second, and the
                               // whole turn is still one write.
                               each.AnswerBoxes({Qt::Key_Return, Qt::Key_Escape});
                               each.ClickMenu(each.Main(), "NewTurn1");
                           },
                           1},
                    Action{"ShowAllEntries",
                           [](FightFile& test, GridDriver&, GridDriver&) {
                               static_cast<EachAction&>(test).Click("ckbxShowAll");
                           },
                           1},
                    Action{"KeepInit",
                           [](FightFile& test, GridDriver&, GridDriver&) {
                               static_cast<EachAction&>(test).Click("chkbxKeepInit");
                           },
                           1},
                    Action{"UsePasses",
                           [](FightFile& test, GridDriver&, GridDriver&) {
                               static_cast<EachAction&>(test).Click("chkbxPasses");
                           },
                           1},
                    Action{"SortedByAHeader",
                           [](FightFile&, GridDriver& combatants, GridDriver&) {
                               // Sorting by a header is expected to leave the fight unchanged, so
                               // no write follows.
                               combatants.ClickHeader("tvInitName");
                           },
                           0}),
    [](const testing::TestParamInfo<Action>& info) { return std::string(info.param.label); });

TEST_F(FightFile, NewTurnOverAThousandCombatantsIsWrittenOnce) {
    Fight fight;
    for (int i = 0; i < 1000; ++i)
        fight.Combatants.push_back({QStringLiteral("C%1").arg(i), i % 30, 1 + i % 4, i % 3 == 0});
    fight.Effects = {{QStringLiteral("Haste"), 2}};
    OpenWith(fight);
    // Only Haste ends on turn 2, so there is one question, answered with Return.
    AnswerBoxes({Qt::Key_Return});
    ClickMenu(*main_, "NewTurn1");
    // New Turn changes every one of the thousand rows, and it must still be a single write.
    EXPECT_EQ(writes_, 1);
    EXPECT_TRUE(FileHoldsTheWindow());
    const Fight saved = ReadFightFile(path_);
    EXPECT_EQ(saved.Turn, 2);
    EXPECT_TRUE(saved.Effects.empty());
    // This fight leaves KeepInit at its default, and after New Turn every saved initiative is 0.
    EXPECT_TRUE(std::all_of(saved.Combatants.begin(), saved.Combatants.end(),
                            [](const FightCombatant& row) { return row.Init == 0; }));
}

/// A cause of failed writes, set up and taken away again.
struct Obstacle {
    // raise makes writes into the folder fail; remove undoes it so that the next write can
    // succeed.
    const char* label;
    std::function<void(const QString& folder)> raise;
    std::function<void(const QString& folder)> remove;
};

class AFailedWrite : public FightFile, public testing::WithParamInterface<Obstacle> {};

TEST_P(AFailedWrite, IsToldOnceAndTheNextChangeAfterItsCauseIsGoneIsSaved) {
    OpenWith(SmallFight());
    const QByteArray before = Bytes(path_);
    const Obstacle& obstacle = GetParam();
    {
        const test::FileRightsHold rights;
        obstacle.raise(folder_.path());
        AnswerBoxes({Qt::Key_Return});
        // This click is a change the file cannot take, so exactly one box follows and the file
        // keeps its old bytes.
        Click("chkbxKeepInit");
        EXPECT_EQ(boxTitles_, QStringList({"Trevalo"}));
        ASSERT_EQ(boxTexts_.size(), 1);
        EXPECT_TRUE(boxTexts_[0].startsWith(QStringLiteral("Cannot save the fight to \"") +
                                            QDir::toNativeSeparators(path_) +
                                            QStringLiteral("\": ")))
            << boxTexts_[0].toStdString();
        EXPECT_TRUE(boxTexts_[0].endsWith(
            QStringLiteral("The fight stays as it is in the window, and saving it is tried again "
                           "at the next change.")));
        EXPECT_EQ(Bytes(path_), before);

        AnswerBoxes({Qt::Key_Escape, Qt::Key_Escape});
        ClickMenu(*main_, "NewTurn1");
        Click("ckbxShowAll");
        // The failed writes after New Turn and Show All are not told again, so boxTexts_ grows
        // from 1 to 3: just the two questions.
        EXPECT_EQ(boxTexts_.size(), 3) << "two questions of New Turn, no second message";
        EXPECT_EQ(boxTexts_.filter(QStringLiteral("unexpected")), QStringList());
        EXPECT_EQ(Bytes(path_), before);
        // The window keeps the change even though the file could not take it.
        EXPECT_TRUE(Component<TStyledCheckBox>("ckbxShowAll").isChecked());
        obstacle.remove(folder_.path());
    }
    // Once the obstacle is gone, this change writes the whole fight in the window, including the
    // changes that failed before.
    Click("chkbxPasses");
    EXPECT_TRUE(FileHoldsTheWindow());
    // Even after the failures, no temporary file is left beside the fight file and its lock.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files),
              QStringList({"fight.trevalo", "fight.trevalo.lock"}));

    // Once a write has succeeded, the next failure is told again.
    const test::FileRightsHold rights;
    obstacle.raise(folder_.path());
    AnswerBoxes({Qt::Key_Return});
    Click("chkbxPasses");
    // After one write has succeeded, the new failure is told again: 3 boxes become 4.
    EXPECT_EQ(boxTexts_.size(), 4);
    obstacle.remove(folder_.path());
}

void LimitFileSize(rlim_t size) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is changed, capped at the hard limit; remove passes RLIM_INFINITY, which
    // raises it back to that hard limit.
    limit.rlim_cur = std::min(size, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

INSTANTIATE_TEST_SUITE_P(
    FightFile, AFailedWrite,
    testing::Values(Obstacle{"FileSizeLimit", [](const QString&) { LimitFileSize(64); },
                             [](const QString&) { LimitFileSize(RLIM_INFINITY); }},
                    // Saved under one name, the file would part from its other one.
                    Obstacle{"ASecondName",
                             [](const QString& folder) {
                                 const QByteArray file =
                                     QFile::encodeName(folder) + "/fight.trevalo";
                                 const QByteArray second =
                                     QFile::encodeName(folder) + "/second.trevalo";
                                 // The hard link gives the same file the name second.trevalo as
                                 // well; remove deletes only that second name.
                                 ASSERT_EQ(::link(file.constData(), second.constData()), 0);
                             },
                             [](const QString& folder) {
                                 QFile::remove(folder + QStringLiteral("/second.trevalo"));
                             }},
                    Obstacle{"ReadOnlyFolder",
                             [](const QString& folder) {
                                 // Without write permission on the folder, no new file can be made
                                 // in it.
                                 QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                             },
                             [](const QString& folder) {
                                 // Write permission comes back for the owner, so the next save can
                                 // succeed and the temporary folder can be removed.
                                 QFile::setPermissions(folder, QFile::ReadOwner |
                                                                   QFile::WriteOwner |
                                                                   QFile::ExeOwner);
                             }}),
    [](const testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.label); });

} // namespace
} // namespace trevalo
