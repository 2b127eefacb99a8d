/*
 * Turns the program's arguments into a CommandLine, using QCommandLineParser to read them. --help
 * and --version print and give exit code 0. Any mistake prints to standard error with the usage
 * and gives 2. Otherwise the result carries no exit code, the one fight file or an empty string,
 * and the --add files in their order.
 */
#include "tracker/program/CommandLine.h"

#include "platform/TApplication.h"

#include <QCommandLineParser>
#include <cstdio>

namespace trevalo {

namespace {

// As the README's keyboard table.
constexpr const char* kKeys =
    "Keys:\n"
    "  F1              Help\n"
    "  Ctrl+T          New Turn\n"
    "  Ctrl+P          New Init Pass (while \"Use Passes (SR4)\" is ticked)\n"
    "  Ctrl+O          Add combatants from fight files or CSV rosters\n"
    "  Ctrl+Q          Close\n"
    "  Ctrl+Z          Undo: takes the last change to the fight back (in a cell being typed "
    "into: the typing)\n"
    "  Ctrl+Shift+Z, Ctrl+Y  Redo: does the change taken back last again\n"
    "  F6, Shift+F6    the focus to the next or previous area: combatants, check boxes, "
    "effects\n"
    "  Insert, Ctrl+N  a new row in the grid (screen readers keep Insert for themselves; "
    "Ctrl+N they leave alone)\n"
    "  Space           presses the focused Done or Delete cell (as Enter, then Ctrl+Enter)\n"
    "  Esc             closes the help window\n"
    "\n"
    "A party:\n"
    "  Keep the party in a fight file of its own (start trevalo party.trevalo, type them in,\n"
    "  close), or in a spreadsheet saved as CSV with a column Name and, if wanted, Init and\n"
    "  Passes. Add it to any fight with Ctrl+O, by dropping the file onto the window, or at\n"
    "  the start: trevalo --add party.trevalo tonight.trevalo\n";

// The text is converted to the local 8-bit encoding and flushed at once, so it is out before the
// program ends.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tracks the combatants, initiative passes, turns and running effects of a "
                       "fight at the gaming table."));
    // Checked by hand below, so that the key table can follow the parser's help text.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and quits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and quits."));
    const QCommandLineOption add(
        QStringLiteral("add"),
        QStringLiteral("Adds the combatants of <file> to the fight as the window opens: a fight "
                       "file's combatants, or the rows of a roster saved as CSV with a \"Name\" "
                       "column and, if wanted, \"Init\" and \"Passes\". Can be given more than "
                       "once."),
        QStringLiteral("file"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(add);
    // Named only for the help text: the parser takes any number of positional arguments, so the
    // count is checked below.
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("The fight file: the fight kept in it is opened, and every change is "
                       "saved to it. A file that does not exist yet is made, with a new fight."),
        QStringLiteral("[file]"));

    // parse, unlike process, prints nothing and never exits, so every outcome below is this
    // function's own.
    const bool understood = parser.parse(arguments);
    // Help comes before version when both are given, and neither is honoured when parsing failed:
    // trevalo --help --bogus gives exit code 2.
    if (understood && parser.isSet(help)) {
        Print(stdout, parser.helpText() + QLatin1Char('\n') + QLatin1String(kKeys));
        return {0, {}, {}};
    }
    if (understood && parser.isSet(version)) {
        Print(stdout, QLatin1String(TApplication::kTitle) + QLatin1Char(' ') +
                          QStringLiteral(TREVALO_VERSION) + QLatin1Char('\n'));
        return {0, {}, {}};
    }
    QString mistake = understood ? QString() : parser.errorText();
    const QStringList files = parser.positionalArguments();
    // Each later check overwrites mistake, so the last one that fails is printed: two fight files
    // together with --add "" report the empty name.
    if (understood && files.size() > 1)
        mistake = QStringLiteral("Only one fight file can be opened.");
    if (understood && files.size() == 1 && files[0].isEmpty())
        mistake = QStringLiteral("The fight file's name is empty.");
    // values gives each --add in the order it was given.
    const QStringList added = understood ? parser.values(add) : QStringList();
    if (added.contains(QString()))
        mistake = QStringLiteral("The name of a file to add is empty.");
    if (!mistake.isEmpty()) {
        Print(stderr, mistake + QStringLiteral("\n\n") + parser.helpText());
        return {2, {}, {}};
    }
    // value(0) gives an empty string when no fight file was named, and the empty string stands for
    // none.
    return {std::nullopt, files.value(0), added};
}

} // namespace trevalo
