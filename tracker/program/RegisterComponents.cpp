/*
 * Registers the data, control and grid component classes, once per process, for every window that
 * loads a layout.
 */
#include "tracker/program/RegisterComponents.h"

#include "components/controls/RegisterControlComponents.h"
#include "components/data/RegisterDataComponents.h"
#include "components/forms/ComponentRegistry.h"
#include "components/grid/RegisterGridComponents.h"

#include <mutex>

namespace trevalo {

void RegisterComponents() {
    // The function-local once_flag lets both window constructors call this freely; later calls
    // return at once.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDataComponents();
        RegisterControlComponents();
        RegisterGridComponents();
    });
}

} // namespace trevalo
