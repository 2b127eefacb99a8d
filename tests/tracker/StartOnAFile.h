/// \file
/// Start-up as the program runs it on a fight file, for tests of the files it refuses.
#pragma once

#include "FileRights.h"
#include "tests/support/TrackerFixture.h"
#include "tracker/program/ProgramStart.h"

#include <QCoreApplication>
#include <optional>

namespace trevalo {

class StartOnAFile : public TrackerFixture {
protected:
    /// Starts as the program does on \p path, its error box answered, with no right to files
    /// beyond what their permissions grant.
    std::optional<int> StartOn(const QString& path) {
        AnswerBoxes({Qt::Key_Return});
        const test::FileRightsHold rights;
        return StartProgram(static_cast<TApplication&>(*QCoreApplication::instance()),
                            {QStringLiteral("trevalo"), path});
    }
};

} // namespace trevalo
