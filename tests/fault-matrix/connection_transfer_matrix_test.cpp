// The matrix's rows of the connection page and the parameter transfer: TRY TO CONNECT,
// CHANGE BAUDRATE, GET and SEND to RAM and EEPROM, and the hardware info file.

#include <filesystem>

#include "fault_matrix_support.h"
#include "link/orders.h"

namespace fault_matrix {
namespace {

class FaultMatrixConnectionTransfer : public FaultMatrixTest {
protected:
    std::vector<MatrixOperation> Operations() {
        std::vector<MatrixOperation> ops;
        ops.push_back({"TRY TO CONNECT",
                       Meets::PayloadReply,
                       nullptr,
                       [] { PressOnPage(PAGE_CONNECTION, CONN_BUTTON_TRY_TO_CONNECT); },
                       [](const char* expected) {
                           EXPECT_EQ(Connection().linkOk, expected == nullptr ? 1 : 0);
                       },
                       "",
                       // A shorter identification text is still one.
                       {{"short reply", nullptr}}});
        if (CurrentLine() == Line::Serial) {
            // The rate the line already has: the sequence runs in full, the line stays usable.
            // Its own reply carries no payload; the identification that follows does.
            ops.push_back({"CHANGE BAUDRATE",
                           Meets::PayloadReply,
                           [] {
                               SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_CONNECTION);
                               ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_BAUDRATE, 4), 0);
                           },
                           [] { PressOnPage(PAGE_CONNECTION, CONN_BUTTON_CHANGE_BAUDRATE); },
                           [](const char* expected) {
                               EXPECT_EQ(Occurrences(Log(), kLogConfirmBaudrate),
                                         expected == nullptr ? 1 : 0);
                           },
                           "",
                           {{"short reply", nullptr}},
                           true});
        }
        for (const bool eeprom : {false, true}) {
            const int memory = eeprom ? MAINP_RADIO_EEPROM : MAINP_RADIO_RAM;
            auto choose = [memory] { ASSERT_EQ(OperatorClickCtrl(Main(), memory, CLICK_LEFT), 0); };
            ops.push_back(
                {eeprom ? "GET from EEPROM" : "GET from RAM", Meets::PayloadReply, choose,
                 [] { ASSERT_EQ(OperatorClickCtrl(Main(), MAINP_BUTTON_GET, CLICK_LEFT), 0); }});
            ops.push_back(
                {eeprom ? "SEND to EEPROM" : "SEND to RAM", Meets::Reply, choose,
                 [] { ASSERT_EQ(OperatorClickCtrl(Main(), MAINP_BUTTON_SEND, CLICK_LEFT), 0); }});
        }
        // The store that ends SEND to EEPROM, after the three frames of set 0 were written.
        ops.push_back(
            {"SEND to EEPROM, the store's reply",
             Meets::Reply,
             [] { ASSERT_EQ(OperatorClickCtrl(Main(), MAINP_RADIO_EEPROM, CLICK_LEFT), 0); },
             [] { ASSERT_EQ(OperatorClickCtrl(Main(), MAINP_BUTTON_SEND, CLICK_LEFT), 0); },
             nullptr,
             " after 1 3",
             // The order byte is rewritten on the first reply, not held back.
             {}});
        for (const auto& [name, suffix] :
             {std::pair<const char*, const char*>{"hardware info file, GET's reply", ""},
              {"hardware info file, the hardware block's reply", " after 102 1"}}) {
            ops.push_back({name,
                           Meets::PayloadReply,
                           [this] {
                               std::filesystem::remove(HwInfoPath());
                               QueueFileSelection(HwInfoPath(), VAL_NEW_FILE_SELECTED);
                           },
                           [] { PressOnPage(PAGE_CONNECTION, CONN_BUTTON_HW_INFO_FILE); },
                           [this](const char* expected) { CheckHwInfoFile(expected); },
                           suffix,
                           {},
                           true});
        }
        return ops;
    }

    std::string HwInfoPath() const { return folder_.file("HardwareInitialFile.ini"); }

    // A failed read writes no file (the file selection is not even asked); a whole one
    // holds the hardware block's last line.
    void CheckHwInfoFile(const char* expected) {
        if (expected != nullptr) {
            EXPECT_FALSE(std::filesystem::exists(HwInfoPath()));
            EXPECT_EQ(PendingPopupAnswers(), 1);
            UseScriptedOperator(); // the answer not taken
            return;
        }
        EXPECT_EQ(PendingPopupAnswers(), 0);
        const std::string text = FileText(HwInfoPath());
        const std::string hex = Sim().Command("hwinfo").substr(7);
        ASSERT_EQ(hex.size(), 1024u);
        EXPECT_NE(text.find("DATA Line0013 = \"" + hex.substr(12 * 80, 80) + "\"\r\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("[OFFSET]\r\n"), std::string::npos);
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    }
};

TEST_F(FaultMatrixConnectionTransfer, EveryFaultOverTcp) {
    ASSERT_NO_FATAL_FAILURE(Start(Line::Tcp));
    RunMatrix(Operations());
}

TEST_F(FaultMatrixConnectionTransfer, EveryFaultOverThePacedSerialLine) {
    ASSERT_NO_FATAL_FAILURE(Start(Line::Serial));
    RunMatrix(Operations());
}

} // namespace
} // namespace fault_matrix
