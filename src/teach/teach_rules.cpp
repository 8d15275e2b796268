/*
 * Holds the panel-free rules of the teach table, which the teach panels call. The mode predicates
 * decide the column rules, under which intensity and colour tolerance swap between columns 3 and 4
 * from 2D to 3D. TeachWrites places its cells by those rules and takes its tolerances from
 * DefaultTolerances, while TeachColumnTitles names the same layout from its own tables.
 * NoAfterTeach wraps NextTeachRow with the THD exception. The remaining helpers only compute
 * values: a wrapping 16-bit fill, a prompt number reader, chart ranges and row label colours.
 */
#include "teach/teach_rules.h"

#include <cctype>
#include <climits>

bool Is2dMode(int calculationMode) {
    return calculationMode == CALC_XY_INT_2D || calculationMode == CALC_SIM_2D;
}

bool Is3dMode(int calculationMode) {
    return calculationMode == CALC_XY_INT_3D || calculationMode == CALC_SIM_3D;
}

bool IsThdMode(int evaluationMode) {
    // Relies on the three THD evaluation modes being numbered 4 to 6 in a row.
    return evaluationMode >= EVAL_THD_RED_GREEN && evaluationMode <= EVAL_THD_GREEN_BLUE;
}

bool IsXyIntMode(int calculationMode) {
    // Only modes 1 and 3 are s i M; any other number, including unknown ones, counts as X Y INT.
    return calculationMode != CALC_SIM_2D && calculationMode != CALC_SIM_3D;
}

int ColourToleranceColumn(int calculationMode) {
    return Is3dMode(calculationMode) ? 4 : 3;
}

int IntensityColumn(int calculationMode) {
    return Is3dMode(calculationMode) ? 3 : 4;
}

int MaxColoursWithoutGroups(int digitalOutmode) {
    return digitalOutmode == kOutmodeBinary ? 3 : 2;
}

int MaxGroupNumber(int digitalOutmode) {
    return digitalOutmode == kOutmodeBinary ? 2 : 1;
}

bool ModeChangeRearranges(int oldMode, int newMode) {
    // A mode that is neither 2D nor 3D gives the cells no known meaning to move from or to.
    return (Is2dMode(oldMode) && Is3dMode(newMode)) || (Is3dMode(oldMode) && Is2dMode(newMode));
}

TeachCells RearrangeRow(const TeachCells& cells, int oldMode, int newMode) {
    if (!ModeChangeRearranges(oldMode, newMode)) {
        return cells;
    }
    // Example: 2D [10, 20, 30, 40, 50] becomes 3D [10, 20, 40, 30, 1], and 3D [10, 20, 40, 30, 7]
    // becomes 2D [10, 20, 30, 40, 30].
    if (Is3dMode(newMode)) {
        // The intensity tolerance has no place in a sphere: column 5 holds 1.
        return {cells[0], cells[1], cells[3], cells[2], 1};
    }
    // The sphere's radius becomes both the colour and the intensity tolerance.
    return {cells[0], cells[1], cells[3], cells[2], cells[3]};
}

TeachTolerances DefaultTolerances(int evaluationMode, int calculationMode, int powerMode) {
    uint16_t colour = 100;
    uint16_t intensity = 100;
    // Example: BEST_HIT in X Y INT 2D with dynamic power gives {200, 100}. MIN_DIST in SIM_2D
    // gives {40, 50}. Any 3D mode gives column 5 the value 1.
    if (evaluationMode == EVAL_BEST_HIT) {
        colour = 200;
        intensity = 200;
    } else if (evaluationMode == EVAL_MIN_DIST) {
        colour = 40;
        intensity = 200;
    }
    if (Is3dMode(calculationMode)) {
        return {colour, 1};
    }
    if (calculationMode == CALC_SIM_2D) {
        return {colour, 50};
    }
    // X Y INT in 2D: a dynamic power mode halves the intensity tolerance.
    return {colour, static_cast<uint16_t>(powerMode == kPowerModeDyn ? intensity / 2 : intensity)};
}

std::vector<CellWrite> TeachWrites(const TeachInput& input) {
    std::vector<CellWrite> writes;
    if (IsThdMode(input.evaluationMode)) {
        // The thresholds of OUT0 and OUT1 are two of the channels, in teach rows 0 and 1.
        static constexpr int kChannels[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        // Evaluation mode minus 4 picks the channel pair. For example, RED_BLUE (5) gives channels
        // 0 and 2, written to column 1 of table rows 1 and 2.
        const int* pair = kChannels[input.evaluationMode - EVAL_THD_RED_GREEN];
        writes.push_back({1, 1, input.channels[pair[0]]});
        writes.push_back({2, 1, input.channels[pair[1]]});
        return writes;
    }
    const int row = input.no + 1;
    writes.push_back({row, 1, input.coordinates[0]});
    writes.push_back({row, 2, input.coordinates[1]});
    writes.push_back({row, IntensityColumn(input.calculationMode), input.coordinates[2]});
    if (input.toleranceOn) {
        const TeachTolerances t =
            DefaultTolerances(input.evaluationMode, input.calculationMode, input.powerMode);
        writes.push_back({row, ColourToleranceColumn(input.calculationMode), t.colour});
        writes.push_back({row, 5, t.fifth});
    }
    return writes;
}

int NextTeachRow(int no, bool autoIncrement, int teachRows) {
    // Example with 8 teach rows: No. 6 becomes 7 and No. 7 stays 7. Without auto-increment, No.
    // never moves.
    if (!autoIncrement || no >= teachRows - 1) {
        return no;
    }
    return no + 1;
}

int NoAfterTeach(int no, bool autoIncrement, int teachRows, int evaluationMode) {
    // The thresholds go into rows 0 and 1 whatever No. says, so No. has nothing to advance.
    return IsThdMode(evaluationMode) ? no : NextTeachRow(no, autoIncrement, teachRows);
}

std::vector<uint16_t> IncrementFill(uint16_t start, uint16_t increment, int count) {
    std::vector<uint16_t> values;
    uint16_t running = start;
    for (int i = 0; i < count; ++i) {
        values.push_back(running);
        // The sum wraps at 65536: start 65530 with increment 10 gives 65530, 4, 14.
        running = static_cast<uint16_t>(running + increment);
    }
    return values;
}

bool ReadPromptInteger(const char* text, int& value) {
    if (text == nullptr) {
        return false;
    }
    // Only spaces and tabs are skipped.
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    bool negative = false;
    if (*text == '-' || *text == '+') {
        negative = *text == '-';
        ++text;
    }
    if (std::isdigit(static_cast<unsigned char>(*text)) == 0) {
        return false;
    }
    long long number = 0;
    // Reading stops at the first non-digit, so "12ab" gives 12.
    for (; std::isdigit(static_cast<unsigned char>(*text)) != 0; ++text) {
        number = number * 10 + (*text - '0');
        // Checking after each digit keeps the number within int range, so magnitudes above INT_MAX
        // are refused, including -2147483648.
        if (number > INT_MAX) {
            return false;
        }
    }
    value = static_cast<int>(negative ? -number : number);
    return true;
}

std::array<const char*, kTeachValueColumns> TeachColumnTitles(int calculationMode,
                                                              int evaluationMode) {
    if (IsThdMode(evaluationMode)) {
        // In the THD modes only the first column gets a title.
        return {"THD", "", "", "", ""};
    }
    switch (calculationMode) {
    case CALC_SIM_2D:
        return {"s", "i", "siTO", "M", "MTO"};
    case CALC_XY_INT_3D:
        return {"X", "Y", "INT", "TOL", ""};
    case CALC_SIM_3D:
        return {"s", "i", "M", "TOL", ""};
    default:
        return {"X", "Y", "CTO", "INT", "ITO"};
    }
}

std::array<const char*, 3> CoordinateNames(int calculationMode) {
    if (IsXyIntMode(calculationMode)) {
        return {"X", "Y", "INT"};
    }
    return {"s", "i", "M"};
}

std::array<double, 3> CoordinateChartMaxima(int calculationMode) {
    if (IsXyIntMode(calculationMode)) {
        return {4096, 4096, 4096};
    }
    return {10000, 5000, 1200};
}

int RowMarkColour(int row, int n) {
    // Example: n = 3 marks rows 1 to 3 active and row 4 onward inactive.
    return row <= n ? kActiveRowColour : kInactiveRowColour;
}

int HoldRowMarkColour(int row, int n) {
    // HOLD FAIL in row 1 shifts the active rows down one. With n = 3, rows 1 to 4 are active. With
    // n = 0, row 1 is left as it is and the rest are marked inactive.
    if (row <= n + 1) {
        return n >= 1 ? kActiveRowColour : -1;
    }
    return kInactiveRowColour;
}
