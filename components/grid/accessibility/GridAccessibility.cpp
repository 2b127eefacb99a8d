/*
 * Connects grid notifications to accessibility. One static observer sends each TDataGrid and
 * navigator notification to its Tell function. InstallGridAccessibility registers both interface
 * factories and makes that observer the grid's observer.
 */
#include "components/grid/accessibility/GridAccessibility.h"

#include "components/grid/accessibility/DataGridAccessible.h"
#include "components/grid/accessibility/GridNavigatorAccessible.h"
#include "components/grid/control/TDataGrid.h"

namespace trevalo {

namespace {

class AccessibilityObserver final : public IGridObserver {
public:
    void GridChanged(TDataGrid& grid) override { TellGridChanged(grid); }
    void GridFocusPassed(TDataGrid& grid) override { TellGridFocusPassed(grid); }
    void GridFocused(TDataGrid& grid) override { TellGridFocused(grid); }
    void NavigatorButtonChanged(TGridNavigator& navigator, NavigatorButton button) override {
        TellNavigatorButtonChanged(navigator, button);
    }
};

} // namespace

void InstallGridAccessibility() {
    static AccessibilityObserver observer;
    QAccessible::installFactory(DataGridAccessibleFactory);
    QAccessible::installFactory(GridNavigatorAccessibleFactory);
    // The observer is a function-local static, so the pointer given to TDataGrid stays valid until
    // the program ends.
    TDataGrid::SetObserver(&observer);
}

} // namespace trevalo
