#include "tracker/program/ProgramStart.h"

#include "platform/TerminationSignals.h"
#include "tracker/fight/CombatantFiles.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightFileLock.h"
#include "tracker/keeping/AttachFight.h"
#include "tracker/program/AddCombatantsFromFiles.h"
#include "tracker/program/CommandLine.h"
#include "tracker/program/ProgramIcon.h"
#include "tracker/program/frmTrevaloProg.h"
#include "tracker/program/frmTrevaloProgHelp.h"

namespace trevalo {

std::optional<int> StartProgram(TApplication& application, const QStringList& arguments) {
    const CommandLine command = ReadCommandLine(arguments);
    if (command.ExitCode)
        return command.ExitCode;
    TApplication::setWindowIcon(ProgramIcon());
    TApplication::setDesktopFileName(QStringLiteral(TREVALO_APP_ID));
    try {
        // Read before the fight is opened, so that a file that cannot be added leaves every
        // file as it was.
        std::vector<FightCombatant> added = ReadCombatantFiles(command.AddFiles);
        // A file that another program holds, or that holds no fight, is told before any
        // window shows.
        FightKeeping keeping = KeptForRecovery();
        if (!command.FightFile.isEmpty()) {
            std::unique_ptr<FightFileLock> lock = FightFileLock::Take(command.FightFile);
            keeping =
                KeptInFile{command.FightFile, OpenFightFile(command.FightFile), std::move(lock)};
        }
        application.CreateForm(frmTrevaloMain);
        application.CreateForm(frmHelp);
        AttachFight(*frmTrevaloMain, std::move(keeping));
        auto* adding = new AddCombatantsFromFiles(*frmTrevaloMain);
        if (!command.AddFiles.isEmpty())
            adding->AddOnceShown(command.AddFiles, std::move(added));
    } catch (const std::exception& error) {
        TApplication::HandleException(error);
        return 1;
    }
    // Not while a recovered fight is asked about: ended then, the program leaves its file.
    QuitOnTerminationSignals();
    return std::nullopt;
}

} // namespace trevalo
