/// \file
/// What the keeping of a fight needs of the window that shows it. The window's parts that hold
/// the fight are found by their layout names; its counters and how it filters for them are its
/// own, and asked for here.
#pragma once

#include <cstdint>

namespace trevalo {

class TForm;

class IFightWindow {
public:
    /// The window itself, whose parts are found by name.
    virtual TForm& Form() = 0;
    virtual const TForm& Form() const = 0;
    /// The turn in play and the initiative pass within it.
    virtual std::int32_t Turn() const = 0;
    virtual std::int32_t Pass() const = 0;
    /// Puts the counters at \p turn and \p pass, shows them and filters the combatants for that
    /// pass, as New Turn does.
    virtual void SetCounters(std::int32_t turn, std::int32_t pass) = 0;

protected:
    ~IFightWindow() = default;
};

} // namespace trevalo
