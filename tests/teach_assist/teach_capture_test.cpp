// Teach by capture without panels: capture and undo rows, means, distances, teach cells.

#include <vector>

#include <gtest/gtest.h>

#include "teach/teach_capture.h"

namespace {

// Puts red at index 0 and X, Y and intensity at indices 3 to 5, the same positions the means use
// (means[3] is X below); the two fields between stay zero.
CapturedFrame Frame(uint16_t x, uint16_t y, uint16_t intensity, uint16_t red = 0) {
    return CapturedFrame{red, 0, 0, x, y, intensity};
}

TEST(CaptureMeans, MeansTruncateAndDistancesAreTruncatedRoots) {
    struct Case {
        const char* name;
        std::vector<CapturedFrame> frames;
        bool threeD;
        CapturedFrame means;
        uint32_t colour;
        uint32_t intensity;
    };
    // In the extremes case, 65535 / 2 truncates to 32767. The far frame is then 32768 off on each
    // axis, and sqrt(3 × 32768²) ≈ 56755.8 truncates to 56755.
    const Case cases[] = {
        // sqrt(5) and sqrt(8) both show as 2; |1000 - 1001| and |1003 - 1001|.
        {"two captures, 2D",
         {Frame(100, 100, 1000), Frame(103, 104, 1003)},
         false,
         {0, 0, 0, 101, 102, 1001},
         2,
         2},
        // The same in 3D: sqrt(1 + 4 + 1) = 2.4 and sqrt(4 + 4 + 4) = 3.5.
        {"two captures, 3D",
         {Frame(100, 100, 1000), Frame(103, 104, 1003)},
         true,
         {0, 0, 0, 101, 102, 1001},
         3,
         2},
        {"100 and 101 give 100",
         {Frame(100, 0, 0, 7), Frame(101, 0, 0, 8)},
         false,
         {7, 0, 0, 100, 0, 0},
         1,
         0},
        {"one frame has no spread",
         {Frame(4000, 3000, 2000)},
         false,
         {0, 0, 0, 4000, 3000, 2000},
         0,
         0},
        {"no frames", {}, false, {}, 0, 0},
        // Far apart: the sum of 16-bit values needs 32 bits; the distance is not cut to 16.
        {"extremes",
         {Frame(0, 0, 0), Frame(65535, 65535, 65535)},
         true,
         {0, 0, 0, 32767, 32767, 32767},
         56755,
         32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame count is passed on its own, so only the first count entries are read; the next
        // test relies on this.
        const CaptureMeans m =
            ComputeCaptureMeans(c.frames.data(), static_cast<int>(c.frames.size()), c.threeD);
        EXPECT_EQ(m.means, c.means);
        EXPECT_EQ(m.colourDistance, c.colour);
        EXPECT_EQ(m.intensityDistance, c.intensity);
    }
}

// The third frame lies outside the count of 2, so the X mean is (10 + 20) / 2 = 15. Each counted
// frame lies 5 off in X and in Y, giving sqrt(25 + 25) = 7.07, which truncates to 7.
TEST(CaptureMeans, OnlyTheCountedFramesCount) {
    const CapturedFrame frames[3] = {Frame(10, 10, 10), Frame(20, 20, 20), Frame(9000, 9000, 9000)};
    const CaptureMeans m = ComputeCaptureMeans(frames, 2, false);
    EXPECT_EQ(m.means[3], 15);
    EXPECT_EQ(m.colourDistance, 7u); // sqrt(50)
}

// Each r is checked at r², one below it (which must give r − 1), and at r² + 2r, the last value
// before (r + 1)². For r = 4294967295, r² + 2r equals 2^64 − 1, the largest 64-bit value, so the
// root must work at the top of the range.
TEST(CaptureMeans, TruncatedSquareRootIsExactAroundSquares) {
    for (uint64_t r : {0ull, 1ull, 2ull, 46340ull, 65535ull, 113509ull, 4294967295ull}) {
        EXPECT_EQ(TruncatedSquareRoot(r * r), r);
        if (r > 0) {
            EXPECT_EQ(TruncatedSquareRoot(r * r - 1), r - 1);
        }
        EXPECT_EQ(TruncatedSquareRoot(r * r + 2 * r), r); // one short of (r + 1)^2
    }
}

// The counter is the number of filled rows. A capture adds one up to 100, and a counter already
// above 100, such as 250, comes back as 100.
TEST(CaptureRows, CaptureFillsTheNextRowUpToTheHundredth) {
    const int cases[][2] = {{0, 1}, {1, 2}, {98, 99}, {99, 100}, {100, 100}, {250, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(CounterAfterCapture(c[0]), c[1]) << c[0];
    }
}

// An undo clears the row at the old counter, or row 1 when the counter is 0. The row in view is
// the new counter − 5, but never less than 1. For example, 100 leaves 99 rows, shows row 94 and
// clears row 100.
TEST(CaptureRows, UndoClearsTheRemovedRowAndKeepsTheLastRowsInView) {
    struct Case {
        int counter;
        UndoStep step;
    };
    const Case cases[] = {
        {0, {0, 1, 1}}, // nothing to undo: row 1 cleared, counter stays 0
        {1, {0, 1, 1}}, // the first capture removed
        {6, {5, 1, 6}}, // fewer than 6 left: row 1 in view
        {7, {6, 1, 7}}, // 6 left: row 1 (6 - 5) in view
        {100, {99, 94, 100}},
    };
    for (const Case& c : cases) {
        const UndoStep s = UndoCapture(c.counter);
        EXPECT_EQ(s.counter, c.step.counter) << c.counter;
        EXPECT_EQ(s.activeRow, c.step.activeRow) << c.counter;
        EXPECT_EQ(s.clearedRow, c.step.clearedRow) << c.counter;
    }
}

// One expected cell: the table column and the value written there.
struct Written {
    int column;
    uint16_t value;
};

// The count is asserted first, so a missing write stops the check before writes[i] is read. Writes
// are compared in order, and every one must target the same row.
void ExpectWrites(const std::vector<CellWrite>& writes, int row,
                  const std::vector<Written>& cells) {
    ASSERT_EQ(writes.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(writes[i].row, row);
        EXPECT_EQ(writes[i].column, cells[i].column) << i;
        EXPECT_EQ(writes[i].value, cells[i].value) << "column " << cells[i].column;
    }
}

// The means give X 101, Y 102 and INT 1001 at indices 3 to 5. The row holds the teach row's
// current cells 11 to 15, so a kept tolerance shows which column it came from. Since no is 4,
// every write lands in row 5.
MeanTeachInput Input(int calc, int eval, int colourChoice, int intensityChoice) {
    MeanTeachInput in;
    in.calculationMode = calc;
    in.evaluationMode = eval;
    in.no = 4;
    in.means = {1, 2, 3, 101, 102, 1001};
    in.colourDistance = 7;
    in.intensityDistance = 9;
    in.colourChoice = colourChoice;
    in.intensityChoice = intensityChoice;
    in.colourValue = 100;
    in.intensityValue = 200;
    in.row = {11, 12, 13, 14, 15};
    return in;
}

// Column 3 takes the colour tolerance and column 5 the intensity tolerance. A value choice writes
// the set value (100 or 200), a distance choice writes the distance (7 or 9), and value-plus
// writes their sum: 100 + 7 = 107 and 200 + 9 = 209. A keep choice writes the row's own 13 and 15
// back.
TEST(MeanTeach, TwoDimensionalModesWriteAllFiveColumns) {
    struct Case {
        int eval, colourChoice, intensityChoice;
        uint16_t cto, ito;
    };
    const Case cases[] = {
        {EVAL_FIRST_HIT, TOL_VALUE, TOL_VALUE, 100, 200},
        {EVAL_FIRST_HIT, TOL_DISTANCE, TOL_DISTANCE, 7, 9},
        {EVAL_BEST_HIT, TOL_VALUE_PLUS, TOL_VALUE_PLUS, 107, 209},
        {EVAL_FIRST_HIT, TOL_KEEP, TOL_KEEP, 13, 15}, // the row keeps its tolerances
        // MIN DIST: 40 whatever the choice; the intensity follows its own choice.
        {EVAL_MIN_DIST, TOL_DISTANCE, TOL_VALUE, 40, 200},
        {EVAL_MIN_DIST, TOL_KEEP, TOL_KEEP, 40, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eval << "/" << c.colourChoice);
        ExpectWrites(
            MeanTeachWrites(Input(CALC_XY_INT_2D, c.eval, c.colourChoice, c.intensityChoice)), 5,
            {{1, 101}, {2, 102}, {3, c.cto}, {4, 1001}, {5, c.ito}});
    }
}

// In 3D, INT moves to column 3 and the single tolerance goes to column 4, so a kept tolerance is
// row cell 14. MIN DIST forces 40 here too.
TEST(MeanTeach, ThreeDimensionalModesLeaveColumnFive) {
    // Mode 2: mean X, Y, INT into columns 1 to 3, the tolerance into 4; the kept tolerance
    // is column 4.
    ExpectWrites(MeanTeachWrites(Input(CALC_XY_INT_3D, EVAL_FIRST_HIT, TOL_VALUE_PLUS, TOL_VALUE)),
                 5, {{1, 101}, {2, 102}, {3, 1001}, {4, 107}});
    ExpectWrites(MeanTeachWrites(Input(CALC_SIM_3D, EVAL_FIRST_HIT, TOL_KEEP, TOL_VALUE)), 5,
                 {{1, 101}, {2, 102}, {3, 1001}, {4, 14}});
    ExpectWrites(MeanTeachWrites(Input(CALC_XY_INT_3D, EVAL_MIN_DIST, TOL_VALUE, TOL_VALUE)), 5,
                 {{1, 101}, {2, 102}, {3, 1001}, {4, 40}});
}

// 65000 + 1000 = 66000 and the distance of 70000 both exceed 16 bits, so each is clamped to 65535.
// writes[2] is column 3 and writes[4] is column 5.
TEST(MeanTeach, ASumBeyondSixteenBitsStaysAtTheLargestTolerance) {
    MeanTeachInput in = Input(CALC_XY_INT_2D, EVAL_FIRST_HIT, TOL_VALUE_PLUS, TOL_DISTANCE);
    in.colourValue = 65000;
    in.colourDistance = 1000;
    in.intensityDistance = 70000;
    const std::vector<CellWrite> writes = MeanTeachWrites(in);
    EXPECT_EQ(writes[2].value, 65535);
    EXPECT_EQ(writes[4].value, 65535);
}

} // namespace
