// Version 1.0: 31 teach rows travel in one frame of 248 words, argument s + 2.

#include "transfer_test_support.h"

namespace {

// Loads the panels with the version 1.0 profile and reuses every helper of the shared transfer
// fixture.
class Version10TransferTest : public TransferTest {
protected:
    const VersionProfile& Profile() const override { return kVersion10; }
};

TEST_F(Version10TransferTest, OneTeachFrameEachWayForBothSets) {
    // The simulator is started with 31 rows to match the profile.
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--rows", "31"}));
    ASSERT_NO_FATAL_FAILURE(ConnectTcp(sim));
    ASSERT_EQ(Connection().linkOk, 1) << Log();
    // The connect reads the block and the single teach frame, which makes two reads with order 2,
    // plus one order 7.
    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:2 7:1");
    for (int r = 0; r < 31; ++r) {
        ASSERT_EQ(TeachWord(Blocks(), r, TRW_SPARE), SimSpare(0, r)) << r;
    }
    // Rows beyond the version's 31 are not part of the transfer.
    EXPECT_EQ(TeachWord(Blocks(), 31, TRW_SPARE), 0);
    EXPECT_EQ(TeachCell(0, 1), 1540);

    ASSERT_EQ(sim.Command("orders reset"), "OK");
    SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 654);
    SetTeachCell(30, 5, 5555);
    Click(MAINP_BUTTON_SEND);
    // A SEND to RAM makes two writes, the block and one teach frame, and no store order.
    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:2");

    SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 1);
    SetTeachCell(30, 5, 1);
    Click(MAINP_BUTTON_GET);
    // The counts were not reset after the SEND, so the two reads of this GET are added to its two
    // writes.
    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:2 2:2");
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 654);
    EXPECT_EQ(TeachCell(30, 5), 5555);
    EXPECT_EQ(TeachWord(Blocks(), 30, TRW_SPARE), SimSpare(0, 30));

    // Set 1: its own block and rows (argument 3 for the rows).
    SetCtrlAttribute(Panels().main, MAINP_RADIO_PARASET1, ATTR_DIMMED, 0);
    // The set-1 selector is undimmed directly, so that it can be clicked.
    Click(MAINP_RADIO_PARASET1);
    Click(MAINP_BUTTON_GET);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 500);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_RING_EVAL_MODE), 1);
    // Row 30 of set 1 still holds the simulator's 1. The 5555 went only to set 0.
    EXPECT_EQ(TeachCell(30, 5), 1);
    EXPECT_EQ(TeachWord(Blocks(), 30, TRW_SPARE), SimSpare(1, 30));
    EXPECT_EQ(Log(), "TRY TO CONNECT!\nTALVEX SIM V1.0\n\n");
}

} // namespace
