/// \file
/// SIGXFSZ, which the system sends a program that writes past its file size limit, and which
/// would end it: ignored, the write fails instead, and the failure is told as any other.
#pragma once

namespace trevalo {

/// Ignores SIGXFSZ for the whole process from now on; once is enough, and later calls cost
/// nothing.
void FailWritesPastTheSizeLimit();

} // namespace trevalo
