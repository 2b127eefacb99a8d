// Combatants added from files through the real window: Ctrl+O and the file dialog driven by
// keys, files dropped on the window, and what each addition leaves: the rows as if typed, one
// step to take back, one save of a kept fight, a word for the screen reader, and nothing at all
// when a file is bad.
#include "FightScreen.h"
#include "components/grid/view/TNavigatorButtons.h"
#include "tests/support/AccessibilityEvents.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/TrackerFixture.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/fight/FightJson.h"
#include "tracker/keeping/FightParts.h"
#include "tracker/keeping/FightWatch.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace trevalo {
namespace {

using test::Bytes;

// Fixture for adding combatants from files: a temporary folder for the files, and the main window
// made active so that keys pressed as the user's reach it.
class AddingCombatants : public TrackerFixture {
protected:
    void SetUp() override {
        TrackerFixture::SetUp();
        // The files are written into the temporary folder, so without it no test can run.
        ASSERT_TRUE(folder_.isValid());
        Activate();
    }

    // Called again after a dialog or box has closed, because keys go to whichever window holds the
    // keyboard.
    void Activate() {
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }

    // The file lies in the temporary folder and is gone with it; the path is returned for dialogs
    // and drops.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Writes the fight in the fight file's JSON form.
    QString Write(const QString& name, const Fight& fight) {
        return Write(name, FightToJson(fight));
    }

    /// Presses Ctrl+O where the keyboard is, then, in the file dialog, types \p typed into the
    /// file name and presses \p finish. Answers the dialog's title and filters, empty when none
    /// opened.
    QStringList ChooseByKeys(const QString& typed, Qt::Key finish = Qt::Key_Return) {
        // Stays empty when no dialog opens, which is how the caller tells that Ctrl+O did nothing.
        QStringList seen;
        QTimer typing;
        // The timer fires inside the dialog's own event loop while PressKey has not yet returned.
        typing.callOnTimeout([&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The keys go where the keyboard is once the dialog has it.
            if (!dialog || QApplication::activeWindow() != dialog || !seen.isEmpty())
                return;
            // The title and filters are taken before typing, while the dialog still stands.
            seen = QStringList{dialog->windowTitle()} + dialog->nameFilters();
            QWidget* name = QApplication::focusWidget();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, finish);
        });
        typing.start(5);
        PressKey(Qt::Key_O, Qt::ControlModifier);
        return seen;
    }

    /// Drops \p data on the main window's combatant grid as a file manager does; answers
    /// whether the window took the drag.
    bool Drop(const QMimeData& data) {
        // Drops land on the combatants grid, grdInit, at its centre.
        QWidget& target = Component<QWidget>("grdInit");
        const QPoint at = target.rect().center();
        // A refused drag-enter ends the drag, as with a real drag; the drop is never sent.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted())
            return false;
        // The drop uses the action that the enter handler chose.
        QDropEvent drop(at, enter.dropAction(), &data, Qt::LeftButton, {});
        QApplication::sendEvent(&target, &drop);
        // Lets the addition's queued work finish before the result is read.
        QTest::qWait(20);
        return drop.isAccepted();
    }
    bool DropFiles(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        return Drop(data);
    }

    /// The fight of a party: what a fight file holds beside its combatants is not added.
    static Fight Party() {
        // Turn, Pass, KeepInit and the effect are set so the tests can show they are not carried
        // over; the combatants leave out a name, an initiative, passes or Active in turn.
        Fight party;
        party.Turn = 4;
        party.Pass = 2;
        party.KeepInit = true;
        party.Effects = {{QStringLiteral("Smoke"), 5}};
        party.Combatants = {{QStringLiteral("Bob"), 10, 2, false},
                            {QStringLiteral("Cy"), std::nullopt, std::nullopt, true},
                            {QStringLiteral("Dee"), 10, 1, std::nullopt},
                            {std::nullopt, 7, 3, true}};
        return party;
    }
    /// Party()'s combatants as they join: every one still to act.
    static std::vector<FightCombatant> Joined() {
        // Bob's false and Dee's missing Active both become true.
        std::vector<FightCombatant> joined = Party().Combatants;
        for (FightCombatant& combatant : joined)
            combatant.Active = true;
        return joined;
    }

    Fight Held() const { return CaptureFight(*main_); }
    /// \p fight with \p added after its combatants.
    static Fight With(Fight fight, const std::vector<FightCombatant>& added) {
        fight.Combatants.insert(fight.Combatants.end(), added.begin(), added.end());
        return fight;
    }

    QTemporaryDir folder_;
};

TEST_F(AddingCombatants, AFightFilesCombatantsJoinByKeysAsIfTypedInTheFilesOrder) {
    AddCombatant(QStringLiteral("Ann"), 10, 1);
    AddEffect(QStringLiteral("Haste"), 3);
    // The window's fight before the addition, with Ann and the Haste effect.
    const Fight before = Held();
    const QString party = Write(QStringLiteral("party.trevalo"), Party());
    // Kept to show that reading the file leaves it unchanged.
    const QByteArray partyBytes = Bytes(party);

    AccessibilityEvents events;
    const QStringList dialog = ChooseByKeys(party);
    EXPECT_EQ(dialog, QStringList({"Add Combatants", "Fights and rosters (*.trevalo *.csv)",
                                   "All files (*)"}));
    Activate();
    const Fight after = Held();
    // Before plus the four joined combatants: Turn, Pass, KeepInit and Smoke from the file do not
    // replace the window's own.
    EXPECT_EQ(after, With(before, Joined())) << "counters, boxes and effects stay the window's";
    const FightScreen added = LookAt(*main_);
    // Ann, Bob and Dee all have initiative 10; Ann was there first and Bob precedes Dee in the
    // file.
    EXPECT_EQ(added.Combatants.mid(0, 3), QStringList({"Ann|10|1", "Bob|10|2", "Dee|10|1"}))
        << "ties stand in the files' order";
    // The same rows put in as a file's are, one by one as typed, show the same.
    Reopen(KeptInWindow());
    RestoreFight(*main_, after);
    EXPECT_EQ(Unfocused(added), Unfocused(LookAt(*main_)));
    // The reader is told the count and the file's name through an ObjectShow event.
    EXPECT_TRUE(events.Saw(QStringLiteral("4 combatants added from party.trevalo."),
                           QAccessible::ObjectShow))
        << events.All().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Bytes(party), partyBytes);
}

TEST_F(AddingCombatants, SeveralFilesAreOneStepAndOneSaveOfAKeptFight) {
    const QString path = folder_.filePath(QStringLiteral("fight.trevalo"));
    Fight kept;
    kept.Combatants = {{QStringLiteral("Ann"), 12, 1, false}};
    // Here the fight is kept in a file under a lock, so every change is saved there.
    Reopen(KeptInFile{path, kept, FightFileLock::Take(path)});
    Activate();
    int saves = 0;
    // Counts the window's Changed signals, one for each change of its fight.
    QObject::connect(&FightWatch::Of(*main_), &FightWatch::Changed,
                     [&saves](const Fight&, const Fight&) { ++saves; });
    // A sheet with more columns, as a spreadsheet saves it.
    const QString first = Write(QStringLiteral("party.trevalo"), Party());
    // A byte-order mark, CRLF line ends, extra columns, a quoted field holding a comma and doubled
    // quotes, and headers in other cases; the expected rows show "name", "Initiative" and "PASSES"
    // read as name, initiative and passes.
    const QString second =
        Write(QStringLiteral("goons.csv"), "\xEF\xBB\xBFHP,name,Initiative,Notes,PASSES\r\n"
                                           "10,Ganger,6,\"Knife, \"\"rusty\"\"\",1\r\n"
                                           "10,Ganger,6,,1\r\n");
    const std::vector<FightCombatant> goons{{QStringLiteral("Ganger"), 6, 1, true},
                                            {QStringLiteral("Ganger"), 6, 1, true}};

    AccessibilityEvents events;
    // Two quoted paths in the file name field choose both files at once.
    ChooseByKeys(QStringLiteral("\"%1\" \"%2\"").arg(first, second));
    Activate();
    std::vector<FightCombatant> added = Joined();
    added.insert(added.end(), goons.begin(), goons.end());
    // Ann, then Party's four, then the two Gangers: seven rows, six of them new, which matches the
    // count the reader hears.
    const Fight after = With(kept, added);
    EXPECT_EQ(Held(), after);
    EXPECT_EQ(ReadFightFile(path), after);
    // The whole addition is saved once, not once per file or per row.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(events.Saw(QStringLiteral("6 combatants added from party.trevalo and goons.csv."),
                           QAccessible::ObjectShow));

    // Ctrl+Z and Ctrl+Y each save once more, hence three saves after both.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Held(), kept) << "one undo takes the whole addition back";
    EXPECT_EQ(ReadFightFile(path), kept);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Held(), after);
    EXPECT_EQ(ReadFightFile(path), after);
    EXPECT_EQ(saves, 3);
}

TEST_F(AddingCombatants, TheGridKeepsItsGroupingAndFilterAndTheHiddenAreAddedToo) {
    AddCombatant(QStringLiteral("Ann"), 10);
    AddCombatant(QStringLiteral("Bob"), 8);
    // Two Downs and Return in the Name filter's list leave only Ann shown, as the ASSERT confirms.
    QListWidget* list = combatants_->OpenFilter("tvInitName");
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(combatants_->Texts("tvInitName"), QStringList({"Ann"}));
    // Grouping by Init as well, so the addition must keep both the filter and the grouping.
    combatants_->Drag(combatants_->HeaderCenter("tvInitInit"),
                      combatants_->Grid().Geometry().GroupBox.center());
    TDBDataController& data = combatants_->View().DataController();
    ASSERT_EQ(data.GroupingList().size(), 1);
    const Fight before = Held();

    Fight party;
    party.Combatants = {{QStringLiteral("Ann"), 10, 1, true}, {QStringLiteral("Cy"), 10, 1, true}};
    EXPECT_TRUE(DropFiles({Write(QStringLiteral("party.trevalo"), party)}));
    // Every combatant in the file is added, including Cy, whom the filter keeps out of view.
    EXPECT_EQ(Held(), With(before, party.Combatants)) << "Cy, whom the filter hides, too";
    EXPECT_EQ(data.GroupingList().size(), 1) << "the grouping stays";
    EXPECT_FALSE(combatants_->Grid().Geometry().FilterBox.isEmpty()) << "the filter stays";
    combatants_->ClickCell(0, "tvInitName");
    // Right opens the single Init 10 group under the focused row.
    combatants_->Key(Qt::Key_Right);
    QStringList shown;
    for (int row = 0; row < data.RowCount(); ++row)
        shown.append(data.IsGroupRow(row) ? QStringLiteral("group") : QStringLiteral("row"));
    // One group row and two Ann rows: Bob (8) and Cy are filtered out.
    EXPECT_EQ(shown, QStringList({"group", "row", "row"})) << "both Anns, under one Init";
}

TEST_F(AddingCombatants, TheScreenReaderHearsHowManyCameAndFromWhere) {
    Fight one;
    one.Combatants = {{QStringLiteral("Ann"), 10, 1, true}};
    const QString a = Write(QStringLiteral("a.trevalo"), one);
    const QString b = Write(QStringLiteral("b.trevalo"), Fight());
    const QString c = Write(QStringLiteral("c.trevalo"), Party());
    // 1 for "1 combatant", an empty fight for 0, and 1 + 4 = 5 for the two-file drops; the names
    // are joined with commas and "and" in the drop's order.
    const struct {
        QStringList Files;
        QString Told;
    } cases[] = {
        {{a}, QStringLiteral("1 combatant added from a.trevalo.")},
        {{b}, QStringLiteral("0 combatants added from b.trevalo.")},
        {{a, c}, QStringLiteral("5 combatants added from a.trevalo and c.trevalo.")},
        {{c, b, a}, QStringLiteral("5 combatants added from c.trevalo, b.trevalo and a.trevalo.")},
    };
    // Each case drops onto the fight that the earlier cases left, with a new recorder so that only
    // its own announcement counts.
    for (const auto& addition : cases) {
        AccessibilityEvents events;
        EXPECT_TRUE(DropFiles(addition.Files));
        EXPECT_TRUE(events.Saw(addition.Told, QAccessible::ObjectShow))
            << events.All().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(AddingCombatants, CtrlOBelongsToTheMainWindowAlone) {
    // Help1 opens the help window, which then takes the keyboard.
    ClickMenu(*main_, "Help1");
    help_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help_.get()));
    // Ctrl+O pressed in the help window opens no dialog, so Escape is never typed.
    EXPECT_TRUE(ChooseByKeys(QString(), Qt::Key_Escape).isEmpty()) << "no dialog over the help";
    EXPECT_TRUE(help_->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), help_.get());
}

TEST_F(AddingCombatants, CancelInTheDialogAddsNothing) {
    AddCombatant(QStringLiteral("Ann"), 10);
    const Fight before = Held();
    const FightScreen shown = LookAt(*main_);
    // A dialog did open, and Escape closed it.
    EXPECT_FALSE(ChooseByKeys(QString(), Qt::Key_Escape).isEmpty());
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(LookAt(*main_), shown);
}

TEST_F(AddingCombatants, ADropOfLocalFilesAddsThemAndAnythingElseIsRefused) {
    QMimeData text;
    text.setText(QStringLiteral("Bob,10,1"));
    // Plain text, a web URL, and a mix of a local file with a web URL are all refused at
    // drag-enter.
    EXPECT_FALSE(Drop(text));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/party.csv"))});
    EXPECT_FALSE(Drop(web));
    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(Write(QStringLiteral("party.trevalo"), Party())),
                   QUrl(QStringLiteral("https://example.org/party.csv"))});
    EXPECT_FALSE(Drop(mixed)) << "a drop is taken whole or not at all";
    EXPECT_TRUE(Held().Combatants.empty());

    // The file written for the mixed drop, now dropped alone, is accepted.
    EXPECT_TRUE(DropFiles({folder_.filePath(QStringLiteral("party.trevalo"))}));
    EXPECT_EQ(Held().Combatants, Joined());
}

TEST_F(AddingCombatants, ABadFileIsToldAndNothingOfItsAdditionIsAdded) {
    Fight longName;
    longName.Combatants = {{QString(51, QLatin1Char('x')), 1, 1, true}};
    // A directory named like a roster file, so the read must refuse it.
    mkdir(QFile::encodeName(folder_.filePath(QStringLiteral("folder.csv"))).constData(), 0700);
    const struct {
        QString Name;
        QByteArray Bytes;
        QString Told;
    } cases[] = {
        {QStringLiteral("long.trevalo"), FightToJson(longName),
         QStringLiteral("combatant 1: \"name\" is longer than 50 characters.")},
        {QStringLiteral("missing.trevalo"), {}, QStringLiteral("No such file or directory.")},
        {QStringLiteral("folder.csv"), {}, QStringLiteral("it is a folder, not a regular file.")},
        {QStringLiteral("half.trevalo"), "{\"format\": \"trevalo-fight\"",
         QStringLiteral("it is not JSON: unterminated object (line 1, column 27)")},
        {QStringLiteral("roster.csv"), "Name,Init\nAnn,12\nBob,twelve\n",
         QStringLiteral("line 3, column 5: the initiative \"twelve\" is not a whole number from "
                        "-2147483648 to 2147483647.")},
        {QStringLiteral("notes.csv"), "Player,Init\nAnn,12\n",
         QStringLiteral("it has no \"Name\" column in its first line.")},
    };
    // Ann is there beforehand, so the good file's combatants would be added to something.
    AddCombatant(QStringLiteral("Ann"), 10);
    const QString good = Write(QStringLiteral("party.trevalo"), Party());
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.Name.toStdString());
        const QString path = folder_.filePath(bad.Name);
        // An empty byte array writes nothing, which keeps "missing.trevalo" absent and leaves the
        // directory alone.
        if (!bad.Bytes.isEmpty())
            Write(bad.Name, bad.Bytes);
        const QByteArray bytes = Bytes(path);
        const Fight before = Held();
        boxTexts_.clear();
        // One Return answers the error box that the bad file brings up.
        AnswerBoxes({Qt::Key_Return});
        // The drop is accepted, yet the good file's combatants stay out because they share the
        // addition with the bad one.
        EXPECT_TRUE(DropFiles({good, path}));
        // The error box opens asynchronously, so the test waits for it.
        QTRY_COMPARE(boxTexts_.size(), 1);
        EXPECT_EQ(boxTexts_.value(0).toStdString(),
                  QStringLiteral("Cannot add the combatants of \"%1\": %2")
                      .arg(path, bad.Told)
                      .toStdString());
        EXPECT_EQ(Held(), before);
        // The bad file is left byte for byte as it was.
        EXPECT_EQ(Bytes(path), bytes);
    }
}

TEST_F(AddingCombatants, NoAdditionMakesTheFightLargerThanAFightFileMayBe) {
    AddCombatant(QStringLiteral("Ann"), 10);
    Fight crowd;
    // Together with Ann this is kMostFightRows + 1 rows, the 100001 in the message.
    crowd.Combatants.assign(kMostFightRows, {QStringLiteral("Ganger"), 6, 1, true});
    const Fight before = Held();
    AnswerBoxes({Qt::Key_Return});
    EXPECT_TRUE(DropFiles({Write(QStringLiteral("crowd.trevalo"), crowd)}));
    QTRY_COMPARE(boxTexts_.size(), 1);
    EXPECT_EQ(boxTexts_.value(0).toStdString(),
              "The fight would then hold 100001 combatants; a fight file keeps at most 100000.");
    EXPECT_EQ(Held(), before);
}

TEST_F(AddingCombatants, ARowBeingTypedIsPostedFirstAndABadIntegerStopsTheCommand) {
    const QString party = Write(QStringLiteral("party.trevalo"), Party());
    // Insert and typing leave Zed's row unposted, with its editor open.
    combatants_->ClickNavigator(NavigatorButton::Insert);
    combatants_->ClickCell(0, "tvInitName");
    combatants_->Type(QStringLiteral("Zed"));
    // Ctrl+O posts Zed before adding, so Zed stands before the joined rows, with no initiative,
    // one pass and active.
    ChooseByKeys(party);
    Activate();
    std::vector<FightCombatant> expected{{QStringLiteral("Zed"), std::nullopt, 1, true}};
    EXPECT_EQ(Held(), With(With(Fight(), expected), Joined()));

    const Fight before = Held();
    combatants_->ClickCell(0, "tvInitInit");
    // An initiative that is no integer stops the post, and with it the whole command.
    combatants_->Type(QStringLiteral("abc"));
    AnswerBoxes({Qt::Key_Return});
    // The conversion error box opens instead of the dialog, and the text typed stays in the
    // editor.
    EXPECT_TRUE(ChooseByKeys(party).isEmpty()) << "no dialog opens";
    EXPECT_EQ(boxTexts_, QStringList({"'abc' is not a valid integer value for field 'Init'"}));
    ASSERT_NE(combatants_->Grid().Editor(), nullptr);
    EXPECT_EQ(combatants_->Grid().Editor()->text(), QStringLiteral("abc"));
    EXPECT_EQ(Held(), before);
    combatants_->Key(Qt::Key_Escape);
    combatants_->Key(Qt::Key_Escape);

    // A row typed into the other grid, its editor open, is posted too; then the drop adds,
    // while the window is not the active one, as the file manager is during a drag.
    effects_->ClickNavigator(NavigatorButton::Insert);
    effects_->ClickCell(0, "tvEffectsEffectName");
    effects_->Type(QStringLiteral("Smoke"));
    EXPECT_TRUE(DropFiles({party}));
    EXPECT_EQ(Held().Effects, std::vector<FightEffect>({{QStringLiteral("Smoke"), std::nullopt}}));
    EXPECT_EQ(Held().Combatants.size(), before.Combatants.size() + Joined().size());
}

} // namespace
} // namespace trevalo
