/*
 * Runs a kept file's writes, and tells a failure only when none was told since the last success.
 */
#include "tracker/keeping/KeptWrites.h"

#include "platform/Exception.h"

namespace trevalo {

std::optional<QString> KeptWrites::Try(const std::function<void()>& write) {
    try {
        write();
    } catch (const Exception& error) {
        return error.Message();
    }
    // Only a success clears failing_, so the next failure is told again.
    failing_ = false;
    return std::nullopt;
}

bool KeptWrites::Run(const std::function<void()>& write) {
    const std::optional<QString> failure = Try(write);
    if (failure && !hushed_ && !std::exchange(failing_, true))
        tell_(*failure);
    return !failure;
}

} // namespace trevalo
