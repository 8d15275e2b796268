/*
 * Keeps the single shared set of panel handles, zero until start-up fills them.
 */
#include "panels/panel_handles.h"

PanelHandles& Panels() {
    static PanelHandles panels;
    return panels;
}
