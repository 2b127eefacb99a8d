/// \file
/// The writes of a kept fight, one after each action that changed it: a write that fails is
/// told once, with its reason, and the failures after it are not, until a write succeeds and the
/// next failure is told anew. The fight file and the recovery file are both written so.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace trevalo {

class KeptWrites {
public:
    /// Tells a failure's message as the kept file's owner tells it.
    explicit KeptWrites(std::function<void(const QString&)> tell)
        : tell_(std::move(tell)) {}

    /// Runs \p write, which throws Exception when it fails; the failure's message, untold, or
    /// nothing.
    std::optional<QString> Try(const std::function<void()>& write);
    /// Runs \p write and tells its failure, unless one was told since the last success. Whether
    /// it succeeded.
    bool Run(const std::function<void()>& write);
    /// From now on no failure is told: what ends the program tells what became of the fight.
    void Hush() { hushed_ = true; }

private:
    std::function<void(const QString&)> tell_;
    bool failing_ = false; ///< a write failed and was told, and none has succeeded since
    bool hushed_ = false;
};

} // namespace trevalo
