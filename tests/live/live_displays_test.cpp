// Every display of an accepted record, the output indicators, the strip-chart histories
// and the rescaling of the 2D and 3D colour graphs, on the program's real panels.

#include <algorithm>
#include <iterator>
#include <vector>

#include "live_test_support.h"

namespace {

using LiveDisplays = LivePanelsTest;

// Every test writes into this one shared record before calling UpdateLiveDisplays or ShowFrame,
// which take their values from it.
uint16_t* Record() {
    return Measurement().record;
}

TEST_F(LiveDisplays, AKnownRecordShowsOnEveryDisplay) {
    const PanelHandles& p = Panels();
    // By position: RED, GREEN and BLUE are 1600, 3200 and 480, then X, Y and INT. 0xFFFF is the
    // delta C word, shown signed as -1. Then come COLOR 3, GROUP 7, trigger 1 and temperature 41,
    // and the last six words feed the RGB page's minimum and maximum numbers.
    const uint16_t words[kRecordWordCount] = {1600, 3200, 480, 1234, 2345, 3456, 0xFFFF,
                                              3,    7,    1,   41,   11,   12,   13,
                                              101,  102,  103, 104,  105,  106};
    std::copy(std::begin(words), std::end(words), Record());
    // Evaluation mode 3 is one of the modes in which the output LEDs follow COLOR. COLOR 3 has
    // both low bits set, hence OUT0 and OUT1 at 1 below.
    Blocks().parameters[PW_EVALUATION_MODE] = 3; // COL2
    UpdateLiveDisplays();

    const int rgb[][4] = {{p.dataPages[0], DATA_RGB_NUM_RED, DATA_RGB_NUM_GREEN, DATA_RGB_NUM_BLUE},
                          {p.dataPages[1], DATA_XYI_NUM_RED, DATA_XYI_NUM_GREEN, DATA_XYI_NUM_BLUE},
                          {p.dataPages[2], DATA_2D_NUM_RED, DATA_2D_NUM_GREEN, DATA_2D_NUM_BLUE},
                          {p.data, DATAP_NUM_RED, DATAP_NUM_GREEN, DATAP_NUM_BLUE},
                          {p.teach1, TP1_NUM_RED, TP1_NUM_GREEN, TP1_NUM_BLUE}};
    for (const auto& place : rgb) {
        EXPECT_EQ(Num(place[0], place[1]), 1600);
        EXPECT_EQ(Num(place[0], place[2]), 3200);
        EXPECT_EQ(Num(place[0], place[3]), 480);
    }
    EXPECT_EQ(Num(p.data, DATAP_NUM_X), 1234);
    EXPECT_EQ(Num(p.data, DATAP_NUM_Y), 2345);
    EXPECT_EQ(Num(p.data, DATAP_NUM_INT), 3456);
    EXPECT_EQ(Num(p.data, DATAP_NUM_DELTA_C), -1);
    EXPECT_EQ(Num(p.data, DATAP_NUM_COLOR), 3);
    EXPECT_EQ(Num(p.data, DATAP_NUM_GROUP), 7);
    EXPECT_EQ(Num(p.data, DATAP_LED_TRIGGER), 1);
    const int minMax[] = {DATA_RGB_NUM_MIN_RED,   DATA_RGB_NUM_MAX_RED,  DATA_RGB_NUM_MIN_GREEN,
                          DATA_RGB_NUM_MAX_GREEN, DATA_RGB_NUM_MIN_BLUE, DATA_RGB_NUM_MAX_BLUE};
    for (int i = 0; i < 6; ++i) {
        // Words 14 to 19 hold 101 to 106 and land in the order min red, max red, min green, max
        // green, min blue, max blue.
        EXPECT_EQ(Num(p.dataPages[0], minMax[i]), 101 + i) << "word " << 14 + i;
    }
    EXPECT_EQ(Num(p.pages[PAGE_CALIBRATION], CAL_NUM_TEMP), 41);
    // The big displays are hidden and written all the same.
    EXPECT_EQ(PanelVisible(p.colourBig), 0);
    EXPECT_EQ(PanelVisible(p.groupBig), 0);
    EXPECT_EQ(Num(p.colourBig, COLBIGP_NUM_COLOR), 3);
    EXPECT_EQ(Num(p.groupBig, GRPBIGP_NUM_GROUP), 7);
    // 1600/16, 3200/16, 480/16.
    EXPECT_EQ(CurrentColour(), 0x64C81Eu);
    // The swatch holds the same packed 0xRRGGBB value that CurrentColour returns.
    EXPECT_EQ(Num(p.data, DATAP_COLOR_RGB), 0x64C81E);
    EXPECT_EQ(Num(p.data, DATAP_LED_OUT0), 1);
    EXPECT_EQ(Num(p.data, DATAP_LED_OUT1), 1);

    // A signed delta C other than -1, a trigger word other than 1, a positive delta C.
    Record()[RW_DELTA_C] = 0x8000;
    Record()[RW_TRIGGER] = 0;
    UpdateLiveDisplays();
    // 0x8000 and 0x7FFF are the two ends of the signed 16-bit range, -32768 and 32767.
    EXPECT_EQ(Num(p.data, DATAP_NUM_DELTA_C), -32768);
    EXPECT_EQ(Num(p.data, DATAP_LED_TRIGGER), 0);
    Record()[RW_DELTA_C] = 0x7FFF;
    Record()[RW_RED] = 0xFFFF; // beyond the 12-bit scale: the swatch's red stays at its top
    UpdateLiveDisplays();
    EXPECT_EQ(Num(p.data, DATAP_NUM_DELTA_C), 32767);
    // 0xFFFF / 16 would be 4095, beyond one byte, so red is held at 0xFF while green and blue keep
    // 0xC8 and 0x1E from the first frame.
    EXPECT_EQ(CurrentColour(), 0xFFC81Eu);
}

TEST_F(LiveDisplays, OutputIndicatorsFollowColourOnlyInTheOutputModes) {
    const int data = Panels().data;
    struct Case {
        uint16_t mode;
        uint16_t colour;
        int out0;
        int out1;
    };
    // In modes 0..2 the indicators keep what they showed before (set to 1, 0 here).
    const Case cases[] = {{3, 3, 1, 1},   {3, 1, 1, 0}, {3, 2, 0, 1}, {3, 0, 0, 0},
                          {3, 255, 1, 1}, {4, 2, 0, 1}, {5, 1, 1, 0}, {6, 255, 1, 1},
                          {0, 2, 1, 0},   {1, 3, 1, 0}, {2, 0, 1, 0}, {2, 255, 1, 0}};
    // Each case first sets OUT0 to 1 and OUT1 to 0, so a mode that leaves them alone is seen
    // keeping exactly that pair. In modes 3 to 6, OUT0 shows bit 0 of COLOR and OUT1 bit 1: COLOR
    // 2 gives 0, 1 and COLOR 255 gives 1, 1.
    for (const Case& c : cases) {
        ASSERT_EQ(SetCtrlVal(data, DATAP_LED_OUT0, 1), 0);
        ASSERT_EQ(SetCtrlVal(data, DATAP_LED_OUT1, 0), 0);
        Blocks().parameters[PW_EVALUATION_MODE] = c.mode;
        Record()[RW_COLOR] = c.colour;
        UpdateLiveDisplays();
        EXPECT_EQ(Num(data, DATAP_LED_OUT0), c.out0) << "mode " << c.mode << " COLOR " << c.colour;
        EXPECT_EQ(Num(data, DATAP_LED_OUT1), c.out1) << "mode " << c.mode << " COLOR " << c.colour;
    }
}

// The values a strip chart's trace shows, oldest first.
std::vector<double> Trace(int panel, int control, int trace) {
    // 1000 slots are more than the 101 points a chart is set to hold. A negative count from
    // GetStripChartTrace yields an empty vector, so the size checks fail instead of reading unset
    // values.
    std::vector<double> values(1000);
    const int n =
        GetStripChartTrace(panel, control, trace, values.data(), static_cast<int>(values.size()));
    values.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return values;
}

TEST_F(LiveDisplays, StripChartsHoldExactlyTheLastHundredFramesInOrder) {
    const PanelHandles& p = Panels();
    SetCalcMode(2); // 3D, so the RGB chart of page 3 is drawn too
    // A chart set to another width by someone else is brought back to 101 points.
    ASSERT_EQ(SetCtrlAttribute(p.dataPages[0], DATA_RGB_CHART, ATTR_POINTS_PER_SCREEN, 50), 0);
    // 101 frames, one more than the 100 values each trace is expected to keep, so exactly the
    // oldest one must drop out. Each signal gets its own base (0, 1000 ... 5000), so a value tells
    // both its frame and its signal.
    for (int n = 1; n <= 101; ++n) {
        Record()[RW_RED] = static_cast<uint16_t>(n);
        Record()[RW_GREEN] = static_cast<uint16_t>(1000 + n);
        Record()[RW_BLUE] = static_cast<uint16_t>(2000 + n);
        Record()[RW_X] = static_cast<uint16_t>(3000 + n);
        Record()[RW_Y] = static_cast<uint16_t>(4000 + n);
        Record()[RW_INT] = static_cast<uint16_t>(5000 + n);
        ShowFrame();
    }
    struct Chart {
        int panel;
        int control;
        int trace;
        int base;
    };
    // Traces 1, 2 and 3 of an RGB chart carry red, green and blue. The X, Y and INT charts have
    // one trace each, and base matches the offset written for that signal above.
    const Chart charts[] = {
        {p.dataPages[0], DATA_RGB_CHART, 1, 0},        {p.dataPages[0], DATA_RGB_CHART, 2, 1000},
        {p.dataPages[0], DATA_RGB_CHART, 3, 2000},     {p.dataPages[3], DATA_3D_CHART_RGB, 1, 0},
        {p.dataPages[3], DATA_3D_CHART_RGB, 2, 1000},  {p.dataPages[3], DATA_3D_CHART_RGB, 3, 2000},
        {p.dataPages[1], DATA_XYI_CHART_X, 1, 3000},   {p.dataPages[1], DATA_XYI_CHART_Y, 1, 4000},
        {p.dataPages[1], DATA_XYI_CHART_INT, 1, 5000},
    };
    for (const Chart& c : charts) {
        // Checked on every chart, the RGB chart narrowed to 50 before the frames included.
        EXPECT_EQ(Attribute(c.panel, c.control, ATTR_POINTS_PER_SCREEN), 101);
        const std::vector<double> values = Trace(c.panel, c.control, c.trace);
        ASSERT_EQ(values.size(), 100u) << "chart " << c.control << " trace " << c.trace;
        for (int i = 0; i < 100; ++i) {
            // Frame 1 has gone; frames 2 .. 101 remain.
            EXPECT_EQ(values[static_cast<size_t>(i)], c.base + 2 + i)
                << "chart " << c.control << " trace " << c.trace << " point " << i;
        }
    }
}

TEST_F(LiveDisplays, EachFrameMovesTheHistoriesOnByOne) {
    const PanelHandles& p = Panels();
    SetCalcMode(0);
    Record()[RW_X] = 777;
    // After a single frame the trace already has 100 values: the history has a fixed length, and
    // the newest value sits last.
    ShowFrame();
    const std::vector<double> before = Trace(p.dataPages[1], DATA_XYI_CHART_X, 1);
    ASSERT_EQ(before.size(), 100u);
    EXPECT_EQ(before[99], 777.0);
    // A frame later (GO stopped and started again in between) continues the same history.
    Record()[RW_X] = 778;
    ShowFrame();
    const std::vector<double> after = Trace(p.dataPages[1], DATA_XYI_CHART_X, 1);
    ASSERT_EQ(after.size(), 100u);
    // Every value moves one place towards the front: value i of the second trace is value i + 1 of
    // the first.
    for (size_t i = 0; i < 99; ++i) {
        EXPECT_EQ(after[i], before[i + 1]) << i;
    }
    EXPECT_EQ(after[99], 778.0);
}

// What one frame is expected to leave on a colour graph: the manual limits of both axes for a
// given taught extent and point.
struct RescaleCase {
    const char* name;
    TaughtExtent extent;
    uint16_t x;
    uint16_t y;
    double xMin;
    double xMax;
    double yMin;
    double yMax;
};

TEST_F(LiveDisplays, ColourGraphOf2DPageCoversTheTaughtExtentAndThePoint) {
    const int page = Panels().dataPages[2];
    const TaughtExtent none{0, 10000, 0, 10000, 0, 10000};
    const TaughtExtent taught{1000, 3000, 2000, 2600, 0, 4000};
    // Each axis spans the taught extent stretched to take in the point, and is centred on that
    // reach. Both axes get the same half-width, the larger of the two half-reaches plus 25.
    // Inside: X reach 1000..3000 (centre 2000, half 1000), Y 2000..2600 (centre 2300, half 300);
    // 1000 + 25 gives X 975..3025 and Y 1275..3325. X at 5000: reach 1000..5000, centre 3000, half
    // 2000, so 2025 gives X 975..5025 and Y 275..4325.
    const RescaleCase cases[] = {
        {"no taught row, point at 0", none, 0, 0, -25, 10025, -25, 10025},
        {"inside", taught, 1500, 2100, 975, 3025, 1275, 3325},
        {"beyond hi widens only towards it", taught, 5000, 2100, 975, 5025, 275, 4325},
        {"below lo widens only towards it", taught, 200, 2100, 175, 3025, 875, 3725},
        {"Y beyond hi", taught, 1500, 6000, -25, 4025, 1975, 6025},
    };
    for (int mode : {0, 1}) {
        SetCalcMode(mode);
        for (const RescaleCase& c : cases) {
            Extent() = c.extent;
            Record()[RW_X] = c.x;
            Record()[RW_Y] = c.y;
            ShowFrame();
            // Setting the ring has put the chosen mode into the parameter block; the 2D page
            // follows the same rule in modes 0 and 1.
            EXPECT_EQ(Blocks().parameters[PW_CALCULATION_MODE], mode);
            const Range x = Axis(page, DATA_2D_GRAPH_COLOR, VAL_XAXIS);
            const Range y = Axis(page, DATA_2D_GRAPH_COLOR, VAL_LEFT_YAXIS);
            EXPECT_EQ(x.mode, VAL_MANUAL) << c.name;
            EXPECT_EQ(x.min, c.xMin) << c.name;
            EXPECT_EQ(x.max, c.xMax) << c.name;
            EXPECT_EQ(y.mode, VAL_MANUAL) << c.name;
            EXPECT_EQ(y.min, c.yMin) << c.name;
            EXPECT_EQ(y.max, c.yMax) << c.name;
            EXPECT_EQ(x.max - x.min, y.max - y.min) << c.name;
            // The cursor sits on the point itself, wherever the limits went.
            const Point cursor = Cursor(page, DATA_2D_GRAPH_COLOR);
            EXPECT_EQ(cursor.x, c.x) << c.name;
            EXPECT_EQ(cursor.y, c.y) << c.name;
        }
    }
}

TEST_F(LiveDisplays, IntensityCursorIsCappedAt1200OnlyInSiM2D) {
    const PanelHandles& p = Panels();
    // An extent of 0..10000 keeps every intensity used here inside the taught reach.
    Extent() = {0, 10000, 0, 10000, 0, 10000};
    struct Case {
        int mode;
        uint16_t intensity;
        double cursorX;
    };
    // Only calculation mode 1 holds the INT cursor at 1200: 1500 becomes 1200 and 900 stays. Mode
    // 0 shows 1500, and the cursor's y is 50 in every case.
    const Case cases[] = {{1, 1500, 1200}, {1, 900, 900}, {0, 1500, 1500}};
    for (const Case& c : cases) {
        SetCalcMode(c.mode);
        Record()[RW_INT] = c.intensity;
        ShowFrame();
        const Point cursor = Cursor(p.dataPages[2], DATA_2D_GRAPH_INT);
        EXPECT_EQ(cursor.x, c.cursorX) << "mode " << c.mode << " INT " << c.intensity;
        EXPECT_EQ(cursor.y, 50.0);
    }
    // In s i M - 3D the projections take M as it is.
    SetCalcMode(3);
    Record()[RW_X] = 300;
    Record()[RW_Y] = 400;
    Record()[RW_INT] = 1500;
    ShowFrame();
    // Each projection's cursor pairs two of X, Y and INT. XINT and YINT keep INT at 1500, above
    // the 1200 that mode 1 imposes.
    const Point xInt = Cursor(p.dataPages[3], DATA_3D_GRAPH_XINT);
    const Point yInt = Cursor(p.dataPages[3], DATA_3D_GRAPH_YINT);
    const Point xy = Cursor(p.dataPages[3], DATA_3D_GRAPH_XY);
    EXPECT_EQ(xInt.x, 300.0);
    EXPECT_EQ(xInt.y, 1500.0);
    EXPECT_EQ(yInt.x, 400.0);
    EXPECT_EQ(yInt.y, 1500.0);
    EXPECT_EQ(xy.x, 300.0);
    EXPECT_EQ(xy.y, 400.0);
}

TEST_F(LiveDisplays, ProjectionsOf3DPagePairTheirTwoCoordinates) {
    const int page = Panels().dataPages[3];
    const int page2D = Panels().dataPages[2];
    SetCalcMode(0);
    Extent() = {0, 10000, 0, 10000, 0, 10000};
    Record()[RW_X] = 0;
    Record()[RW_Y] = 0;
    ShowFrame();
    // Under mode 0, with the full extent and the point at 0, these limits are -25..10025. They are
    // kept to show that the 3D frame below leaves the 2D page untouched.
    const Range before = Axis(page2D, DATA_2D_GRAPH_COLOR, VAL_XAXIS);

    SetCalcMode(2);
    // X reach 1000..3000 (2000), Y 2000..2600 (600), INT 500..4500 with the point at 5000
    // (4500, centre 2750).
    Extent() = {1000, 3000, 2000, 2600, 500, 4500};
    Record()[RW_X] = 1500;
    Record()[RW_Y] = 2100;
    Record()[RW_INT] = 5000;
    ShowFrame();
    struct Case {
        int control;
        double xMin;
        double xMax;
        double yMin;
        double yMax;
    };
    // Each projection squares only its own pair, by the same rule as the 2D page, with centres X
    // 2000, Y 2300 and INT 2750 (reach 500..5000). XY takes the larger of halves 1000 and 300,
    // plus 25, giving 1025. Both INT pairs take 2250 + 25 = 2275, so X runs 2000 ± 2275 =
    // -275..4275 and Y 2300 ± 2275 = 25..4575.
    const Case cases[] = {
        {DATA_3D_GRAPH_XY, 975, 3025, 1275, 3325},   // half 1000
        {DATA_3D_GRAPH_XINT, -275, 4275, 475, 5025}, // half 2250
        {DATA_3D_GRAPH_YINT, 25, 4575, 475, 5025},   // half 2250
    };
    for (const Case& c : cases) {
        const Range x = Axis(page, c.control, VAL_XAXIS);
        const Range y = Axis(page, c.control, VAL_LEFT_YAXIS);
        EXPECT_EQ(x.min, c.xMin) << c.control;
        EXPECT_EQ(x.max, c.xMax) << c.control;
        EXPECT_EQ(y.min, c.yMin) << c.control;
        EXPECT_EQ(y.max, c.yMax) << c.control;
    }
    // The 2D page is left as it was in 3D modes.
    const Range after = Axis(page2D, DATA_2D_GRAPH_COLOR, VAL_XAXIS);
    EXPECT_EQ(after.min, before.min);
    EXPECT_EQ(after.max, before.max);
}

} // namespace
