/*
 * Reads each path in turn and concatenates the combatants in path order. For each file,
 * ReadRegularFile loads the bytes, capped at kLargestFightFile. The first byte that is not white
 * space, after an optional UTF-8 byte-order mark, decides the reader: a '{' means a fight file,
 * and anything else goes to the CSV roster reader. Any Exception is thrown again with the quoted
 * path in front, and since results build up in a local vector, nothing reaches the caller.
 */
#include "tracker/fight/CombatantFiles.h"

#include "platform/Exception.h"
#include "tracker/fight/CombatantsCsv.h"
#include "tracker/fight/FightFile.h"
#include "tracker/fight/FightJson.h"
#include "tracker/fight/RegularFile.h"

#include <algorithm>

namespace trevalo {

namespace {

// A fight file is a JSON object; no roster's header begins with a brace.
bool IsFightFile(const QByteArray& bytes) {
    // Skips the byte-order mark so that it is not taken for the first byte.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const auto first = std::find_if_not(text.cbegin(), text.cend(), [](char byte) {
        return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
    });
    // A file that is empty or holds only white space goes to the CSV reader, which refuses it.
    return first != text.cend() && *first == '{';
}

std::vector<FightCombatant> ReadCombatantFile(const QString& path) {
    try {
        const QByteArray bytes =
            ReadRegularFile(path, kLargestFightFile, QStringLiteral("a fight file or a roster"))
                .Bytes;
        if (!IsFightFile(bytes))
            return CombatantsFromCsv(bytes);
        std::vector<FightCombatant> combatants = FightFromJson(bytes).Combatants;
        // Whatever a fight file saved, each combatant brought in is still to act.
        for (FightCombatant& combatant : combatants)
            combatant.Active = true;
        return combatants;
    } catch (const Exception& error) {
        throw Exception(QStringLiteral("Cannot add the combatants of %1: %2")
                            .arg(QuotedPath(path), error.Message()));
    }
}

} // namespace

std::vector<FightCombatant> ReadCombatantFiles(const QStringList& paths) {
    std::vector<FightCombatant> combatants;
    for (const QString& path : paths) {
        // A throw here leaves the caller nothing, not even the files already read.
        const std::vector<FightCombatant> read = ReadCombatantFile(path);
        combatants.insert(combatants.end(), read.begin(), read.end());
    }
    return combatants;
}

} // namespace trevalo
