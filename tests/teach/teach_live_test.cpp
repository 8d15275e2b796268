// The teach table against the simulator: GET brings the layout and the regions, and the
// operator edits and teaches rows while GO runs.

#include "go-loop/go_loop_test_support.h"

#include "live/taught_extent.h"
#include "platform/graphs.h"
#include "platform/tables.h"

namespace {

class TeachLiveTest : public GoLoopTest {
protected:
    static int Page(int page) { return Panels().pages[page]; }
    static int PlanePlots() {
        int count = -1;
        GetNumGraphPlots(Panels().dataPages[2], DATA_2D_GRAPH_COLOR, count);
        return count;
    }
    static int Cell(int column, int row) {
        int value = -1;
        GetTableCellVal(Page(PAGE_TEACH), TEACH_TABLE, TablePoint{column, row}, value);
        return value;
    }
};

TEST_F(TeachLiveTest, GetRunsTheLayoutAndDrawsTheRegions) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    // The panels start on a mode the sensor does not hold, with nothing drawn.
    SetCtrlVal(Page(PAGE_PARAMETER), PARA_RING_EVAL_MODE, 5);
    ASSERT_EQ(PlanePlots(), 0);
    ConnectTcp(sim);
    // The factory set: FIRST HIT, MAX VEC NO 3, BINARY, colour groups off.
    EXPECT_EQ(PlanePlots(), 64);
    int rowColour = -1;
    GetTableRowAttribute(Page(PAGE_TEACH), TEACH_TABLE, 3, ATTR_ROW_LABEL_COLOR, rowColour);
    EXPECT_EQ(rowColour, 0x008000);
    GetTableRowAttribute(Page(PAGE_TEACH), TEACH_TABLE, 4, ATTR_ROW_LABEL_COLOR, rowColour);
    EXPECT_EQ(rowColour, 0xFF0000);
    EXPECT_EQ(Attribute(Page(PAGE_TEACH), TEACH_NUM_NO, ATTR_VISIBLE), 1);
    std::string title;
    GetTableColumnAttribute(Page(PAGE_TEACH), TEACH_TABLE, 3, ATTR_COLUMN_LABEL_TEXT, title);
    EXPECT_EQ(title, "CTO");
    EXPECT_GT(Extent().maxX, Extent().minX);
}

TEST_F(TeachLiveTest, EditAndTeachWhileGoRuns) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    const HeldLight light{2000, 1500, 1000};
    ASSERT_EQ(sim.Command(light.Command()), "OK");
    const int teach = Page(PAGE_TEACH);
    SetCtrlVal(teach, TEACH_NUM_NO, 10);
    SetCtrlVal(teach, TEACH_CHECK_INC, 1);
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_TEACH);
    // GO draws the regions as it starts: a cleared graph is drawn again.
    DeleteGraphPlot(Panels().dataPages[2], DATA_2D_GRAPH_COLOR, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    int measuredAtEdit = 0;
    GoScript script({
        [] { return MeasuringNow() && PlanePlots() == 64; },
        [&] {
            measuredAtEdit = Orders(sim)[ORD_MEASURE];
            return OperatorTypeInCell(teach, TEACH_TABLE, 2, 1, "3333") == 0;
        },
        [&] { return Orders(sim)[ORD_MEASURE] > measuredAtEdit + 5; },
        [&] { return OperatorClickCtrl(teach, TEACH_BUTTON_TEACH_DATA_TO, CLICK_LEFT) == 0; },
        [&] { return Orders(sim)[ORD_MEASURE] > measuredAtEdit + 10; },
        [] { return PressStop(); },
    });
    PressGo();
    ASSERT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(TeachWord(Blocks(), 1, 0), 3333) << "the edit reached the blocks";
    // The row taught holds what the data panel showed: the held light's coordinates.
    int x = -1;
    GetCtrlVal(Panels().data, DATAP_NUM_X, x);
    EXPECT_EQ(Cell(1, 11), x);
    EXPECT_GT(Cell(1, 11), 10);
    EXPECT_EQ(Cell(3, 11), 100);
    EXPECT_EQ(TeachWord(Blocks(), 10, 0), Cell(1, 11));
    int no = -1;
    GetCtrlVal(teach, TEACH_NUM_NO, no);
    EXPECT_EQ(no, 11);
    EXPECT_EQ(PlanePlots(), 64);
}

} // namespace
