// The matrix's rows of the scope page: GET CYCLE TIME, SCAN (the fault meets the reply to
// the scan order; bad data and a short frame meet the first block), and BREAK SCAN (the
// fault meets the reply to the break, the scan's own order having been answered).

#include <string>

#include "fault_matrix_support.h"
#include "link/orders.h"

namespace fault_matrix {
namespace {

class FaultMatrixScope : public FaultMatrixTest {
protected:
    static int ScopePage() { return Panels().pages[PAGE_SCOPE_SETTINGS]; }

    // The scope page with a scan rate: the blocks come after 64 ms times the rate. 10 holds
    // them back beyond the shortened reply wait, so that a scan whose reply was lost does not
    // take its first block for the reply; 80 holds them back for 5 s, long enough for BREAK
    // SCAN.
    static void ScanRate(const char* rate) {
        SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS);
        ASSERT_EQ(OperatorType(ScopePage(), VEDIR_NUM_SCAN_RATE, rate), 0);
    }

    // The operator scans again and gets the whole scan. A scan the sensor still holds (its
    // reply was lost, or it refused the break) is replaced by this one, so none of its blocks
    // comes later into another exchange.
    static void ScanAgainWhole() {
        if (Connection().interfaceType == INTERFACE_TCP && Connection().tcpOpen == 0) {
            return; // the server closed the connection: it holds no scan
        }
        ScanRate("1");
        const uint32_t before = Connection().failuresShown;
        TimerScript guard({[] { return false; }}, 5.0, [] { Scope().scanning = 0; });
        PressOnPage(PAGE_SCOPE_SETTINGS, VEDIR_BUTTON_SCAN);
        EXPECT_FALSE(guard.TimedOut());
        EXPECT_EQ(Connection().failuresShown, before) << Log();
        EXPECT_EQ(Scope().scanning, 0);
    }

    std::vector<MatrixOperation> Operations() {
        std::vector<MatrixOperation> ops;
        ops.push_back({"GET CYCLE TIME", Meets::PayloadReply, nullptr,
                       [] { PressOnPage(PAGE_SCOPE_SETTINGS, VEDIR_BUTTON_GET_CYCLE_TIME); },
                       [](const char* expected) {
                           if (expected == nullptr) {
                               EXPECT_GT(Scope().cycleTime, 0.0);
                           }
                       }});
        ops.push_back({"SCAN", Meets::PayloadReply, [] { ScanRate("10"); },
                       [] {
                           // Should the scan wait for blocks that never come, BREAK SCAN ends
                           // it after a while and the test fails on the time-out below.
                           TimerScript guard({[] { return false; }}, 5.0,
                                             [] { Scope().scanning = 0; });
                           PressOnPage(PAGE_SCOPE_SETTINGS, VEDIR_BUTTON_SCAN);
                           EXPECT_FALSE(guard.TimedOut());
                       },
                       [](const char*) { ScanAgainWhole(); }});
        ops.push_back(
            {"BREAK SCAN",
             Meets::Reply,
             [] { ScanRate("80"); },
             [] {
                 TimerScript script({[] {
                                        return Scope().scanning != 0 &&
                                               OperatorClickCtrl(ScopePage(),
                                                                 VEDIR_BUTTON_BREAK_SCAN,
                                                                 CLICK_LEFT) == 0;
                                    }},
                                    10.0, [] { Scope().scanning = 0; });
                 PressOnPage(PAGE_SCOPE_SETTINGS, VEDIR_BUTTON_SCAN);
                 EXPECT_TRUE(script.Finished());
             },
             [](const char*) { ScanAgainWhole(); },
             " after 110 1",
             // The order byte is rewritten on the scan's reply, which is taken all the same.
             {}});
        return ops;
    }
};

TEST_F(FaultMatrixScope, EveryFaultOverTcp) {
    ASSERT_NO_FATAL_FAILURE(Start(Line::Tcp));
    RunMatrix(Operations());
}

TEST_F(FaultMatrixScope, EveryFaultOverThePacedSerialLine) {
    ASSERT_NO_FATAL_FAILURE(Start(Line::Serial));
    RunMatrix(Operations());
}

} // namespace
} // namespace fault_matrix
