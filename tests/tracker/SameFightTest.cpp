// One program per fight, whatever its name: a second program on a fight file that a running
// program holds, by any name that leads to that file, is refused as on the same name and leaves
// the first one as it was; and the file keeps its lock while it is open, also after its folder
// was removed and made again.
#include "StartOnAFile.h"
#include "components/controls/TStyledCheckBox.h"
#include "tests/support/FileBytes.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/fight/FightJson.h"
#include "tracker/keeping/FightParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace trevalo {
namespace {

using test::Bytes;

Fight TwoCombatants() {
    Fight fight;
    fight.Combatants = {{QStringLiteral("Ann"), 12, 2, true}, {QStringLiteral("Bob"), 9, 1, true}};
    return fight;
}

/// Another program on the fight named \p name: it takes the fight's lock as the program does,
/// and holds it until it ends as a crash ends it, its lock left behind.
class OtherProgram {
public:
    explicit OtherProgram(const QString& name) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            try {
                const std::unique_ptr<FightFileLock> lock = FightFileLock::Take(name);
                const char held = 1;
                if (::write(ready[1], &held, 1) == 1)
                    ::pause();
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char held = 0;
        holds_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherProgram() { End(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void End() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    /// Whether it took the lock.
    bool Holds() const { return holds_; }
    qint64 Pid() const { return pid_; }
    /// What a program refused for it says of it.
    QString Refusal() const {
        return QStringLiteral("it is open in another program, %1 (process %2 on %3)")
            .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                 QString::number(pid_), QSysInfo::machineHostName());
    }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

/// The program whose process holds the lock of the fight file \p path; 0 for none.
qint64 LockHolder(const QString& path) {
    qint64 pid = 0;
    QString host;
    QString application;
    return QLockFile(FightLockPath(path)).getLockInfo(&pid, &host, &application) ? pid : 0;
}

void Link(const char* target, const char* name) {
    ASSERT_EQ(::symlink(target, name), 0) << name;
}

// Names relative to the folder the test runs in, which holds fights/target.trevalo.
const QString kTarget = QStringLiteral("fights/target.trevalo");

struct Naming {
    const char* label;
    std::function<void()> make; ///< the names beside the file
    QString first;              ///< the running program's name of the file
    QString second;
    bool fileMade = true;
    const char* reason = nullptr; ///< what refuses the second, where not the first's lock
};

class ASecondProgram : public StartOnAFile, public testing::WithParamInterface<Naming> {};

TEST_P(ASecondProgram, OnTheSameFileByAnyNameIsRefusedAndTheFirstKeepsIt) {
    const Naming& naming = GetParam();
    const QTemporaryDir folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("fights")) && QDir().mkdir(QStringLiteral("other")));
    const QString target = QDir::current().absoluteFilePath(kTarget);
    if (naming.fileMade)
        WriteFightFile(target, TwoCombatants());
    if (naming.make)
        naming.make();
    const QByteArray kept = Bytes(target);

    const OtherProgram first(naming.first);
    ASSERT_TRUE(first.Holds());
    TfrmTrevaloMain* const main = frmTrevaloMain;
    EXPECT_EQ(StartOn(naming.second), 1);
    EXPECT_EQ(boxTexts_.join(u'\n').toStdString(),
              TApplication::ErrorBoxText(
                  QStringLiteral("Cannot open the fight file \"%1\": %2")
                      .arg(QFileInfo(naming.second).absoluteFilePath(),
                           naming.reason ? QString::fromUtf8(naming.reason) : first.Refusal()))
                  .toStdString());
    EXPECT_EQ(frmTrevaloMain, main) << "no window was made";
    EXPECT_EQ(Bytes(target), kept);
    EXPECT_EQ(LockHolder(target), first.Pid());
}

INSTANTIATE_TEST_SUITE_P(
    FightFile, ASecondProgram,
    testing::Values(
        Naming{"SameName", {}, kTarget, kTarget},
        Naming{"AnotherPathToItsFolder",
               {},
               kTarget,
               QStringLiteral("./other/../fights/target.trevalo")},
        Naming{"ALink", [] { Link("target.trevalo", "fights/link.trevalo"); }, kTarget,
               QStringLiteral("fights/link.trevalo")},
        Naming{"ALinkFirst", [] { Link("target.trevalo", "fights/link.trevalo"); },
               QStringLiteral("fights/link.trevalo"), kTarget},
        Naming{"ALinkToALink",
               [] {
                   Link("target.trevalo", "fights/link.trevalo");
                   Link("link.trevalo", "fights/link2.trevalo");
               },
               kTarget, QStringLiteral("fights/link2.trevalo")},
        Naming{"ARelativeLinkInAnotherFolder",
               [] { Link("../fights/target.trevalo", "other/link.trevalo"); }, kTarget,
               QStringLiteral("other/link.trevalo")},
        Naming{"AnAbsoluteLinkToTheFolder",
               [] {
                   const QByteArray fights = QFile::encodeName(QDir::currentPath()) + "/fights";
                   Link(fights.constData(), "alias");
               },
               kTarget, QStringLiteral("alias/target.trevalo")},
        Naming{"ALinkMadeBeforeItsFile", [] { Link("target.trevalo", "fights/link.trevalo"); },
               QStringLiteral("fights/link.trevalo"), kTarget, false},
        Naming{"AHardLink",
               [] { ASSERT_EQ(::link("fights/target.trevalo", "other/hard.trevalo"), 0); }, kTarget,
               QStringLiteral("other/hard.trevalo"), true,
               "it has 2 names (hard links), and a save under this one would leave the others "
               "with an old fight"}),
    [](const testing::TestParamInfo<Naming>& info) { return std::string(info.param.label); });

/// A fight kept in its file as the program keeps it, its lock held.
class KeptFight : public StartOnAFile {
protected:
    void SetUp() override {
        StartOnAFile::SetUp();
        ASSERT_TRUE(QDir().mkdir(folder_));
    }
    void Open(const QString& name) {
        std::unique_ptr<FightFileLock> lock = FightFileLock::Take(name);
        Reopen(KeptInFile{name, OpenFightFile(name), std::move(lock)});
    }
    /// A change of the fight, made as the user makes it.
    void Change() {
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        QTest::mouseClick(&Component<TStyledCheckBox>("chkbxKeepInit"), Qt::LeftButton);
    }
    bool FileHoldsTheWindow() const { return Bytes(path_) == FightToJson(CaptureFight(*main_)); }
    void MakeTheFolderAgain() {
        ASSERT_TRUE(QDir(folder_).removeRecursively());
        ASSERT_TRUE(QDir().mkdir(folder_));
    }

    QTemporaryDir root_;
    QString folder_ = root_.filePath(QStringLiteral("fights"));
    QString path_ = folder_ + QStringLiteral("/fight.trevalo");
};

TEST_F(KeptFight, ThroughALinkKeepsTheLinkAndWritesItsFile) {
    const QString link = root_.filePath(QStringLiteral("link.trevalo"));
    WriteFightFile(path_, TwoCombatants());
    Link("fights/fight.trevalo", QFile::encodeName(link).constData());
    Open(link);
    Change();
    EXPECT_TRUE(FileHoldsTheWindow());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), path_);
    EXPECT_EQ(LockHolder(path_), QCoreApplication::applicationPid());
    EXPECT_FALSE(QFile::exists(FightLockPath(link)));
}

TEST_F(KeptFight, TakesItsLockAgainWithItsFolder) {
    Open(path_);
    const auto lockedByThisProgram = [&] {
        EXPECT_TRUE(FileHoldsTheWindow());
        EXPECT_FALSE(OtherProgram(path_).Holds()) << "a second program took the file";
        EXPECT_EQ(LockHolder(path_), QCoreApplication::applicationPid());
    };
    MakeTheFolderAgain();
    Change();
    lockedByThisProgram();

    // A change while the folder is gone fails, told; the next one after it is back is kept.
    ASSERT_TRUE(QDir(folder_).removeRecursively());
    AnswerBoxes({Qt::Key_Return});
    Change();
    EXPECT_EQ(boxTexts_.size(), 1);
    ASSERT_TRUE(QDir().mkdir(folder_));
    Change();
    lockedByThisProgram();
    EXPECT_EQ(boxTexts_.size(), 1);
}

TEST_F(KeptFight, DoesNotWriteOverAFightThatAnotherProgramOpenedMeanwhile) {
    Open(path_);
    MakeTheFolderAgain();
    OtherProgram other(path_);
    ASSERT_TRUE(other.Holds());
    WriteFightFile(path_, TwoCombatants());
    const QByteArray theirs = Bytes(path_);

    AnswerBoxes({Qt::Key_Return});
    Change();
    Change();
    EXPECT_EQ(boxTexts_.join(u'\n').toStdString(),
              TApplication::ErrorBoxText(
                  QStringLiteral("Cannot save the fight to \"%1\": %2.\n\nThe fight stays as it "
                                 "is in the window, and saving it is tried again at the next "
                                 "change")
                      .arg(path_, other.Refusal()))
                  .toStdString());
    EXPECT_EQ(Bytes(path_), theirs);

    // Once it has ended, its lock is taken over and the fight is kept again.
    other.End();
    Change();
    EXPECT_TRUE(FileHoldsTheWindow());
    EXPECT_EQ(LockHolder(path_), QCoreApplication::applicationPid());
}

} // namespace
} // namespace trevalo
