/*
 * Ignores SIGXFSZ once per process, in a function-local static's initializer.
 */
#include "platform/FileSizeSignal.h"

#include <csignal>

namespace trevalo {

void FailWritesPastTheSizeLimit() {
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

} // namespace trevalo
