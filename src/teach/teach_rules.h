#pragma once

// The rules of the teach table that touch no panel: what the modes mean, the limits on
// colours and groups, the rearrangement between 2D and 3D, what a teach writes, the fill of
// a selected block, the column titles and the names of the coordinates.

#include <array>
#include <cstdint>
#include <vector>

// CALCULATION MODE.
enum CalculationMode : int {
    CALC_XY_INT_2D = 0,
    CALC_SIM_2D = 1,
    CALC_XY_INT_3D = 2,
    CALC_SIM_3D = 3,
};
// EVALUATION MODE.
enum EvaluationMode : int {
    EVAL_FIRST_HIT = 0,
    EVAL_BEST_HIT = 1,
    EVAL_MIN_DIST = 2,
    EVAL_COL2 = 3,
    EVAL_THD_RED_GREEN = 4,
    EVAL_THD_RED_BLUE = 5,
    EVAL_THD_GREEN_BLUE = 6,
};
inline constexpr int kOutmodeBinary = 1;
inline constexpr int kPowerModeDyn = 1;
inline constexpr int kLedModeOff = 2;
enum ExternTeach : int { EXTEACH_OFF = 0, EXTEACH_ON = 1, EXTEACH_STAT1 = 2, EXTEACH_DYN1 = 3 };
enum Trigger : int { TRIGGER_CONT = 0, TRIGGER_SELF = 1, TRIGGER_PARA = 6 };

// Table columns of the teach table (from 1): five value columns, then the row colour.
inline constexpr int kTeachValueColumns = 5;
inline constexpr int kTeachColourColumn = 6;

bool Is2dMode(int calculationMode); // 0 and 1; a mode no rule names is neither 2D nor 3D
bool Is3dMode(int calculationMode);
bool IsThdMode(int evaluationMode);
bool IsXyIntMode(int calculationMode); // X Y INT (modes 0, 2) rather than s i M

// The colour-tolerance column (3 in 2D, 4 in 3D) and the intensity column (4 in 2D, 3 in 3D).
int ColourToleranceColumn(int calculationMode);
int IntensityColumn(int calculationMode);

// COLOR GROUP disabled: the largest MAX VEC NO the two outputs can tell apart, 3 under
// BINARY, else 2.
int MaxColoursWithoutGroups(int digitalOutmode);
// COLOR GROUP enabled: the highest group number, 2 under BINARY, else 1.
int MaxGroupNumber(int digitalOutmode);

// The five value cells of a teach row.
using TeachCells = std::array<uint16_t, kTeachValueColumns>;
// True when a change of CALCULATION MODE moves cells: from a 2D mode to a 3D mode or back.
bool ModeChangeRearranges(int oldMode, int newMode);
// Rearranges one row for a mode change: 2D to 3D [X, Y, CTO, INT, ITO] -> [X, Y, INT, CTO, 1],
// 3D to 2D [X, Y, INT, TOL, c] -> [X, Y, TOL, INT, TOL]; otherwise the row stays.
TeachCells RearrangeRow(const TeachCells& cells, int oldMode, int newMode);

// The default tolerances of a teach: the colour tolerance and the value for column 5.
struct TeachTolerances {
    uint16_t colour;
    uint16_t fifth;
};
TeachTolerances DefaultTolerances(int evaluationMode, int calculationMode, int powerMode);

// One cell that a teach writes (table row and column from 1).
struct CellWrite {
    int row;
    int column;
    uint16_t value;
};
struct TeachInput {
    int evaluationMode = 0;
    int calculationMode = 0;
    int powerMode = 0;
    int no = 0;                   // teach row
    bool toleranceOn = true;      // the teach-tolerance mode is on
    uint16_t channels[3] = {};    // RED, GREEN, BLUE
    uint16_t coordinates[3] = {}; // X (s), Y (i), INT (M)
};
// The cells a teach writes: the coordinates (and tolerances) into row No., or in the THD
// modes the two thresholds into teach rows 0 and 1.
std::vector<CellWrite> TeachWrites(const TeachInput& input);
// No. after a teach into row No.: one more with auto-increment, up to the last teach row
// (the teach of teach panel 1, in every mode).
int NextTeachRow(int no, bool autoIncrement, int teachRows);
// No. after TEACH DATA TO: as NextTeachRow, but unchanged in the THD modes.
int NoAfterTeach(int no, bool autoIncrement, int teachRows, int evaluationMode);

// "Increment selection with": count values from start, each the one before plus increment
// (16-bit unsigned arithmetic).
std::vector<uint16_t> IncrementFill(uint16_t start, uint16_t increment, int count);
// A prompt's answer read as an integer (leading blanks skipped, a sign allowed, digits up to
// the first other character); false when it holds no number.
bool ReadPromptInteger(const char* text, int& value);

// Titles of the teach table's five value columns.
std::array<const char*, kTeachValueColumns> TeachColumnTitles(int calculationMode,
                                                              int evaluationMode);
// "X", "Y", "INT" or "s", "i", "M".
std::array<const char*, 3> CoordinateNames(int calculationMode);
// Y ranges of the three coordinate strip charts: 0 to 4096 each for X Y INT; 10000, 5000
// and 1200 for s i M.
std::array<double, 3> CoordinateChartMaxima(int calculationMode);

// Row label colour of table row `row` (from 1) when MAX VEC NO is n: green for the rows the
// sensor checks, red beyond. The hold table's row 1 is HOLD FAIL, green with the active
// rows when n is at least 1 and left as it is (-1) when n is 0.
inline constexpr int kActiveRowColour = 0x008000;
inline constexpr int kInactiveRowColour = 0xFF0000;
int RowMarkColour(int row, int n);
int HoldRowMarkColour(int row, int n);
