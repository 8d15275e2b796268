// A scan the sensor refuses with a status reply: no blocks will follow, so the scan ends at
// once with the link's text for the status, and the page is usable again.

#include "scope_test_support.h"

namespace {

struct StatusCase {
    const char* status;
    const char* text;
};

TEST_F(ScopeTest, StatusReplyToTheScanEndsItWithTheLinksText) {
    const StatusCase cases[] = {
        {"1", "INVALIDE ORDER NUMBER!\nVERIFY PC AND SENSOR SOFTWARE!"},
        {"2", "COMMUNICATION ERROR ON CONTROL UNIT!\nYOU MAY HAVE TO REDUCE THE BAUDRATE!"},
        // A status the link has no text of its own for: still a refusal, never a wait.
        {"3", "INVALIDE ORDER NUMBER!\nVERIFY PC AND SENSOR SOFTWARE!"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.status);
        SensorSimProcess sim(SensorSimProcess::TcpArguments());
        ConnectTcp(sim);
        EnterSettings(1, 20, 2000, 1, 0);
        ASSERT_EQ(sim.Command(std::string("status ") + c.status), "OK");
        const uint32_t before = Connection().failuresShown;
        // Should the program wait for blocks after all, the script breaks the scan, so the
        // test ends and the wait shows in waitedForBlocks.
        bool waitedForBlocks = false;
        ScanScript script({[&] {
            if (Scope().scanning == 0) {
                return false;
            }
            waitedForBlocks = true;
            return PressBreakScan();
        }});
        PressScan();
        EXPECT_FALSE(waitedForBlocks);
        EXPECT_EQ(Connection().failuresShown, before + 1);
        EXPECT_STREQ(Connection().message, c.text);
        EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 0);
        ExpectScanEnded();
        CloseLinkAtShutdown();
    }
}

} // namespace
