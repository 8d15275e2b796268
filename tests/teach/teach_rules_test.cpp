// The teach table's rules that touch no panel.

#include <gtest/gtest.h>

#include <vector>

#include "teach/teach_rules.h"

namespace {

struct ColourLimitCase {
    int outmode;
    int maxColours;
    int maxGroup;
};

TEST(ColourLimits, TwoOutputsTellThreeColoursUnderBinaryTwoUnderDirect) {
    // Output mode 1 allows three colours and group 2, while modes 0 and 2 allow two colours and
    // group 1.
    const ColourLimitCase cases[] = {{0, 2, 1}, {1, 3, 2}, {2, 2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(MaxColoursWithoutGroups(c.outmode), c.maxColours) << c.outmode;
        EXPECT_EQ(MaxGroupNumber(c.outmode), c.maxGroup) << c.outmode;
    }
}

TEST(RearrangeRow, TwoDToThreeDAndBack) {
    const TeachCells row2d{500, 600, 120, 900, 80};
    // Going to 3D, the intensity 900 moves to the third cell, the colour tolerance 120 moves to
    // the fourth, and the fifth cell becomes 1.
    const TeachCells row3d = RearrangeRow(row2d, CALC_XY_INT_2D, CALC_XY_INT_3D);
    EXPECT_EQ(row3d, (TeachCells{500, 600, 900, 120, 1}));
    // Going back, the fifth cell takes the single tolerance, 120, and the former 80 does not
    // return.
    EXPECT_EQ(RearrangeRow(row3d, CALC_XY_INT_3D, CALC_XY_INT_2D),
              (TeachCells{500, 600, 120, 900, 120}));
}

TEST(RearrangeRow, ChangesWithinTwoDOrWithinThreeDLeaveTheRow) {
    const TeachCells row{500, 600, 120, 900, 80};
    // Modes 0 and 1 are 2D and modes 2 and 3 are 3D, and a change within one kind keeps the cells
    // as they are.
    const int pairs[][2] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {0, 0}};
    for (const auto& p : pairs) {
        EXPECT_FALSE(ModeChangeRearranges(p[0], p[1]));
        EXPECT_EQ(RearrangeRow(row, p[0], p[1]), row) << p[0] << " -> " << p[1];
    }
    EXPECT_TRUE(ModeChangeRearranges(1, 3));
    EXPECT_TRUE(ModeChangeRearranges(2, 1));
}

TEST(RearrangeRow, AModeThatIsNeitherTwoDNorThreeDMovesNothingToOrFromIt) {
    const TeachCells row{500, 600, 120, 900, 80};
    // Modes 4, 7 and 9 are of neither kind, so a change to or from them keeps the row.
    const int pairs[][2] = {{4, 2}, {2, 4}, {4, 3}, {3, 4}, {4, 0}, {1, 4}, {0, 7}, {9, 3}};
    for (const auto& p : pairs) {
        EXPECT_FALSE(ModeChangeRearranges(p[0], p[1])) << p[0] << " -> " << p[1];
        EXPECT_EQ(RearrangeRow(row, p[0], p[1]), row) << p[0] << " -> " << p[1];
    }
}

struct ToleranceCase {
    int evaluation;
    int calculation;
    int power;
    uint16_t colour;
    uint16_t fifth;
};

TEST(DefaultTolerances, ByEvaluationCalculationAndPowerMode) {
    // The colour tolerance depends on the evaluation alone: 100 for FIRST HIT, 200 for BEST HIT
    // and 40 for MIN DIST. The fifth cell is 1 in the 3D modes and 50 in mode 1. In mode 0 it is a
    // base of 100, 200 or 200, halved when power mode is 1.
    const ToleranceCase cases[] = {
        {EVAL_FIRST_HIT, 0, 0, 100, 100}, {EVAL_FIRST_HIT, 0, 1, 100, 50},
        {EVAL_COL2, 0, 1, 100, 50},       {EVAL_FIRST_HIT, 1, 1, 100, 50},
        {EVAL_FIRST_HIT, 2, 0, 100, 1},   {EVAL_BEST_HIT, 0, 0, 200, 200},
        {EVAL_BEST_HIT, 0, 1, 200, 100},  {EVAL_BEST_HIT, 1, 0, 200, 50},
        {EVAL_BEST_HIT, 3, 1, 200, 1},    {EVAL_MIN_DIST, 0, 0, 40, 200},
        {EVAL_MIN_DIST, 0, 1, 40, 100},   {EVAL_MIN_DIST, 1, 0, 40, 50},
        {EVAL_MIN_DIST, 2, 0, 40, 1},
    };
    for (const auto& c : cases) {
        const TeachTolerances t = DefaultTolerances(c.evaluation, c.calculation, c.power);
        EXPECT_EQ(t.colour, c.colour) << c.evaluation << "/" << c.calculation << "/" << c.power;
        EXPECT_EQ(t.fifth, c.fifth) << c.evaluation << "/" << c.calculation << "/" << c.power;
    }
}

// The five cells of table row `row` after applying the writes to a row of zeros.
std::vector<int> RowAfter(const std::vector<CellWrite>& writes, int row) {
    // Cells not written stay 0, and a write's column counts from 1.
    std::vector<int> cells(5, 0);
    for (const CellWrite& w : writes) {
        if (w.row == row) {
            cells[static_cast<std::size_t>(w.column - 1)] = w.value;
        }
    }
    return cells;
}

TeachInput Input(int evaluation, int calculation, int power, bool toleranceOn) {
    TeachInput in;
    in.evaluationMode = evaluation;
    in.calculationMode = calculation;
    in.powerMode = power;
    // No. 7 is table row 8, the row where the writes are expected.
    in.no = 7;
    in.toleranceOn = toleranceOn;
    // Distinct channels and coordinates show which value lands in which cell.
    in.channels[0] = 1111;
    in.channels[1] = 2222;
    in.channels[2] = 3333;
    in.coordinates[0] = 410;
    in.coordinates[1] = 520;
    in.coordinates[2] = 630;
    return in;
}

TEST(TeachWrites, CoordinatesAndDefaultsGoIntoRowNo) {
    const struct {
        TeachInput input;
        std::vector<int> row;
    } cases[] = {
        {Input(EVAL_FIRST_HIT, 0, 1, true), {410, 520, 100, 630, 50}},
        {Input(EVAL_FIRST_HIT, 0, 1, false), {410, 520, 0, 630, 0}},
        {Input(EVAL_MIN_DIST, 2, 0, true), {410, 520, 630, 40, 1}},
        {Input(EVAL_BEST_HIT, 3, 0, false), {410, 520, 630, 0, 0}},
    };
    for (const auto& c : cases) {
        // With tolerance on, the row gets the coordinates and the default tolerances, and with it
        // off both tolerance cells are 0. In 3D the third coordinate, 630, takes the third cell
        // and the tolerance takes the fourth.
        const auto writes = TeachWrites(c.input);
        EXPECT_EQ(RowAfter(writes, 8), c.row);
        for (const CellWrite& w : writes) {
            EXPECT_EQ(w.row, 8) << "only table row No. + 1 is written";
        }
    }
}

TEST(TeachWrites, ThresholdModesWriteTwoChannelsIntoRowsZeroAndOne) {
    const struct {
        int mode;
        int first;
        int second;
    } cases[] = {{EVAL_THD_RED_GREEN, 1111, 2222},
                 {EVAL_THD_RED_BLUE, 1111, 3333},
                 {EVAL_THD_GREEN_BLUE, 2222, 3333}};
    for (const auto& c : cases) {
        // Threshold modes write just two cells, column 1 of table rows 1 and 2, each holding the
        // channel the mode picks. No. stays at 7 even with auto-increment on.
        const auto writes = TeachWrites(Input(c.mode, 0, 0, true));
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_EQ(RowAfter(writes, 1), (std::vector<int>{c.first, 0, 0, 0, 0}));
        EXPECT_EQ(RowAfter(writes, 2), (std::vector<int>{c.second, 0, 0, 0, 0}));
        EXPECT_EQ(NoAfterTeach(7, true, 64, c.mode), 7);
    }
}

TEST(NoAfterTeach, AdvancesUpToTheLastRowOfTheVersion) {
    // No. steps on by one only with auto-increment, and it stops at the last row, rows − 1: 63
    // with 64 rows and 30 with 31.
    EXPECT_EQ(NoAfterTeach(5, true, 64, EVAL_FIRST_HIT), 6);
    EXPECT_EQ(NoAfterTeach(5, false, 64, EVAL_FIRST_HIT), 5);
    EXPECT_EQ(NoAfterTeach(62, true, 64, EVAL_FIRST_HIT), 63);
    EXPECT_EQ(NoAfterTeach(63, true, 64, EVAL_FIRST_HIT), 63);
    EXPECT_EQ(NoAfterTeach(29, true, 31, EVAL_BEST_HIT), 30);
    EXPECT_EQ(NoAfterTeach(30, true, 31, EVAL_BEST_HIT), 30);
}

TEST(IncrementFill, RunsOnInSixteenBitArithmetic) {
    // Each value adds the step to the last one modulo 65536, so 65534 + 4 wraps to 2, and a step
    // of −20 cast to 16 bits counts down.
    EXPECT_EQ(IncrementFill(100, 10, 6), (std::vector<uint16_t>{100, 110, 120, 130, 140, 150}));
    EXPECT_EQ(IncrementFill(65530, 4, 3), (std::vector<uint16_t>{65530, 65534, 2}));
    EXPECT_EQ(IncrementFill(50, static_cast<uint16_t>(-20), 3),
              (std::vector<uint16_t>{50, 30, 10}));
}

TEST(ReadPromptInteger, NumbersAndWhatIsNoNumber) {
    // Leading spaces and a sign are read, and reading stops at the first non-digit, so 12ab gives
    // 12. Text with no digit is refused, and so is 99999999999.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"42", true, 42},   {"  17", true, 17},       {"-5", true, -5},
                 {"12ab", true, 12}, {"abc", false, 0},        {"", false, 0},
                 {"-", false, 0},    {"99999999999", false, 0}};
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(ReadPromptInteger(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(TeachColumnTitles, ByCalculationModeAndThresholdModes) {
    using Titles = std::array<std::string, 5>;
    // Copies the titles into an array so a whole row of titles compares at once.
    auto titles = [](int calc, int eval) {
        const auto t = TeachColumnTitles(calc, eval);
        return Titles{t[0], t[1], t[2], t[3], t[4]};
    };
    // 2D modes give five titles, 3D modes give four with an empty fifth, and evaluation mode 5
    // leaves only THD.
    EXPECT_EQ(titles(0, 0), (Titles{"X", "Y", "CTO", "INT", "ITO"}));
    EXPECT_EQ(titles(1, 1), (Titles{"s", "i", "siTO", "M", "MTO"}));
    EXPECT_EQ(titles(2, 2), (Titles{"X", "Y", "INT", "TOL", ""}));
    EXPECT_EQ(titles(3, 3), (Titles{"s", "i", "M", "TOL", ""}));
    EXPECT_EQ(titles(3, 5), (Titles{"THD", "", "", "", ""}));
}

TEST(RowMarking, ActiveRowsGreenTheRestRedHoldFailWithThem) {
    // Rows 1 up to max vec no are marked active, and with max 0 none is. The hold table's marks
    // reach one row further, so with max 3 rows 1 to 4 are active, and with max 0 its row 1 gets
    // −1 rather than a colour.
    EXPECT_EQ(RowMarkColour(1, 3), kActiveRowColour);
    EXPECT_EQ(RowMarkColour(3, 3), kActiveRowColour);
    EXPECT_EQ(RowMarkColour(4, 3), kInactiveRowColour);
    EXPECT_EQ(RowMarkColour(1, 0), kInactiveRowColour);
    EXPECT_EQ(HoldRowMarkColour(1, 3), kActiveRowColour);
    EXPECT_EQ(HoldRowMarkColour(4, 3), kActiveRowColour);
    EXPECT_EQ(HoldRowMarkColour(5, 3), kInactiveRowColour);
    EXPECT_EQ(HoldRowMarkColour(1, 0), -1);
    EXPECT_EQ(HoldRowMarkColour(2, 0), kInactiveRowColour);
}

// The teach of teach panel 1 writes row No. in every mode, the THD modes too.
TEST(NextTeachRow, AdvancesUpToTheLastRowOfTheVersion) {
    const struct {
        int no;
        bool autoIncrement;
        int rows;
        int next;
    } cases[] = {{5, true, 64, 6},   {5, false, 64, 5},  {62, true, 64, 63},
                 {63, true, 64, 63}, {29, true, 31, 30}, {30, true, 31, 30}};
    for (const auto& c : cases) {
        // These cases match the NoAfterTeach cases, but NextTeachRow takes no evaluation mode.
        EXPECT_EQ(NextTeachRow(c.no, c.autoIncrement, c.rows), c.next) << c.no << "/" << c.rows;
    }
}

} // namespace
