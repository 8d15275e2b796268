// A GET whose later frame fails: the frames that came stay in memory, the panels keep what
// they showed, and a connect whose GET fails leaves ACCEPT dimmed. Over TCP for replies
// that are too short, over a serial line for faults the simulator arms between two
// frames.

#include <string>

#include <gmock/gmock.h>

#include "link/link_texts.h"
#include "link/orders.h"
#include "params/transfer.h"
#include "transfer_test_support.h"

namespace {

using ::testing::HasSubstr;

class FailedGetTest : public TransferTest {
protected:
    // Marks memory and panels so that what a GET changes, and what it leaves, shows.
    static void MarkMemoryAndPanels() {
        Blocks().parameters[PW_POWER] = 1;
        TeachWord(Blocks(), 0, TRW_CELL0) = 9;
        TeachWord(Blocks(), 0, TRW_SPARE) = 9;
        SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 123);
        SetValue(PAGE_PARAMETER, PARA_NUM_INTLIM, 0);
        SetTeachCell(0, 1, 7);
    }
    // Parameter words came; the teach rows and the panels stayed as they were.
    static void ExpectOnlyTheParameterBlockArrived() {
        EXPECT_EQ(Blocks().parameters[PW_POWER], 500);
        EXPECT_EQ(Blocks().parameters[PW_INTLIM], 100);
        EXPECT_EQ(TeachWord(Blocks(), 0, TRW_CELL0), 9);
        EXPECT_EQ(TeachWord(Blocks(), 0, TRW_SPARE), 9);
        EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 123);
        EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_INTLIM), 0);
        EXPECT_EQ(TeachCell(0, 1), 7);
    }
};

// A sensor with 31 teach rows answers the first teach frame of version 1.1 with 248 words
// instead of 256: the reply is refused as a whole.
TEST_F(FailedGetTest, ConnectWithAShortTeachReplyKeepsPanelsAndDimsAccept) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--rows", "31"}));
    MarkMemoryAndPanels();
    ASSERT_NO_FATAL_FAILURE(ConnectTcp(sim));

    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:2 7:1");
    EXPECT_EQ(Connection().linkOk, 0);
    EXPECT_EQ(Dimmed(Page(PAGE_CONNECTION), CONN_BUTTON_ACCEPT), 1);
    EXPECT_EQ(Dimmed(Page(PAGE_CONNECTION), CONN_BUTTON_HW_INFO_FILE), 1);
    std::string shown = "\n\n";
    shown.append(kTextBadData).append("\n\n");
    EXPECT_THAT(Log(), HasSubstr(shown));
    EXPECT_EQ(Status(), kStatusTimeout);
    ExpectOnlyTheParameterBlockArrived();
}

TEST_F(FailedGetTest, ConnectWithAWorkingGetEnablesAccept) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectTcp(sim));
    EXPECT_EQ(Connection().linkOk, 1);
    EXPECT_EQ(Dimmed(Page(PAGE_CONNECTION), CONN_BUTTON_ACCEPT), 0);
    EXPECT_EQ(Dimmed(Page(PAGE_CONNECTION), CONN_BUTTON_HW_INFO_FILE), 0);
    // The busy state of the connect has been left.
    EXPECT_EQ(Dimmed(Panels().main, MAINP_BUTTON_GET), 0);
}

TEST_F(FailedGetTest, SecondFrameFailingOverSerialLeavesThePanels) {
    struct Case {
        const char* fault;
        const char* message;
    };
    const Case cases[] = {
        {"fault silence after 2 1", kTextTimeout},
        {"fault bad-data after 2 1", kTextBadData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SensorSimProcess sim(SensorSimProcess::PtyArguments({"--baud", "0"}));
        ASSERT_NO_FATAL_FAILURE(ConnectSerial(sim, 0));
        ASSERT_EQ(Connection().linkOk, 1) << Log();
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        MarkMemoryAndPanels();
        ClearLog();

        // The simulator arms the fault itself once it has answered the parameter block
        // (the first ORD_PARA_READ), so it meets the second frame whatever the timing.
        static_assert(ORD_PARA_READ == 2, "the order named in the fault");
        ASSERT_EQ(sim.Command(c.fault), "OK");
        Click(MAINP_BUTTON_GET);

        EXPECT_EQ(sim.Command("orders"), "ORDERS 2:2");
        EXPECT_EQ(Log(), std::string(c.message) + "\n\n");
        EXPECT_EQ(Connection().linkOk, 0);
        ExpectOnlyTheParameterBlockArrived();
        TransferTest::TearDown();
        TransferTest::SetUp();
    }
}

} // namespace
