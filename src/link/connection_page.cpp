// The connection page's callbacks and its three sequences: showing the controls of the
// selected interface, connecting, and changing the sensor's baud rate.

#include "link/connection_page.h"

#include <cstddef>
#include <string>

#include "link/link.h"
#include "link/link_hooks.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "link/server_history.h"
#include "panels/busy_state.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/serial.h"

namespace {

int ConnectionPage() {
    return Panels().pages[PAGE_CONNECTION];
}

void SetVisible(int panel, int control, int visible) {
    SetCtrlAttribute(panel, control, ATTR_VISIBLE, visible);
}

void DimAccept() {
    SetCtrlAttribute(ConnectionPage(), CONN_BUTTON_ACCEPT, ATTR_DIMMED, 1);
}

std::string Cut(std::string text, std::size_t maxLength) {
    if (text.size() > maxLength) {
        text.resize(maxLength);
    }
    return text;
}

// The server address field's drop-down list, seen as the list the history rules work on.
struct ServerComboList {
    int panel;

    int Find(const std::string& text) const {
        int index = -1;
        GetIndexFromLabel(panel, CONN_COMBO_SERVER, index, text);
        return index;
    }
    void Erase(int index) const { DeleteListItem(panel, CONN_COMBO_SERVER, index, 1); }
    void InsertFirst(const std::string& text) const {
        InsertListItem(panel, CONN_COMBO_SERVER, 0, text, 0);
    }
    int Count() const {
        int count = 0;
        GetNumListItems(panel, CONN_COMBO_SERVER, count);
        return count;
    }
    void EraseFrom(int index) const { DeleteListItem(panel, CONN_COMBO_SERVER, index, -1); }
};

void ReadSettingsFromPage() {
    ConnectionState& c = Connection();
    const int page = ConnectionPage();
    std::string text;
    GetCtrlVal(page, CONN_RING_INTERFACE, c.interfaceType);
    GetCtrlVal(page, CONN_NUM_COM_PORT, c.comPort);
    GetCtrlVal(page, CONN_RING_BAUDRATE, c.baudIndex);
    GetCtrlVal(page, CONN_COMBO_SERVER, text);
    c.serverName = Cut(text, kServerNameMax);
    text.clear();
    GetCtrlVal(page, CONN_STRING_PORT_NUMBER, text);
    c.portText = Cut(text, kPortTextMax);
}

// The settings of the page are kept in the panel settings file with everything else the
// program remembers; a failed write has been reported to the operator.
void SaveSettingsOnAccept() {
    if (LinkCalls().SavePanelSettings != nullptr) {
        LinkCalls().SavePanelSettings();
    }
}

// The hardware info file reads the sensor's calibration and parameters, which belong to
// folders above the link.
void WriteHardwareInfoFile() {
    if (LinkCalls().WriteHardwareInfoFile != nullptr) {
        LinkCalls().WriteHardwareInfoFile();
    }
}

// The device the chosen COM PORT number opens, beside the field: on Linux the number
// stands for a device (ttyS, ttyUSB, ttyACM) the operator would otherwise have to guess.
void ShowComPortDevice() {
    const int page = ConnectionPage();
    int port = 0;
    GetCtrlVal(page, CONN_NUM_COM_PORT, port);
    SetCtrlVal(page, CONN_TEXT_COM_DEVICE, ComPortDeviceLabel(ComPortDeviceName(port)));
}

} // namespace

void CommitServerAddress(const std::string& address) {
    const int page = ConnectionPage();
    ServerComboList list{page};
    CommitToServerHistory(list, address);
    // Removing and inserting items can move the field to another item: it keeps showing the
    // address just committed, which is now the first item.
    SetCtrlIndex(page, CONN_COMBO_SERVER, 0);
    SetCtrlVal(page, CONN_COMBO_SERVER, address);
}

void ShowInterfaceControls() {
    const int page = ConnectionPage();
    int selected = -1;
    GetCtrlVal(page, CONN_RING_INTERFACE, selected);
    if (selected != INTERFACE_RS232 && selected != INTERFACE_TCP) {
        return;
    }
    const int serial = selected == INTERFACE_RS232 ? 1 : 0;
    SetVisible(page, CONN_NUM_COM_PORT, serial);
    SetVisible(page, CONN_TEXT_COM_DEVICE, serial);
    ShowComPortDevice();
    SetVisible(page, CONN_RING_BAUDRATE, serial);
    SetVisible(page, CONN_BUTTON_CHANGE_BAUDRATE, serial);
    SetVisible(page, CONN_COMBO_SERVER, 1 - serial);
    SetVisible(page, CONN_STRING_PORT_NUMBER, 1 - serial);
}

void ConnectSensor() {
    ConnectionState& c = Connection();
    const PanelHandles& p = Panels();
    CloseCom(c.comPort);
    SetCtrlVal(p.data, DATAP_STRING_STATUS, kStatusTryToConnect);
    AppendToConnectionLog(kLogTryToConnect);
    ReadSettingsFromPage();
    ShowComPortDevice();
    ProcessSystemEvents();

    SetCtrlVal(p.data, DATAP_NUM_COM_PORT, static_cast<int>(c.comPort));
    SetCtrlVal(p.data, DATAP_STRING_SERVER, c.serverName);
    c.portNumber = PortNumberFromText(c.portText);
    if (c.interfaceType == INTERFACE_RS232) {
        SetVisible(p.data, DATAP_NUM_COM_PORT, 1);
        SetVisible(p.data, DATAP_STRING_SERVER, 0);
        // A TCP conversation left from before would keep writing into the receive area
        // and report its server's close as a failure of the serial link.
        CloseTcpLink();
        OpenSerialLink();
    } else {
        SetVisible(p.data, DATAP_NUM_COM_PORT, 0);
        SetVisible(p.data, DATAP_STRING_SERVER, 1);
        OpenTcpLink();
    }
    if (c.openResult >= 0) {
        IdentifySensor();
    }
}

void ChangeBaudrate() {
    ConnectionState& c = Connection();
    GetCtrlVal(ConnectionPage(), CONN_RING_BAUDRATE, c.baudIndex);
    AppendToConnectionLog(kLogTryToChangeBaudrate);

    const uint32_t failuresBefore = c.failuresShown;
    // A status reply (the sensor refused the order, whatever the code) has been shown as a
    // failure and is no success either.
    if (ExchangeOrder(ORD_BAUDRATE, 0, c.baudIndex, 0) != 1 || c.failuresShown != failuresBefore) {
        return;
    }
    AppendToConnectionLog(kLogSuccess);
    OpenSerialLink();
    c.linkOk = 1;
    ConnectSensor();
    if (c.linkOk != 0) {
        AppendToConnectionLog(kLogConfirmBaudrate);
    }
}

int CBF_EditCommunicationProtocol(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        ShowInterfaceControls();
        SetIdentifiedButtonsDimmed(1);
    }
    return 0;
}

int CBF_EditSelectComPort(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        ShowComPortDevice();
        SetIdentifiedButtonsDimmed(1);
    }
    return 0;
}

int CBF_EditSelectBaudrate(int, int, int event, void*, int, int) {
    // CHANGE BAUDRATE stays usable, so that the rate just selected can be sent.
    if (event == EVENT_COMMIT) {
        DimAccept();
    }
    return 0;
}

int CBF_StringIpAdress(int panel, int control, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        ConnectionState& c = Connection();
        std::string text;
        GetCtrlVal(panel, control, text);
        c.serverName = Cut(text, kServerNameMax);
        DimAccept();
        CommitServerAddress(c.serverName);
    }
    return 0;
}

int CBF_StringPortNumber(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        DimAccept();
    }
    return 0;
}

int CBF_ButtonTryToConnect(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        SetButtonsDimmed(0, 1);
        ConnectSensor();
        SetButtonsDimmed(0, 0);
    }
    return 0;
}

int CBF_ButtonAccept(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        SaveSettingsOnAccept();
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER);
    }
    return 0;
}

int CBF_ButtonChangeBaudrate(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        SetButtonsDimmed(0, 1);
        SetIdentifiedButtonsDimmed(1);
        ChangeBaudrate();
        SetButtonsDimmed(0, 0);
    }
    return 0;
}

int CBF_ButtonGenHwInfoFile(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        SetButtonsDimmed(0, 1);
        WriteHardwareInfoFile();
        SetButtonsDimmed(0, 0);
    }
    return 0;
}

int CBF_EditID(int panel, int control, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        const PanelHandles& p = Panels();
        std::string id;
        GetCtrlVal(panel, control, id);
        Connection().sensorId = id;
        SetCtrlVal(p.pages[PAGE_RECORDER], REC_STRING_ID, id);
        SetCtrlVal(p.colourBig, COLBIGP_TEXT_ID, id);
        SetCtrlVal(p.groupBig, GRPBIGP_TEXT_ID, id);
    }
    return 0;
}

int CBF_DispStatus(int, int, int event, void*, int, int) {
    if (event == EVENT_RIGHT_DOUBLE_CLICK) {
        ResetTextBox(ConnectionPage(), CONN_TEXTBOX_LOG, "");
    }
    return 0;
}

void RegisterLinkCallbacks() {
    RegisterCallback("CBF_EditCommunicationProtocol", CBF_EditCommunicationProtocol);
    RegisterCallback("CBF_EditSelectComPort", CBF_EditSelectComPort);
    RegisterCallback("CBF_EditSelectBaudrate", CBF_EditSelectBaudrate);
    RegisterCallback("CBF_StringIpAdress", CBF_StringIpAdress);
    RegisterCallback("CBF_StringPortNumber", CBF_StringPortNumber);
    RegisterCallback("CBF_ButtonTryToConnect", CBF_ButtonTryToConnect);
    RegisterCallback("CBF_ButtonAccept", CBF_ButtonAccept);
    RegisterCallback("CBF_ButtonChangeBaudrate", CBF_ButtonChangeBaudrate);
    RegisterCallback("CBF_ButtonGenHwInfoFile", CBF_ButtonGenHwInfoFile);
    RegisterCallback("CBF_EditID", CBF_EditID);
    RegisterCallback("CBF_DispStatus", CBF_DispStatus);
}
