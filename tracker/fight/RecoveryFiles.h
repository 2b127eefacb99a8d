/// \file
/// The files of the recovery folder: a recovery file of this program's own, and the note
/// beside a recovery file that names the fight file whose fight it keeps.
///
/// A fight that its own file could not take is kept in a recovery file as any other, so that it
/// stays a fight file that opens anywhere; the name of the file it belonged to goes into a note
/// beside it, FILE.origin, and not into the fight, whose format stays that of every fight file.
#pragma once

#include <QString>

class QLockFile;

namespace trevalo {

/// Where recovery files are kept: trevalo in the user's state folder, $XDG_STATE_HOME, or
/// ~/.local/state where that is not set to an absolute path.
QString RecoveryFolder();

/// A new name for a recovery file of this program, in the recovery folder.
QString NewRecoveryPath();

/// Makes the recovery folder where it is missing and locks the recovery file \p path with
/// \p lock, where \p lock is not held yet; throws Exception naming what could not be done.
void LockRecoveryFile(QLockFile& lock, const QString& path);

/// The note beside the recovery file \p path.
QString OriginNotePath(const QString& path);

/// Notes beside the recovery file \p path that it keeps the fight of \p origin; throws
/// Exception naming the note and the reason.
void WriteOrigin(const QString& path, const QString& origin);

/// The fight file whose fight the recovery file \p path keeps; empty for the fight of a program
/// without a file, or where the note cannot be read.
QString ReadOrigin(const QString& path);

/// Deletes the recovery file \p path and its note.
void DeleteRecoveryFile(const QString& path);

} // namespace trevalo
