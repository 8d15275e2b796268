// The connection page without a sensor: which controls each interface shows, what each
// edit dims, the server history in the drop-down list, the sensor ID, the log, ACCEPT, and
// ShowLinkError itself.

#include <string>
#include <vector>

#include "link/link_hooks.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "link_test_support.h"
#include "panels/loop_flags.h"
#include "platform/serial.h"
#include "support/sensor_sim_process.h"

namespace {

class ConnectionPageTest : public LinkPanelsTest {
protected:
    // Reads every label of the server drop-down list in list order, index 0 first, so front() is
    // the entry the page last moved to the top.
    static std::vector<std::string> History() {
        std::vector<std::string> items;
        int count = 0;
        GetNumListItems(Page(), CONN_COMBO_SERVER, count);
        for (int i = 0; i < count; ++i) {
            std::string label;
            GetLabelFromIndex(Page(), CONN_COMBO_SERVER, i, label);
            items.push_back(label);
        }
        return items;
    }
    static std::string Text(int control) {
        std::string text;
        GetCtrlVal(Page(), control, text);
        return text;
    }
    // Reads the value of the server combo itself, the text in its field, which need not be any
    // list item.
    static std::string ServerField() {
        std::string text;
        GetCtrlVal(Page(), CONN_COMBO_SERVER, text);
        return text;
    }
};

TEST_F(ConnectionPageTest, EveryCallbackOfThePageIsRegistered) {
    // Loads the resource file named by kVersion11 from the project directory and gets the text
    // naming every callback the resource lists without a bound function; each name of this page
    // must be absent from that text.
    const std::string unbound =
        UnboundCallbackNames(GetProjectDir() + PathSeparator() + kVersion11.resourceFile);
    for (const char* name :
         {"CBF_EditCommunicationProtocol", "CBF_EditSelectComPort", "CBF_EditSelectBaudrate",
          "CBF_StringIpAdress", "CBF_StringPortNumber", "CBF_ButtonTryToConnect",
          "CBF_ButtonAccept", "CBF_ButtonChangeBaudrate", "CBF_ButtonGenHwInfoFile", "CBF_EditID",
          "CBF_DispStatus"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(unbound.find(name), std::string::npos);
    }
}

TEST_F(ConnectionPageTest, InterfaceSelectorShowsItsControls) {
    struct Case {
        int index;
        int serialVisible;
    };
    // The sequence 1, 0, 1 checks both directions of the switch, not only the first one. Index 1
    // shows the server and port fields; index 0 shows the COM port, its device text, the baud rate
    // and CHANGE BAUDRATE.
    const Case cases[] = {{1, 0}, {0, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The buttons are made usable before each switch, so that finding them dimmed afterwards
        // shows the switch itself dimmed them.
        SetIdentifiedButtonsDimmed(0);
        ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_INTERFACE, c.index), 0);
        EXPECT_EQ(Visible(CONN_NUM_COM_PORT), c.serialVisible);
        EXPECT_EQ(Visible(CONN_TEXT_COM_DEVICE), c.serialVisible);
        EXPECT_EQ(Visible(CONN_RING_BAUDRATE), c.serialVisible);
        EXPECT_EQ(Visible(CONN_BUTTON_CHANGE_BAUDRATE), c.serialVisible);
        EXPECT_EQ(Visible(CONN_COMBO_SERVER), 1 - c.serialVisible);
        EXPECT_EQ(Visible(CONN_STRING_PORT_NUMBER), 1 - c.serialVisible);
        EXPECT_EQ(IdentifiedButtonsDimmed(), 1);
    }
}

// Beside the COM PORT field stands the device its number opens: as the operator chooses
// a number, and as the saved settings put one there at start.
TEST_F(ConnectionPageTest, ComPortFieldShowsTheDeviceItsNumberOpens) {
    // Index 0 is the interface whose COM port controls are visible, so the number can be typed.
    ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_INTERFACE, 0), 0);
    struct Case {
        const char* typed;
        const char* device;
    };
    // Numbers 1 to 16 open ttyS0 to ttyS15, 17 to 32 ttyUSB0 to ttyUSB15, and 33 to 48 ttyACM0 to
    // ttyACM15, each taking the number minus the first number of its block. The last case, 7
    // giving ttyS6, checks a jump back into the first block.
    const Case cases[] = {
        {"1", "/dev/ttyS0"},     {"16", "/dev/ttyS15"},  {"17", "/dev/ttyUSB0"},
        {"32", "/dev/ttyUSB15"}, {"33", "/dev/ttyACM0"}, {"48", "/dev/ttyACM15"},
        {"7", "/dev/ttyS6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(OperatorType(Page(), CONN_NUM_COM_PORT, c.typed), 0);
        EXPECT_EQ(Text(CONN_TEXT_COM_DEVICE), c.device);
    }
    // A device attached to a number is the one it opens.
    ASSERT_EQ(AttachComPortDevice(9, "/dev/pts/77"), 0);
    ASSERT_EQ(OperatorType(Page(), CONN_NUM_COM_PORT, "9"), 0);
    EXPECT_EQ(Text(CONN_TEXT_COM_DEVICE), "/dev/pts/77");
    // An empty device detaches number 9 again, so the attached path does not outlast this test.
    ASSERT_EQ(AttachComPortDevice(9, ""), 0);
    // The settings file sets the number without an event; the page shows its controls after.
    ASSERT_EQ(SetCtrlVal(Page(), CONN_NUM_COM_PORT, 20), 0);
    // SetCtrlVal raises no event, so the device text changes only when ShowInterfaceControls runs.
    // 20 lies in the second block: 20 - 17 = 3, hence ttyUSB3.
    ShowInterfaceControls();
    EXPECT_EQ(Text(CONN_TEXT_COM_DEVICE), "/dev/ttyUSB3");
}

TEST_F(ConnectionPageTest, EachEditDimsWhatItMust) {
    struct Case {
        const char* name;
        void (*edit)();
        int accept, changeBaudrate, hwInfo;
    };
    // The COM port edit dims ACCEPT, CHANGE BAUDRATE and HW INFO FILE. The baud rate, server and
    // port edits dim only ACCEPT. The server and port cases switch to index 1 and make the buttons
    // usable again, because the switch alone dims buttons and would hide what the edit did.
    const Case cases[] = {
        {"COM port", [] { OperatorType(Page(), CONN_NUM_COM_PORT, "3"); }, 1, 1, 1},
        {"baud rate", [] { OperatorChooseItem(Page(), CONN_RING_BAUDRATE, 1); }, 1, 0, 0},
        {"server",
         [] {
             OperatorChooseItem(Page(), CONN_RING_INTERFACE, 1);
             SetIdentifiedButtonsDimmed(0);
             OperatorType(Page(), CONN_COMBO_SERVER, "sensor-a");
         },
         1, 0, 0},
        {"port text",
         [] {
             OperatorChooseItem(Page(), CONN_RING_INTERFACE, 1);
             SetIdentifiedButtonsDimmed(0);
             OperatorType(Page(), CONN_STRING_PORT_NUMBER, "502");
         },
         1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same interface and with the buttons usable, so no case
        // inherits the dimming of the one before.
        OperatorChooseItem(Page(), CONN_RING_INTERFACE, 0);
        SetIdentifiedButtonsDimmed(0);
        c.edit();
        EXPECT_EQ(Dimmed(CONN_BUTTON_ACCEPT), c.accept);
        EXPECT_EQ(Dimmed(CONN_BUTTON_CHANGE_BAUDRATE), c.changeBaudrate);
        EXPECT_EQ(Dimmed(CONN_BUTTON_HW_INFO_FILE), c.hwInfo);
    }
}

// A server address typed without Enter counts as an edit once the operator clicks
// elsewhere: ACCEPT is dimmed before its own click could save the unconfirmed address.
TEST_F(ConnectionPageTest, LeavingAChangedServerAddressCommitsIt) {
    struct Case {
        const char* typed;
        int clicked;
    };
    // There are two ways to leave the field. Clicking ACCEPT shows that the commit dims ACCEPT
    // before that click's own action could run. Clicking the port number field shows that any
    // click elsewhere commits.
    const Case cases[] = {{"10.1.1.1", CONN_BUTTON_ACCEPT}, {"10.2.2.2", CONN_STRING_PORT_NUMBER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_INTERFACE, 1), 0);
        ASSERT_EQ(SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_CONNECTION), 0);
        SetIdentifiedButtonsDimmed(0);
        // Emptying the field makes the typed keys the whole address.
        SetCtrlVal(Page(), CONN_COMBO_SERVER, "");
        ASSERT_EQ(OperatorTypeKeys(Page(), CONN_COMBO_SERVER, c.typed), 0);
        // Keys typed without Enter are not yet an edit, so ACCEPT is still usable until the field
        // is left.
        ASSERT_EQ(Dimmed(CONN_BUTTON_ACCEPT), 0);
        ASSERT_EQ(OperatorClickCtrl(Page(), c.clicked, CLICK_LEFT), 0);
        EXPECT_EQ(Dimmed(CONN_BUTTON_ACCEPT), 1);
        EXPECT_EQ(History().front(), c.typed);
        EXPECT_EQ(Connection().serverName, c.typed);
        // Had ACCEPT acted, the parameter page would be the active one, as
        // AcceptMakesTheParameterPageActive shows.
        EXPECT_EQ(ActivePage(), PAGE_CONNECTION); // ACCEPT did not act
    }
}

TEST_F(ConnectionPageTest, ServerHistoryKeepsTenNewestFirstWithoutDuplicates) {
    ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_INTERFACE, 1), 0);
    for (int i = 1; i <= 11; ++i) {
        ASSERT_EQ(OperatorType(Page(), CONN_COMBO_SERVER, "10.0.0." + std::to_string(i)), 0);
    }
    std::vector<std::string> expected;
    for (int i = 11; i >= 2; --i) {
        expected.push_back("10.0.0." + std::to_string(i));
    }
    EXPECT_EQ(History(), expected);
    EXPECT_EQ(Connection().serverName, "10.0.0.11");

    // Typing an address that is third moves it to the top; the field shows it.
    ASSERT_EQ(OperatorType(Page(), CONN_COMBO_SERVER, "10.0.0.9"), 0);
    std::vector<std::string> moved = {"10.0.0.9", "10.0.0.11", "10.0.0.10", "10.0.0.8", "10.0.0.7",
                                      "10.0.0.6", "10.0.0.5",  "10.0.0.4",  "10.0.0.3", "10.0.0.2"};
    EXPECT_EQ(History(), moved);
    EXPECT_EQ(ServerField(), "10.0.0.9");

    // Choosing one from the drop-down list does the same.
    ASSERT_EQ(OperatorChooseItem(Page(), CONN_COMBO_SERVER, 9), 0);
    // Index 9 is the last entry, 10.0.0.2. Choosing it moves it to index 0, puts it in the field
    // and sets the connection's server name, as typing does.
    EXPECT_EQ(History().front(), "10.0.0.2");
    EXPECT_EQ(History().size(), 10u);
    EXPECT_EQ(ServerField(), "10.0.0.2");
    EXPECT_EQ(Connection().serverName, "10.0.0.2");
}

TEST_F(ConnectionPageTest, SensorIdGoesToTheRecorderAndTheBigDisplays) {
    // One typed ID must reach four places: the recorder page, both big displays and the connection
    // state.
    ASSERT_EQ(OperatorType(Page(), CONN_STRING_ID, "LINE 3 LEFT"), 0);
    const PanelHandles& p = Panels();
    std::string recorder, colour, group;
    GetCtrlVal(p.pages[PAGE_RECORDER], REC_STRING_ID, recorder);
    GetCtrlVal(p.colourBig, COLBIGP_TEXT_ID, colour);
    GetCtrlVal(p.groupBig, GRPBIGP_TEXT_ID, group);
    EXPECT_EQ(recorder, "LINE 3 LEFT");
    EXPECT_EQ(colour, "LINE 3 LEFT");
    EXPECT_EQ(group, "LINE 3 LEFT");
    EXPECT_EQ(Connection().sensorId, "LINE 3 LEFT");
}

TEST_F(ConnectionPageTest, RightDoubleClickOnTheStatusFieldEmptiesTheLog) {
    // Setting the log control directly gives the double-click something to empty. The click itself
    // lands on the data panel's status field, not on the log.
    SetCtrlVal(Page(), CONN_TEXTBOX_LOG, "TRY TO CONNECT!\n");
    ASSERT_EQ(Log(), "TRY TO CONNECT!\n");
    ASSERT_EQ(OperatorClickCtrl(Panels().data, DATAP_STRING_STATUS, CLICK_RIGHT_DOUBLE), 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(ConnectionPageTest, AcceptMakesTheParameterPageActive) {
    // The buttons are made usable first, so the click reaches an ACCEPT that is not dimmed.
    SetIdentifiedButtonsDimmed(0);
    ASSERT_EQ(OperatorClickCtrl(Page(), CONN_BUTTON_ACCEPT, CLICK_LEFT), 0);
    EXPECT_EQ(ActivePage(), PAGE_PARAMETER);
}

TEST_F(ConnectionPageTest, HardwareInfoButtonLeavesTheBusyStateDimmedUntilTheNextConnect) {
    // The file's sequence belongs to the calibration folder and has its own tests; here the
    // button runs it through the link's hook, inside the busy state.
    static int tryToConnectDimmedInHook = -1;
    // The hook stands in for the file sequence and records whether TRY TO CONNECT was dimmed while
    // it ran. The flag is a static so the lambda needs no capture.
    LinkCalls().WriteHardwareInfoFile = [] {
        tryToConnectDimmedInHook = Dimmed(CONN_BUTTON_TRY_TO_CONNECT);
    };
    SetIdentifiedButtonsDimmed(0);
    ASSERT_EQ(OperatorClickCtrl(Page(), CONN_BUTTON_HW_INFO_FILE, CLICK_LEFT), 0);
    // After the click the busy state is over: TRY TO CONNECT, GO and ACCEPT are usable, while HW
    // INFO FILE and CHANGE BAUDRATE stay dimmed until the next connect.
    EXPECT_EQ(tryToConnectDimmedInHook, 1);
    EXPECT_EQ(Dimmed(CONN_BUTTON_TRY_TO_CONNECT), 0);
    EXPECT_EQ(Attribute(Panels().main, MAINP_BUTTON_GO, ATTR_DIMMED), 0);
    EXPECT_EQ(Dimmed(CONN_BUTTON_HW_INFO_FILE), 1);
    EXPECT_EQ(Dimmed(CONN_BUTTON_CHANGE_BAUDRATE), 1);
    EXPECT_EQ(Dimmed(CONN_BUTTON_ACCEPT), 0);
}

TEST_F(ConnectionPageTest, ShowLinkErrorStopsGoAndBringsTheConnectionPageForward) {
    // A running GO, an open link, usable buttons, another active page and a status text are set
    // first, so each change ShowLinkError makes can be seen.
    GoFlags().goRunning = 1;
    Connection().linkOk = 1;
    SetIdentifiedButtonsDimmed(0);
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS);
    SetCtrlVal(Panels().data, DATAP_STRING_STATUS, "TALVEX SIM V1.1");
    SetLinkMessage("PLAUSIBILITY ERROR!");
    ShowLinkError();
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(Connection().linkOk, 0);
    // The status field shows TIMEOUT! whatever message was set; the message itself goes to the
    // log, followed by an empty line.
    EXPECT_EQ(Status(), "TIMEOUT!");
    EXPECT_EQ(Log(), "PLAUSIBILITY ERROR!\n\n");
    EXPECT_EQ(IdentifiedButtonsDimmed(), 1);
    EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
    // A message longer than the message area is cut to it.
    ClearLog();
    // 400 characters exceed the message area, so the log receives one fewer than kMessageAreaSize
    // of them.
    SetLinkMessage(std::string(400, 'M'));
    ShowLinkError();
    EXPECT_EQ(Log(), std::string(kMessageAreaSize - 1, 'M') + "\n\n");
}

TEST_F(ConnectionPageTest, RejectedHeaderLeavesTheReplyFieldsAsTheyWere) {
    LinkAreas& a = FrameAreas();
    // The header has start byte 0x55, the order, argument 1, length 40 and data checksum 0x33.
    // Byte 7 is then set to the CRC over bytes 0 to 6, so CheckHeader accepts the header and
    // copies its fields into reply.
    const uint8_t good[8] = {0x55, ORD_MEASURE, 0x01, 0x00, 40, 0, 0x33, 0};
    std::copy(good, good + 8, a.receive);
    a.receive[7] = Crc8(a.receive, 0, 7);
    ASSERT_EQ(CheckHeader(), 1);
    EXPECT_EQ(a.reply.order, ORD_MEASURE);
    EXPECT_EQ(a.reply.argument, 1);
    EXPECT_EQ(a.reply.length, 40);
    EXPECT_EQ(a.reply.dataChecksum, 0x33);

    ClearLog();
    // The checksum is computed afresh over the changed bytes, so only the start byte is wrong. The
    // refusal returns -1, logs kTextBadHeader and keeps the fields of the last good header.
    a.receive[0] = 0x56;
    a.receive[1] = ORD_IDENT;
    a.receive[7] = Crc8(a.receive, 0, 7);
    EXPECT_EQ(CheckHeader(), -1);
    EXPECT_EQ(a.reply.order, ORD_MEASURE);
    EXPECT_EQ(a.reply.length, 40);
    EXPECT_EQ(Log(), std::string(kTextBadHeader) + "\n\n");
}

TEST_F(ConnectionPageTest, StartUpConnectsWithThePageSettingsAndShutdownCloses) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    // SetCtrlVal raises no callbacks, as with saved settings, so StartLinkAtStartup must itself
    // read the page, show the TCP controls and connect.
    SetCtrlVal(Page(), CONN_RING_INTERFACE, 1);
    SetCtrlVal(Page(), CONN_COMBO_SERVER, "127.0.0.1");
    SetCtrlVal(Page(), CONN_STRING_PORT_NUMBER, std::to_string(sim.TcpPort()));
    StartLinkAtStartup();

    EXPECT_EQ(Visible(CONN_COMBO_SERVER), 1);
    EXPECT_EQ(Visible(CONN_NUM_COM_PORT), 0);
    EXPECT_EQ(Connection().linkOk, 1) << Log();
    EXPECT_EQ(IdentifiedButtonsDimmed(), 0);
    EXPECT_EQ(Dimmed(CONN_BUTTON_TRY_TO_CONNECT), 0);

    // Shutdown must close the TCP connection and clear the conversation handle.
    CloseLinkAtShutdown();
    EXPECT_EQ(Connection().tcpOpen, 0);
    EXPECT_EQ(Connection().conversationHandle, 0u);
}

} // namespace
