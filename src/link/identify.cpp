// The identification after a connect, and the one way link failures are shown.

#include <string>

#include "link/link.h"
#include "link/link_hooks.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "link/reply.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"

void AppendToConnectionLog(const std::string& text) {
    SetCtrlVal(Panels().pages[PAGE_CONNECTION], CONN_TEXTBOX_LOG, text);
}

void SetIdentifiedButtonsDimmed(int dimmed) {
    const int page = Panels().pages[PAGE_CONNECTION];
    for (int control :
         {CONN_BUTTON_ACCEPT, CONN_BUTTON_CHANGE_BAUDRATE, CONN_BUTTON_HW_INFO_FILE}) {
        SetCtrlAttribute(page, control, ATTR_DIMMED, dimmed);
    }
}

void ShowLinkError() {
    ConnectionState& c = Connection();
    GoFlags().goRunning = 0;
    c.linkOk = 0;
    ++c.failuresShown;
    const PanelHandles& p = Panels();
    // "TIMEOUT!" whatever the cause: the log below holds the message itself.
    SetCtrlVal(p.data, DATAP_STRING_STATUS, kStatusTimeout);
    AppendToConnectionLog(std::string(c.message) + kLogBlankLine);
    if (LinkCalls().LinkFailureShown != nullptr) {
        LinkCalls().LinkFailureShown(c.message);
    }
    SetIdentifiedButtonsDimmed(1);
    SetActiveTabPage(p.main, MAINP_TAB_MAIN, PAGE_CONNECTION);
}

void ReportLinkFailure(const char* text) {
    SetLinkMessage(text);
    ShowLinkError();
}

void RunGetAfterIdentify() {
    // GET with the memory target as it is (FILE asks for a parameter file, EEPROM makes the
    // sensor load its EEPROM first). Any failure on the way clears link-OK again.
    Connection().linkOk = 1;
    if (LinkCalls().GetParameters != nullptr) {
        LinkCalls().GetParameters();
    }
}

int IdentifySensor() {
    ConnectionState& c = Connection();
    LinkAreas& a = FrameAreas();
    const uint32_t failuresBefore = c.failuresShown;
    // A status reply, whatever its code, is no identification: it has been shown, and the
    // sequence stops there.
    if (ExchangeOrder(ORD_IDENT, 0, 0, 0) != 1 || c.failuresShown != failuresBefore) {
        return -1;
    }
    // Both copies stay terminated, however long the text the sensor sent.
    CopyReplyText(a.receive, sizeof a.receive, a.reply.length, c.message, sizeof c.message);
    CopyReplyText(a.receive, sizeof a.receive, a.reply.length, c.firmwareId, sizeof c.firmwareId);

    SetCtrlVal(Panels().data, DATAP_STRING_STATUS, c.message);
    AppendToConnectionLog(c.message);
    AppendToConnectionLog(kLogBlankLine);

    RunGetAfterIdentify();
    if (c.linkOk == 0) {
        return -1;
    }
    SetIdentifiedButtonsDimmed(0);
    return 1;
}
