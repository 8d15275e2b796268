// SAVE HARDWARE INFO FILE against the simulator: the file byte for byte, the memory target
// kept, the connection log, and every way the sequence stops.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "calibration/hardware_info_layout.h"
#include "calibration_test_support.h"
#include "link/link_texts.h"
#include "params/parameter_file_sections.h"
#include "params/transfer_state.h"
#include "settings/ini_document.h"
#include "settings/ini_text.h"
#include "support/temp_folder.h"

namespace {

using Channels = std::array<int, 3>;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HardwareInfoFileTest : public CalibrationTest {
protected:
    // The operator connects on the connection page and saves from there: leaving the page
    // would dim the button until the next connect. `edits` change the panels in between.
    static void ConnectAndSave(const std::function<void()>& edits = [] {}) {
        ShowPageOf(Page());
        PressTryToConnect();
        ASSERT_EQ(Connection().linkOk, 1);
        edits();
        ASSERT_EQ(Dimmed(CONN_BUTTON_HW_INFO_FILE), 0);
        ASSERT_EQ(OperatorClickCtrl(Page(), CONN_BUTTON_HW_INFO_FILE, CLICK_LEFT), 0);
    }

    // The file as the simulator's values make it: the head written out by hand from what the
    // simulator prints, then the parameter sections of the set the GET brought.
    static std::string ExpectedFile(SensorSimProcess& sim, const std::string& firmware) {
        const std::string hex = sim.Command("hwinfo").substr(7);
        std::string text = "[GENERAL INFO]\r\nFILE TYPE: = \"Hardware Initial File\"\r\n"
                           "SCOPE VERSION: = \"TALVEX-Vedir V1.1\"\r\nFIRMWARE VERSION: = \"" +
                           firmware + "\"\r\n\r\n[HARDWARE INFO]\r\n";
        for (std::size_t line = 0; line < 13; ++line) {
            char tag[32];
            std::snprintf(tag, sizeof tag, "DATA Line%04zu = \"", line + 1);
            text += tag + hex.substr(line * 80, 80) + "\"\r\n";
        }
        std::istringstream cal(sim.Command("calibration"));
        std::string word;
        int v[6] = {};
        cal >> word >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5];
        text += "\r\n[CALIBRATION FACTOR]\r\nRED = " + std::to_string(v[0]) +
                "\r\nGREEN = " + std::to_string(v[1]) + "\r\nBLUE = " + std::to_string(v[2]) +
                "\r\n\r\n[OFFSET]\r\nRED = " + std::to_string(v[3]) +
                "\r\nGREEN = " + std::to_string(v[4]) + "\r\nBLUE = " + std::to_string(v[5]) +
                "\r\n\r\n";
        IniDocument parameters;
        PutParameterSections(parameters, Blocks(), kMaxTeachRows);
        return text + IniDocumentToText(parameters);
    }
};

TEST_F(HardwareInfoFileTest, FileHoldsWhatTheSensorHoldsOverTcpAndSerial) {
    struct Way {
        const char* name;
        bool serial;
    };
    for (const Way way : {Way{"tcp", false}, Way{"serial", true}}) {
        SCOPED_TRACE(way.name);
        TempFolder folder;
        ASSERT_TRUE(folder.ok());
        SensorSimProcess sim(way.serial ? SensorSimProcess::PtyArguments()
                                        : SensorSimProcess::TcpArguments());
        ShowPageOf(Page());
        if (way.serial) {
            ConnectSerial(sim);
        } else {
            ConnectTcp(sim);
        }
        ASSERT_EQ(Connection().interfaceType, way.serial ? INTERFACE_RS232 : INTERFACE_TCP);
        // Values on the sensor that differ from its start values, and panels that differ
        // from the sensor: the file must hold what the sensor holds.
        TypeOffsets({100, 200, 300});
        Press(ServicePage(), SERVICE_BUTTON_SEND_OFFSET);
        // After any operation the button waits for the next identification.
        EXPECT_EQ(Dimmed(CONN_BUTTON_HW_INFO_FILE), 1);
        const std::string path = folder.file("HardwareInitialFile.ini");
        QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
        ConnectAndSave([&] {
            Press(Main(), MAINP_RADIO_FILE);
            ASSERT_EQ(Transfer().memoryTarget, MEMORY_FILE);
            // Unsent edits on the panels (set here without leaving the connection page).
            const int parameterPage = Panels().pages[PAGE_PARAMETER];
            SetCtrlVal(parameterPage, PARA_NUM_POWER, 777);
            ASSERT_EQ(Number(parameterPage, PARA_NUM_POWER), 777);
            for (int control : {CAL_NUM_CF_RED, SERVICE_NUM_RED_OFFSET}) {
                SetCtrlVal(control == CAL_NUM_CF_RED ? CalPage() : ServicePage(), control, 1);
            }
            ClearLog();
            ClearShownPopups();
        });

        EXPECT_EQ(Transfer().memoryTarget, MEMORY_FILE);
        EXPECT_EQ(Blocks().parameters[0], 500); // POWER from the sensor's RAM, not 777
        const std::vector<uint8_t> golden{0x55, 0xC2, 0xAD, 0x2B, 0x00, 0x00, 0xAA, 0x1D};
        EXPECT_EQ(std::vector<uint8_t>(FrameAreas().transmit, FrameAreas().transmit + 8), golden);
        EXPECT_EQ(ReadBytes(path), ExpectedFile(sim, Connection().firmwareId));
        EXPECT_EQ(std::string(Connection().firmwareId), "TALVEX SIM V1.1");
        EXPECT_EQ(OffsetFields(), (Channels{100, 200, 300}));

        IniDocument* back = Ini_New(0);
        ASSERT_EQ(Ini_ReadFromFile(back, path), 0);
        char data[1100] = {};
        EXPECT_EQ(Ini_GetStringIntoBuffer(back, "HARDWARE INFO", "DATA", data, sizeof data), 1);
        EXPECT_EQ(std::string(data).size(), 1024u);
        EXPECT_EQ("HWINFO " + std::string(data), sim.Command("hwinfo"));
        Ini_Dispose(back);

        ASSERT_EQ(ShownPopups().size(), 1u); // the file selection only
        EXPECT_EQ(ShownPopups()[0].kind, POPUP_FILE_SELECT);
        EXPECT_EQ(ShownPopups()[0].defaultName, "HardwareInitialFile.ini");
        EXPECT_EQ(Log(), "HARDWARE INI FILE HAS BEEN SAVED TO:\n" + path + "\n\n");
        // Until the next identification, the button and CHANGE BAUDRATE stay dimmed.
        EXPECT_EQ(Dimmed(CONN_BUTTON_HW_INFO_FILE), 1);
        EXPECT_EQ(Dimmed(CONN_BUTTON_CHANGE_BAUDRATE), 1);
        ExpectBusyStateLeft();
        Press(Main(), MAINP_RADIO_RAM);
        CloseLinkAtShutdown();
    }
}

// Every answer of the file's sequence carries another order byte: only order 0 would be a
// status reply, so the file is written as usual.
TEST_F(HardwareInfoFileTest, AnswersWithAnotherOrderByteMakeTheWholeFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ShowPageOf(Page());
    ConnectTcp(sim);
    const std::string path = folder.file("HardwareInitialFile.ini");
    QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
    ConnectAndSave([&] {
        ASSERT_EQ(sim.Command("reply-order 9 0"), "OK");
        ClearLog();
        ClearShownPopups();
    });
    ASSERT_EQ(sim.Command("reply-order none"), "OK");
    EXPECT_EQ(ReadBytes(path), ExpectedFile(sim, Connection().firmwareId));
    EXPECT_EQ(Log(), "HARDWARE INI FILE HAS BEEN SAVED TO:\n" + path + "\n\n");
    ExpectBusyStateLeft();
}

TEST_F(HardwareInfoFileTest, ALinkFailureInAnyStepLeavesNoDialog) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    struct Case {
        const char* name;
        // The simulator arms it itself once the order before has been answered, so it meets
        // the step named whatever the timing.
        const char* fault;
        const char* shown;
    };
    static_assert(ORD_PARA_READ == 2 && ORD_CAL_READ == 102, "the orders named below");
    const Case cases[] = {
        {"GET", "fault silence", kTextTimeout},
        {"calibration read", "status 1 after 2 3", kTextInvalidOrder},
        {"hardware block", "fault bad-data after 102 1", kTextBadData},
        {"hardware block status", "status 3 after 102 1", kTextInvalidOrder},
    };
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.file("HardwareInitialFile.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPageOf(Page());
        PressTryToConnect();
        ASSERT_EQ(Connection().linkOk, 1);
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        ClearLog();
        ClearShownPopups();
        const uint32_t before = Connection().failuresShown;
        QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
        ShowPageOf(Page());
        ASSERT_EQ(sim.Command(c.fault), "OK");
        ASSERT_EQ(OperatorClickCtrl(Page(), CONN_BUTTON_HW_INFO_FILE, CLICK_LEFT), 0);
        ASSERT_EQ(sim.Command("fault none"), "OK");
        EXPECT_EQ(Connection().failuresShown, before + 1);
        EXPECT_NE(Log().find(c.shown), std::string::npos) << Log();
        EXPECT_EQ(Log().find("HARDWARE INI FILE"), std::string::npos);
        EXPECT_TRUE(ShownPopups().empty());
        EXPECT_EQ(PendingPopupAnswers(), 1);
        EXPECT_FALSE(std::filesystem::exists(path));
        UseScriptedOperator();
    }
}

TEST_F(HardwareInfoFileTest, CancelledOrFailedWritesAreLoggedAndKeepThePanelsValues) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    // Cancelled: the sensor's values are on the panels, the log says so.
    ConnectAndSave([] { SetCtrlVal(CalPage(), CAL_NUM_CF_RED, 1); });
    const std::string cancelled = "ATTENTION!   NO FILE WAS SELECTED!\n\n";
    ASSERT_GE(Log().size(), cancelled.size());
    EXPECT_EQ(Log().substr(Log().size() - cancelled.size()), cancelled);
    EXPECT_EQ(Log().find("HARDWARE INI FILE"), std::string::npos);
    EXPECT_EQ(FactorFields(), (Channels{1024, 1024, 1024}));
    EXPECT_EQ(OffsetFields(), (Channels{11, 14, 9}));

    // A path that cannot be written (a folder of that name, a missing folder): reported with
    // the path; what stood there stays.
    const std::string blocked = folder.file("blocked.ini");
    std::filesystem::create_directory(blocked);
    for (const std::string& path : {blocked, folder.file("missing/HardwareInitialFile.ini")}) {
        SCOPED_TRACE(path);
        QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
        ConnectAndSave([] { ClearLog(); });
        EXPECT_EQ(Log(),
                  "ATTENTION!   HARDWARE INI FILE COULD NOT BE WRITTEN TO:\n" + path + "\n\n");
    }
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_TRUE(std::filesystem::is_empty(blocked));
    EXPECT_TRUE(ShownPopups().size() == 3u); // the three file selections, nothing else
}

} // namespace
