// The recorder page without a recording: the record time, the interval's minimum, the
// count field's minimum, the controls of each record mode, and what the page does when it
// becomes the active page or the mode changes.

#include "recorder_test_support.h"

namespace {

TEST_F(RecorderTest, RecordTimeFollowsTheFieldsAndTheIntervalHasItsMinimum) {
    struct Case {
        const char* interval;
        const char* values;
        double shownInterval;
        double days, hours, minutes, seconds;
    };
    const Case cases[] = {
        {"0.25", "1000", 0.25, 0, 0, 4, 10},
        {"3600", "48", 3600, 2, 0, 0, 0},
        {"0.1", "4", 0.25, 0, 0, 0, 1},
        {"0", "100", 0.25, 0, 0, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " x " << c.values);
        TypeValues(c.values);
        TypeInterval(c.interval);
        EXPECT_DOUBLE_EQ(RecNumber(REC_NUM_INTERVAL), c.shownInterval);
        EXPECT_EQ(RecNumber(REC_NUM_DAYS), c.days);
        EXPECT_EQ(RecNumber(REC_NUM_HOURS), c.hours);
        EXPECT_EQ(RecNumber(REC_NUM_MINUTES), c.minutes);
        EXPECT_DOUBLE_EQ(RecNumber(REC_NUM_SECONDS), c.seconds);
        EXPECT_EQ(RecNumber(REC_NUM_RECORDED), 0);
        EXPECT_EQ(RecNumber(REC_NUM_REMAINING), std::stod(c.values));
    }
}

TEST_F(RecorderTest, CountedModeTakesNoZeroValues) {
    TypeValues("5");
    TypeValues("0");
    EXPECT_EQ(RecNumber(REC_NUM_VALUES), 5) << "the field refuses 0";
    EXPECT_EQ(RecNumber(REC_NUM_REMAINING), 5);
    SetCtrlVal(RecPage(), REC_NUM_VALUES, 0);
    EXPECT_EQ(RecNumber(REC_NUM_VALUES), 1) << "a value set below the range comes to 1";
}

TEST_F(RecorderTest, EachModeShowsItsControls) {
    struct Row {
        int control;
        int shown[4]; // counted, continuous, manual, triggered
    };
    const Row rows[] = {
        {REC_NUM_INTERVAL, {1, 1, 0, 0}},
        {REC_NUM_VALUES, {1, 0, 0, 0}},
        {REC_NUM_DAYS, {1, 0, 0, 0}},
        {REC_NUM_SECONDS, {1, 0, 0, 0}},
        {REC_DECO_RECORD_TIME, {1, 0, 0, 0}},
        {REC_NUM_RECORDED, {1, 0, 1, 0}},
        {REC_NUM_REMAINING, {1, 0, 0, 0}},
        {REC_NUM_ROWS, {0, 1, 0, 1}},
        {REC_BUTTON_START_RECORD, {1, 1, 0, 0}},
        {REC_BUTTON_STOP_RECORD, {1, 1, 0, 1}},
        {REC_BUTTON_MANUAL_RECORD, {0, 0, 1, 0}},
        {REC_BUTTON_START_TRIG_REC, {0, 0, 0, 1}},
    };
    for (int mode : {3, 2, 1, 0}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        ChooseMode(mode);
        for (const Row& r : rows) {
            EXPECT_EQ(RecAttribute(r.control, ATTR_VISIBLE), r.shown[mode])
                << "control " << r.control;
        }
    }
}

TEST_F(RecorderTest, ModeChangeStopsARunningLoopAndStartsTheManualCountAfresh) {
    ChooseMode(RECORD_MANUAL);
    Recorder().rowCounter = 7;
    SetCtrlVal(RecPage(), REC_NUM_RECORDED, 7);
    GoFlags().goRunning = 1;
    ChooseMode(RECORD_TRIGGERED);
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(Recorder().rowCounter, 7) << "only choosing the manual mode starts it afresh";
    ChooseMode(RECORD_MANUAL);
    EXPECT_EQ(Recorder().rowCounter, 0);
    EXPECT_EQ(RecNumber(REC_NUM_RECORDED), 0);
}

// The page refreshes its controls when it becomes active, and in the counted mode its
// record time (the fields may have been changed while the page was not in front).
TEST_F(RecorderTest, BecomingTheActivePageRefreshesTheModeControlsAndTheRecordTime) {
    SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_PARAMETER);
    SetCtrlVal(RecPage(), REC_RING_MODE, RECORD_COUNTED);
    SetCtrlVal(RecPage(), REC_NUM_INTERVAL, 0.1);
    SetCtrlVal(RecPage(), REC_NUM_VALUES, 40);
    SetCtrlAttribute(RecPage(), REC_NUM_VALUES, ATTR_VISIBLE, 0);
    ASSERT_EQ(OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_RECORDER), 0);
    EXPECT_EQ(RecAttribute(REC_NUM_VALUES, ATTR_VISIBLE), 1);
    EXPECT_DOUBLE_EQ(RecNumber(REC_NUM_INTERVAL), 0.25);
    EXPECT_DOUBLE_EQ(RecNumber(REC_NUM_SECONDS), 10.0);

    // In another mode the record time is left alone.
    ASSERT_EQ(OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_PARAMETER), 0);
    SetCtrlVal(RecPage(), REC_RING_MODE, RECORD_TRIGGERED);
    SetCtrlVal(RecPage(), REC_NUM_INTERVAL, 0.1);
    ASSERT_EQ(OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_RECORDER), 0);
    EXPECT_DOUBLE_EQ(RecNumber(REC_NUM_INTERVAL), 0.1);
    EXPECT_EQ(RecAttribute(REC_BUTTON_START_TRIG_REC, ATTR_VISIBLE), 1);
    EXPECT_EQ(RecAttribute(REC_NUM_VALUES, ATTR_VISIBLE), 0);
}

} // namespace
