/*
 * Hides all five child panels, then shows the requested one; a handle that is not one of them, or
 * not positive, shows the data panel.
 */
#include "app/sub_panels.h"

#include "app/shell_state.h"
#include "platform/panels.h"

void ShowSubPanel(int panel) {
    const ShellPanels& p = Panels();
    const int subPanels[] = {p.data, p.graph, p.teach1, p.teach2, p.scope};
    bool known = false;
    for (int sub : subPanels) {
        HidePanel(sub);
        known = known || (sub == panel && panel > 0);
    }
    DisplayPanel(known ? panel : p.data);
}
