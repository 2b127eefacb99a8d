/// \file
/// Random fights with everything a user can enter: ties, blanks, empty texts, zero and negative
/// numbers, the longest names, accents and characters outside the Basic Multilingual Plane.
#pragma once

#include "tracker/fight/Fight.h"

#include <iosfwd>
#include <random>
#include <vector>

namespace trevalo {

/// For the messages of failed expectations: the counters, the boxes and every row.
void PrintTo(const Fight& fight, std::ostream* out);
/// For the messages of failed expectations: each field of the row.
void PrintTo(const FightCombatant& row, std::ostream* out);

} // namespace trevalo

namespace trevalo::test {

/// Up to \p most rows in each table, each table's size drawn anew.
Fight RandomFight(std::mt19937& random, int most);

/// A text that some layer between the grid and the file could lose a character of, and how
/// the file writes it.
struct TrickyText {
    QString Text;
    const char* Written; ///< in the file, between its quotes
};

/// U+FEFF, which a reader may drop at the start of a text as a byte-order mark; the characters
/// JSON escapes; controls, separators, noncharacters and others that do not show.
const std::vector<TrickyText>& TrickyTexts();

/// One combatant and one effect named by each tricky text.
Fight TrickyFight();

} // namespace trevalo::test
