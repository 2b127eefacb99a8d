/// \file
/// A fight's lock left behind by a program that crashed.
#pragma once

#include <QString>

namespace trevalo::test {

/// Locks the fight file \p path in a child process that ends without letting go, as a crash
/// does; fails the test where the lock is not left behind.
void LockInAProgramThatEnds(const QString& path);

} // namespace trevalo::test
