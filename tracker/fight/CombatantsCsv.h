/// \file
/// Combatants from a CSV file as spreadsheets write it: a header row, then one combatant a row.
#pragma once

#include "tracker/fight/Fight.h"

#include <QByteArray>
#include <vector>

namespace trevalo {

/// The combatants of the CSV file \p bytes, in the file's order, each active, with its name,
/// initiative and passes as the file gives them (nullopt for an empty cell).
///
/// The file: UTF-8, a byte-order mark before it or not. Fields are separated by commas; a
/// field that begins with a double quote runs to the next lone double quote, with a doubled
/// one ("") standing for one, and may hold commas and line breaks. A line ends with CR LF, LF
/// or a lone CR.
///
/// Its first row names the columns. Each name is trimmed of white space and compared without
/// regard to case: "Name" is required, "Init" or "Initiative" and "Passes" are read where
/// present, any other column is ignored. A column read given twice (two "Name", or "Init" and
/// "Initiative") is refused.
///
/// Each later row is a combatant. A row with fewer fields than the first has columns leaves
/// the rest blank; a row with more is refused, since that is how a name with an unquoted comma
/// shows. A row whose fields are all empty, a lone empty line too, is skipped. A name is kept
/// as written, spaces and line breaks included. An initiative or passes is a whole number from
/// -2147483648 to 2147483647: an optional sign and decimal digits, spaces around them allowed.
///
/// Anything else is refused whole: Exception says what is wrong and, unless it is about the
/// whole file, where, as "line 4, column 9: ...". Lines are the file's own lines from 1 (a
/// field with line breaks spans several); the column is the character where the bad field or
/// character begins, from 1. The message does not name the file: the caller does. Refused
/// are: bytes that are not UTF-8; a double quote inside a field that does not begin with one,
/// anything but a comma or a line's end after the quote that closes a field, and a field whose
/// quote is never closed; a first row without "Name"; a name longer than kLongestCombatantName
/// characters or holding a NUL character; a number that is not one as above; more than
/// kMostFightRows combatants; an empty file. A file with a header and no other rows gives no
/// combatants.
std::vector<FightCombatant> CombatantsFromCsv(const QByteArray& bytes);

} // namespace trevalo
