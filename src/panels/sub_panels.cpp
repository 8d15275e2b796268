/*
 * Switches which of the five child panels fills the shared slot.
 */
#include "panels/sub_panels.h"

#include "panels/panel_handles.h"
#include "platform/panels.h"

void ShowSubPanel(int panel) {
    const PanelHandles& p = Panels();
    const int subPanels[] = {p.data, p.graph, p.teach1, p.teach2, p.scope};
    bool known = false;
    for (int sub : subPanels) {
        HidePanel(sub);
        // Handles of zero or below never match, so they fall back to the data panel.
        known = known || (sub == panel && panel > 0);
    }
    DisplayPanel(known ? panel : p.data);
}
