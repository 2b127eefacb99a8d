// Files the program does not open: each is told in an error box that names the file and what
// is wrong with it, start-up ends with exit code 1 before any window, and the file stays as it
// was, byte for byte, with nothing new beside it.
#include "StartOnAFile.h"
#include "tests/support/FileBytes.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightJson.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace trevalo {
namespace {

using test::Bytes;

// Writes the bytes over the file at path and truncates any old content. A failed open ends only
// this helper, because a gtest fatal assertion returns from the function it is in. The QFile
// closes at scope exit, so the bytes are on disk before the caller reads them back.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A fight file that the program writes: two combatants, one effect.
QJsonObject Good() {
    // The first combatant is Ann, with initiative 12 and 2 passes, and is active; the second has
    // no name. Sending the fight through FightToJson gives the keys and values the program's
    // writer produces. Each case below then starts from that file and changes one thing.
    Fight fight;
    fight.Combatants = {{QStringLiteral("Ann"), 12, 2, true}, {std::nullopt, 9, 1, false}};
    fight.Effects = {{QStringLiteral("Haste"), 3}};
    return QJsonDocument::fromJson(FightToJson(fight)).object();
}

using Edit = std::function<void(QJsonObject&)>;

/// A good file with \p edit made to it.
std::function<void(const QString&)> Edited(Edit edit) {
    // Each call builds a fresh Good() document, so an edit never carries over from one case to the
    // next. The edit is captured by value because the returned maker runs only later, when its
    // test runs.
    return [edit](const QString& path) {
        QJsonObject document = Good();
        edit(document);
        Write(path, QJsonDocument(document).toJson());
    };
}

/// A good file with \p key of its first row in \p table set to \p value.
std::function<void(const QString&)> RowValue(const char* table, const char* key, QJsonValue value) {
    // QJsonObject and QJsonArray are values, not handles into the document. So the changed row
    // must be stored back into rows, and rows back into the document; without those two
    // assignments the file would be written unchanged. Index 0 is combatant 1 or effect 1 in the
    // messages, since rows are counted from 1.
    return Edited([=](QJsonObject& document) {
        QJsonArray rows = document[QLatin1String(table)].toArray();
        QJsonObject row = rows[0].toObject();
        row[QLatin1String(key)] = value;
        rows[0] = row;
        document[QLatin1String(table)] = rows;
    });
}

/// The file the program writes for Good(), with \p from replaced by \p to, as by hand.
std::function<void(const QString&)> Typed(QByteArray from, QByteArray to) {
    // Works on the indented text that toJson writes, so the line and column numbers expected by
    // the cases that use it follow that layout. If from is not in the text, the ASSERT fails the
    // case rather than writing a file that would open. QByteArray::replace changes every place
    // where from occurs.
    return [=](const QString& path) {
        QByteArray bytes = QJsonDocument(Good()).toJson();
        ASSERT_TRUE(bytes.contains(from));
        Write(path, bytes.replace(from, to));
    };
}

// Writes the bytes exactly as given, for content that QJsonDocument would not write, such as
// invalid UTF-8 or a key given twice.
std::function<void(const QString&)> Raw(QByteArray bytes) {
    return [bytes](const QString& path) { Write(path, bytes); };
}

// One case: label names the test, make creates the file at the given path before start-up, and
// reason is the expected box text after the file's name.
struct BadFile {
    const char* label;
    std::function<void(const QString& path)> make;
    const char* reason; ///< what the box says after the file's name
};

// StartOn, boxTitles_ and boxTexts_ come from StartOnAFile; the parameter supplies the case.
class ABadFile : public StartOnAFile, public testing::WithParamInterface<BadFile> {};

// Before StartOn, records the file's bytes, the folder's entries, the number of top-level widgets
// and the main form pointer, and compares each of them afterwards. So any write, new file, window
// or form made during start-up fails the case.
TEST_P(ABadFile, IsToldWithItsNameAndLeftAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fight.trevalo"));
    GetParam().make(path);
    const QByteArray before = Bytes(path);
    // Hidden entries are listed too, so a new dot-file next to the fight file also counts as a
    // change.
    const QStringList files = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const qsizetype windows = QApplication::topLevelWidgets().size();
    TfrmTrevaloMain* const main = frmTrevaloMain;

    // Exit code 1, and a title list of exactly one entry, so exactly one box was shown.
    EXPECT_EQ(StartOn(path), 1);
    EXPECT_EQ(boxTitles_, QStringList({"Trevalo"}));
    // Joining all box texts with line breaks makes any second box appear as extra lines and fail
    // the comparison. The expected text goes through ErrorBoxText, built from the same format, the
    // path and the case's reason.
    EXPECT_EQ(boxTexts_.join(u'\n').toStdString(),
              TApplication::ErrorBoxText(QStringLiteral("Cannot open the fight file \"%1\": %2")
                                             .arg(path, QString::fromUtf8(GetParam().reason)))
                  .toStdString());
    EXPECT_EQ(frmTrevaloMain, main) << "no window was made";
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), files);
}

// The name generator at the end turns each label into the test's name, so labels must be unique
// and fit a gtest name. Parser positions count characters, not bytes. In BadUtf8AfterAnAccent the
// é is two bytes but one column, so the \xff is column 14. In KeyTwice, column 39 is where the
// second "version" begins, so a repeated key is placed at its second occurrence.
INSTANTIATE_TEST_SUITE_P(
    FightFile, ABadFile,
    testing::Values(
        BadFile{"Unreadable",
                [](const QString& path) {
                    // The file holds a valid empty fight, so the only fault is its permissions.
                    Write(path, FightToJson(Fight()));
                    // setPermissions replaces the whole permission set, so the owner can then
                    // write the file but not read it, and the open fails with the system's own
                    // text.
                    QFile::setPermissions(path, QFile::WriteOwner);
                },
                "Permission denied"},
        BadFile{"TwoNames",
                [](const QString& path) {
                    // A hard link gives the same file a second name in the folder. It is made
                    // before the folder is listed, so the test does not take it for a new file,
                    // and the expected reason counts 2 names.
                    Write(path, FightToJson(Fight()));
                    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                                     QFile::encodeName(path + QStringLiteral(".copy")).constData()),
                              0);
                },
                "it has 2 names (hard links), and a save under this one would leave the others "
                "with an old fight"},
        BadFile{"Empty", Raw(""), "it is empty"},
        BadFile{"NotJson", Raw("trevalo\n"), "it is not JSON: illegal value (line 1, column 3)"},
        BadFile{"CutShort",
                [](const QString& path) { Write(path, FightToJson(Fight()).chopped(40)); },
                "it is not JSON: unterminated object (line 12, column 3)"},
        BadFile{"BadUtf8AfterAnAccent", Raw("{\"format\": \"é\xff\"}"),
                "it is not JSON: invalid UTF8 string (line 1, column 14)"},
        BadFile{"CutInsideACharacter", Raw("{\"format\": \"\xF0"),
                "it is not JSON: invalid UTF8 string (line 1, column 13)"},
        BadFile{"NotAnObject", Raw("[1, 2]"), "it is not a fight file: it holds no JSON object"},
        BadFile{"OtherFormat",
                Edited([](QJsonObject& d) { d[QStringLiteral("format")] = "shopping-list"; }),
                "it is not a fight file: its \"format\" is not \"trevalo-fight\""},
        BadFile{"NewerVersion", Edited([](QJsonObject& d) {
                    // The version is raised to 2 and "turn" is also removed. The expected reason
                    // still names only the version, so the version is judged before a missing key
                    // is.
                    d[QStringLiteral("version")] = 2;
                    d.remove(QStringLiteral("turn"));
                }),
                "it was written by a newer Trevalo: its format version is 2, and this Trevalo "
                "reads version 1 at most"},
        BadFile{"NoVersion", Edited([](QJsonObject& d) { d.remove(QStringLiteral("version")); }),
                "\"version\" must be a whole number from 1 on"},
        BadFile{"MissingKey", Edited([](QJsonObject& d) { d.remove(QStringLiteral("effects")); }),
                "\"effects\" is missing"},
        BadFile{"UnknownKey", Edited([](QJsonObject& d) { d[QStringLiteral("mood")] = 1; }),
                "\"mood\" is not a key of a fight file"},
        BadFile{"TurnAsText", Edited([](QJsonObject& d) { d[QStringLiteral("turn")] = "2"; }),
                "\"turn\" must be a whole number from 1 to 1000000000"},
        BadFile{"PassZero", Edited([](QJsonObject& d) { d[QStringLiteral("pass")] = 0; }),
                "\"pass\" must be a whole number from 1 to 1000000000"},
        BadFile{"BoxAsNumber", Edited([](QJsonObject& d) { d[QStringLiteral("usePasses")] = 1; }),
                "\"usePasses\" must be true or false"},
        BadFile{"ShowingAllUnderAnUntickedBox",
                Edited([](QJsonObject& d) { d[QStringLiteral("showingAll")] = true; }),
                "\"showingAll\" can be true only while \"showAllEntries\" is"},
        BadFile{"CombatantsNotAList",
                Edited([](QJsonObject& d) { d[QStringLiteral("combatants")] = QJsonObject(); }),
                "\"combatants\" must be a list of combatants"},
        BadFile{"RowNotAnObject",
                Edited([](QJsonObject& d) { d[QStringLiteral("effects")] = QJsonArray{3}; }),
                "effect 1: it must be an object"},
        BadFile{"RowKeyMissing", Edited([](QJsonObject& d) {
                    // Index 1 is the second combatant, reported as "combatant 2". Each level is a
                    // copy, so the row goes back into rows, and rows back into the document.
                    QJsonArray rows = d[QStringLiteral("combatants")].toArray();
                    QJsonObject row = rows[1].toObject();
                    row.remove(QStringLiteral("passes"));
                    rows[1] = row;
                    d[QStringLiteral("combatants")] = rows;
                }),
                "combatant 2: \"passes\" is missing"},
        BadFile{"RowKeyUnknown", RowValue("effects", "colour", "red"),
                "effect 1: \"colour\" is not a key of an effect"},
        BadFile{"NameTooLong",
                RowValue("combatants", "name", QString::fromUcs4(U"\U0001F409").repeated(51)),
                "combatant 1: \"name\" is longer than 50 characters"},
        BadFile{"EffectTooLong", RowValue("effects", "name", QString(201, QLatin1Char('x'))),
                "effect 1: \"name\" is longer than 200 characters"},
        BadFile{"NameWithAZero", RowValue("combatants", "name", QStringView(u"A\0B", 3).toString()),
                "combatant 1: \"name\" holds a character that a text cannot hold"},
        BadFile{"NameWithALoneSurrogate", Raw(QByteArray(R"({"format": "trevalo-fight",
                "version": 1, "turn": 1, "pass": 1, "showAllEntries": false, "showingAll":
                false, "keepInitPerTurn": false, "usePasses": true, "effects": [],
                "combatants": [{"name": "\ud800", "init": 1, "passes": 1, "active": true}]})")),
                "it is not JSON: unpaired surrogate escape in a string (line 4, column 42)"},
        BadFile{"NameWithALoneLowSurrogate", Typed("\"Ann\"", "\"\\udc00\""),
                "it is not JSON: unpaired surrogate escape in a string (line 6, column 21)"},
        // Each of these was read before, the last value of a key given twice taken silently.
        BadFile{"KeyTwice",
                Raw(R"({"version":2,"format":"trevalo-fight","version":1,"turn":1,"pass":1,)"
                    R"("showAllEntries":false,"showingAll":false,"keepInitPerTurn":false,)"
                    R"("usePasses":true,"combatants":[],"effects":[]})"),
                "\"version\" is given twice (line 1, column 39)"},
        BadFile{"TurnTwice", Typed("\"turn\": 1", "\"turn\": 3, \"turn\": 4"),
                "\"turn\" is given twice (line 27, column 16)"},
        BadFile{"KeyTwiceInACombatant",
                Typed("\"name\": \"Ann\"", "\"name\": \"Ann\", \"name\": \"Bo\""),
                "\"name\" is given twice (line 6, column 28)"},
        BadFile{"KeyTwiceInAnEffect",
                Typed("\"endOnTurn\": 3", "\"endOnTurn\": 3, \"endOnTurn\": 9"),
                "\"endOnTurn\" is given twice (line 18, column 29)"},
        BadFile{"KeyBehindAByteOrderMark",
                Typed("\"turn\": 1", "\"\xEF\xBB\xBFturn\": 4, \"turn\": 1"),
                "\"\\ufeffturn\" is not a key of a fight file"},
        // Each of these was read before as JSON, which it is not.
        BadFile{"UnknownEscape", Typed("\"Ann\"", "\"A\\qnn\""),
                "it is not JSON: invalid escape sequence (line 6, column 23)"},
        BadFile{"ControlCharacterInAName", Typed("\"Ann\"", "\"A\tnn\""),
                "it is not JSON: control character not escaped in a string (line 6, column 23)"},
        BadFile{"ZeroByteInAName", Typed("\"Ann\"", QByteArray("\"A\0nn\"", 6)),
                "it is not JSON: illegal zero byte (line 6, column 23)"},
        BadFile{"NoDigitAfterThePoint", Typed("\"turn\": 1", "\"turn\": 1."),
                "it is not JSON: illegal number (line 27, column 15)"},
        BadFile{"NoDigitBeforeThePoint", Typed("\"pass\": 1", "\"pass\": .1e1"),
                "it is not JSON: illegal value (line 24, column 13)"},
        BadFile{"NameAsNumber", RowValue("combatants", "name", 7),
                "combatant 1: \"name\" must be a text or null"},
        BadFile{"InitBeyond32Bits", RowValue("combatants", "init", 2147483648.0),
                "combatant 1: \"init\" must be a whole number from -2147483648 to 2147483647 or "
                "null"},
        BadFile{"InitNotWhole", RowValue("combatants", "init", 1.5),
                "combatant 1: \"init\" must be a whole number from -2147483648 to 2147483647 or "
                "null"},
        BadFile{"EndTurnAsText", RowValue("effects", "endOnTurn", "3"),
                "effect 1: \"endOnTurn\" must be a whole number from -2147483648 to 2147483647 "
                "or null"},
        BadFile{"ActiveAsText", RowValue("combatants", "active", "yes"),
                "combatant 1: \"active\" must be true, false or null"},
        BadFile{"TooManyRows", Edited([](QJsonObject& d) {
                    // Every key of the row is null, so the number of rows is the fault this case
                    // aims at.
                    QJsonArray rows;
                    const QJsonObject row{{QStringLiteral("name"), QJsonValue::Null},
                                          {QStringLiteral("init"), QJsonValue::Null},
                                          {QStringLiteral("passes"), QJsonValue::Null},
                                          {QStringLiteral("active"), QJsonValue::Null}};
                    // Using <= makes kMostFightRows + 1 rows, one more than a fight may hold; the
                    // message gives that bound as 100000.
                    for (int i = 0; i <= kMostFightRows; ++i)
                        rows.append(row);
                    d[QStringLiteral("combatants")] = rows;
                }),
                "it holds more than 100000 combatants"},
        BadFile{"TooLarge",
                [](const QString& path) {
                    // A new empty file is made first, so that only its size is at fault.
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    // resize lengthens the file to one byte over kLargestFightFile without writing
                    // any content, which puts it just past the bound the message gives as 256 MiB.
                    ASSERT_TRUE(file.resize(kLargestFightFile + 1));
                },
                "it is larger than 256 MiB, too large for a fight file"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.label); });

// Lets a reader that waits for a writer on the named pipe \p path go after a while, so that
// such a wait fails the test rather than hangs it.
class PipeWriter {
public:
    // The thread starts in the member initializer. done_ is declared before thread_, so it is
    // already false when the thread first reads it. For the first 50 ticks of 100 ms, about 5 s,
    // the thread only sleeps; after that it tries a non-blocking open for writing on every tick.
    // On a named pipe that open fails while no reader waits, and succeeds once one does; the close
    // that follows gives that reader end of file. Since 5 s is more than the 2000 ms the test
    // allows, a reader that waited fails the test rather than hanging it.
    explicit PipeWriter(const QString& path)
        : thread_([this, name = QFile::encodeName(path)] {
            for (int tick = 0; !done_; ++tick) {
                if (tick >= 50) {
                    const int pipe = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                    if (pipe >= 0)
                        ::close(pipe);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }) {}
    // Setting done_ ends the loop at its next check, within one 100 ms sleep, and join waits for
    // that. So the thread never outlives the object.
    ~PipeWriter() {
        done_ = true;
        thread_.join();
    }

private:
    // Atomic because the test's thread writes it while the writer thread reads it.
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

struct NoFile {
    const char* label;
    std::function<void(const QString& path)> make;
    const char* reason;
};

class NoRegularFile : public StartOnAFile, public testing::WithParamInterface<NoFile> {};

TEST_P(NoRegularFile, IsRefusedAtOnceAndLeftAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fight.trevalo"));
    GetParam().make(path);
    // lstat does not follow a symbolic link, so for the linked cases it gives the link's own mode,
    // and it succeeds even on a link that points to itself. It gives 0 when nothing is at the
    // path. Comparing the mode before and after shows whether the entry was replaced by one of
    // another kind.
    const auto kind = [&] {
        struct stat status {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
    };
    const mode_t before = kind();
    const QStringList files = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
    TfrmTrevaloMain* const main = frmTrevaloMain;

    // The timing covers StartOn and the stopping of the writer thread.
    QElapsedTimer clock;
    clock.start();
    {
        // The enclosing block makes the writer's destructor stop and join its thread right after
        // StartOn, before the elapsed time is checked.
        const PipeWriter writer(path);
        EXPECT_EQ(StartOn(path), 1);
    }
    EXPECT_LT(clock.elapsed(), 2000) << "it waited";
    EXPECT_EQ(boxTexts_.join(u'\n').toStdString(),
              TApplication::ErrorBoxText(QStringLiteral("Cannot open the fight file \"%1\": %2")
                                             .arg(path, QString::fromUtf8(GetParam().reason)))
                  .toStdString());
    EXPECT_EQ(frmTrevaloMain, main) << "no window was made";
    // The entry at the path has the same kind as before.
    EXPECT_EQ(kind(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), files);
}

// QFile::link makes a symbolic link that holds the target as written. A relative target is
// resolved from the link's own folder, so "fight.trevalo" at the path points to itself.
void Link(const char* target, const QString& path) {
    ASSERT_TRUE(QFile::link(QString::fromLatin1(target), path));
}

INSTANTIATE_TEST_SUITE_P(
    FightFile, NoRegularFile,
    testing::Values(
        NoFile{"NamedPipe",
               [](const QString& path) {
                   // Makes a named pipe at the path, readable and writable by its owner only.
                   ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
               },
               "it is a named pipe, not a regular file"},
        NoFile{"Socket",
               [](const QString& path) {
                   // The address is zero-filled, so the byte after the copied name is a NUL; the
                   // ASSERT_LT keeps room for that byte in sun_path.
                   sockaddr_un address{};
                   address.sun_family = AF_UNIX;
                   const QByteArray name = QFile::encodeName(path);
                   ASSERT_LT(name.size(), qsizetype(sizeof(address.sun_path)));
                   std::copy(name.begin(), name.end(), address.sun_path);
                   const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
                   // bind creates the socket's entry at the path, and closing the socket leaves
                   // that entry in place.
                   ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)),
                             0);
                   ::close(socket);
               },
               "it is a socket, not a regular file"},
        NoFile{"Folder", [](const QString& path) { QDir().mkdir(path); },
               "it is a folder, not a regular file"},
        NoFile{"EndlessDeviceByLink", [](const QString& path) { Link("/dev/zero", path); },
               "it is a character device, not a regular file"},
        NoFile{"EmptyDeviceByLink", [](const QString& path) { Link("/dev/null", path); },
               "it is a character device, not a regular file"},
        NoFile{"LoopOfLinks", [](const QString& path) { Link("fight.trevalo", path); },
               "Too many levels of symbolic links"}),
    [](const testing::TestParamInfo<NoFile>& info) { return std::string(info.param.label); });

// place is given the temporary folder, may change that folder, and returns the path handed to the
// program.
struct UnfitPlace {
    const char* label;
    std::function<QString(const QString& folder)> place; ///< where the file would be made
    const char* reason;
};

class ANewFileThatCannotBeMade : public StartOnAFile,
                                 public testing::WithParamInterface<UnfitPlace> {};

// The path names no existing file, so start-up tries to make a new one, and the message is about
// saving rather than opening.
TEST_P(ANewFileThatCannotBeMade, IsToldBeforeAnyWindowAndNothingIsMade) {
    QTemporaryDir folder;
    const QString path = GetParam().place(folder.path());
    TfrmTrevaloMain* const main = frmTrevaloMain;
    EXPECT_EQ(StartOn(path), 1);
    EXPECT_EQ(boxTexts_.join(u'\n').toStdString(),
              TApplication::ErrorBoxText(QStringLiteral("Cannot save the fight to \"%1\": %2")
                                             .arg(path, QString::fromUtf8(GetParam().reason)))
                  .toStdString());
    EXPECT_EQ(frmTrevaloMain, main);
    // Restores owner read, write and search on the folder, which ReadOnlyFolder took away, so the
    // folder can be listed here and removed by QTemporaryDir. The listing must then be empty.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    FightFile, ANewFileThatCannotBeMade,
    testing::Values(UnfitPlace{"ReadOnlyFolder",
                               [](const QString& folder) {
                                   // Read and search without write: the folder can be listed, but
                                   // nothing can be made in it.
                                   QFile::setPermissions(folder,
                                                         QFile::ReadOwner | QFile::ExeOwner);
                                   return folder + QStringLiteral("/fight.trevalo");
                               },
                               "Permission denied"},
                    UnfitPlace{"NoFolder",
                               [](const QString& folder) {
                                   // "gone" is never made, so the new file's folder does not
                                   // exist.
                                   return folder + QStringLiteral("/gone/fight.trevalo");
                               },
                               "No such file or directory"}),
    [](const testing::TestParamInfo<UnfitPlace>& info) { return std::string(info.param.label); });

} // namespace
} // namespace trevalo
