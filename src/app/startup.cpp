#include "app/startup.h"

#include "app/branding.h"
#include "app/table_menus.h"
#include "link/connection_page.h"
#include "link/link_state.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "params/block_panels.h"
#include "params/transfer_state.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/termination.h"
#include "settings/panel_settings.h"
#include "teach/teach_state.h"

namespace {

constexpr int kPasswordLength = 20;

void SetStartValues() {
    Connection().tcpOpen = 0;
    FrameAreas().currentOrder = 1;
    GoFlags() = GoLoopFlags{};
    Transfer() = TransferSelection{};
    Teach() = TeachState{};
}

void PreparePasswordField() {
    const int panel = Panels().password;
    SetCtrlAttribute(panel, PASSWORDP_STRING_PASSWORD, ATTR_MAX_ENTRY_LENGTH, kPasswordLength);
    SetCtrlAttribute(panel, PASSWORDP_STRING_PASSWORD, ATTR_PASSWORD_MODE, 1);
    SetCtrlAttribute(panel, PASSWORDP_STRING_PASSWORD, ATTR_PASSWORD_MASK_CHAR, "*");
}

} // namespace

void PrepareUserInterface() {
    const PanelHandles& p = Panels();
    SetStartValues();
    BuildPanelSettingsPath();
    BuildTableMenus();
    PreparePasswordField();
    ShowBranding();
    // The values the panels show (the resource file's defaults) become the blocks.
    PanelsToBlock();
    // The server address field keeps the history of servers in its drop-down list.
    SetCtrlAttribute(p.pages[PAGE_CONNECTION], CONN_COMBO_SERVER, ATTR_FRAME_COLOR, VAL_LT_GRAY);
    // The settings of the last run: window, paths, server history, sensor ID, row colours.
    LoadPanelSettings();

    SetActiveTabPage(p.main, MAINP_TAB_MAIN, PAGE_PARAMETER);
    SetActiveTabPage(p.data, DATAP_TAB_DATA, 3);
    SetTabPageAttribute(p.main, MAINP_TAB_MAIN, PAGE_SERVICE, ATTR_TAB_VISIBLE, 0);
    ShowSubPanel(p.data);
    DisplayPanel(p.main);
}

void StartLinkAtStartup() {
    LoadCommunicationSettings();
    ShowInterfaceControls();
    SetButtonsDimmed(0, 1);
    ConnectSensor();
    SetButtonsDimmed(0, 0);
}

void InitUserInterface() {
    PrepareUserInterface();
    // A SIGTERM ends the program as the main window's close box does, settings saved.
    CloseOnTerminationRequest(Panels().main);
    StartLinkAtStartup();
}
