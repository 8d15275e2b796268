// The panel resource files of both programs: every control the program addresses is
// there, once, on one panel; the panels load; the tables, limits, list items, quoted help
// texts and shortcut keys are those the program relies on, in the rows of each version.

#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/tables.h"
#include "platform/testing/operator_input.h"

namespace {

// One test parameter: the resource file, found in the binary directory, and its version's
// teach-row count, which sizes the tables and limits checked below.
struct RoleResourceVersion {
    const char* file;
    int teachRows;
};

// Lets gtest name the parameter by its file in failure messages.
void PrintTo(const RoleResourceVersion& version, std::ostream* out) {
    *out << version.file;
}

// Version 11 has 64 teach rows, version 10 has 31; the instantiation at the end also names its
// cases by this count.
const RoleResourceVersion kV11{"Talvexv11.uir", 64};
const RoleResourceVersion kV10{"Talvexv10.uir", 31};

// Expands the control-role list into one string per role, in list order, so each role can be
// looked up by name in the resource file.
const char* const kRoleNames[] = {
#define TALVEX_ROLE_STRING(name) #name,
    TALVEX_CONTROL_ROLES(TALVEX_ROLE_STRING)
#undef TALVEX_ROLE_STRING
};

// The pages of the main tab control, by index.
enum MainPage : int {
    // Index of each page of MAINP_TAB_MAIN for Page(); kMainPageCount must equal the tab's page
    // count, as the load test checks.
    PAGE_CONNECTION = 0,
    PAGE_PARAMETER,
    PAGE_GROUPS,
    PAGE_TEACH,
    PAGE_RECORDER,
    PAGE_CALIBRATION,
    PAGE_ROW_COLOURS,
    PAGE_VEDIR,
    PAGE_SERVICE,
    kMainPageCount
};

// Splits at any whitespace and drops empty pieces, so an empty or all-blank text gives an empty
// vector.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// (control, event) of every event that the command buttons' callbacks received.
std::vector<std::pair<int, int>>& Commits() {
    // A function-local static, reachable from the plain callback below; the key test clears it
    // before each key.
    static std::vector<std::pair<int, int>> commits;
    return commits;
}

// Registered under the command buttons' callback names by the key test: it records control and
// event, ignores everything else, and returns 0.
int RecordCommit(int /*panel*/, int control, int event, void* /*callbackData*/, int /*data1*/,
                 int /*data2*/) {
    Commits().emplace_back(control, event);
    return 0;
}

// Loads one version's resource file. RegisterControlRoles runs before each test so control ids and
// names resolve in both directions.
class ResourceFileTest : public ::testing::TestWithParam<RoleResourceVersion> {
protected:
    void SetUp() override { RegisterControlRoles(); }

    void TearDown() override {
        // The main panel takes its child panels with it.
        for (int panel : {main_, colourBig_, groupBig_, password_}) {
            // Only handles that loaded are discarded: a LoadAll that failed part way leaves the
            // rest at 0.
            if (panel > 0) {
                DiscardPanel(panel);
            }
        }
    }

    std::string Path() const { return std::string(TALVEX_BIN_DIR) + "/" + GetParam().file; }

    // Loads the nine panels as the program does: the five sub-panels inside the main panel.
    void LoadAll() {
        const std::string path = Path();
        main_ = LoadPanel(0, path, "MAINP");
        ASSERT_GT(main_, 0);
        // Must follow kPanelNames[1] to [5] in order, since child i is loaded under the name at i
        // + 1.
        int* const children[] = {&data_, &graph_, &teach1_, &teach2_, &scope_};
        for (int i = 0; i < 5; ++i) {
            *children[i] = LoadPanel(main_, path, kPanelNames[i + 1]);
            ASSERT_GT(*children[i], 0) << kPanelNames[i + 1];
        }
        // Top-level panels, loaded with parent 0 and discarded on their own.
        colourBig_ = LoadPanel(0, path, "COLBIGP");
        groupBig_ = LoadPanel(0, path, "GRPBIGP");
        password_ = LoadPanel(0, path, "PASSWORDP");
        ASSERT_GT(colourBig_, 0);
        ASSERT_GT(groupBig_, 0);
        ASSERT_GT(password_, 0);
    }

    // Returns the handle of tab page index, or 0 with a recorded failure when the page cannot be
    // found.
    int Page(int index) const {
        int page = 0;
        EXPECT_EQ(GetPanelHandleFromTabPage(main_, MAINP_TAB_MAIN, index, page), 0);
        return page;
    }

    // Every handle stays 0 until LoadAll sets it, which TearDown relies on.
    int main_ = 0;
    int data_ = 0;
    int graph_ = 0;
    int teach1_ = 0;
    int teach2_ = 0;
    int scope_ = 0;
    int colourBig_ = 0;
    int groupBig_ = 0;
    int password_ = 0;
};

TEST_P(ResourceFileTest, EveryRoleIsAControlOfExactlyOnePanel) {
    // Maps each object name to every panel that lists it, so a name listed twice on one panel also
    // gives two entries.
    std::map<std::string, std::vector<std::string>> panelsOf;
    for (const char* panel : kPanelNames) {
        const auto names = Words(ResourceObjectNames(Path(), panel));
        ASSERT_FALSE(names.empty()) << panel << " is missing";
        // The first name in each panel's list is the panel itself.
        EXPECT_EQ(names.front(), panel);
        for (const std::string& name : names) {
            panelsOf[name].push_back(panel);
        }
    }
    for (const char* role : kRoleNames) {
        const auto found = panelsOf.find(role);
        // Stops at the first missing role, because the size check below needs the entry.
        ASSERT_TRUE(found != panelsOf.end()) << role << " is not in " << GetParam().file;
        // Size 1 fails both a role on two panels and a role listed twice on one.
        EXPECT_EQ(found->second.size(), 1U) << role;
    }
    // No role names a panel: panels are reached by handle, never by control id.
    for (const char* panel : kPanelNames) {
        for (const char* role : kRoleNames) {
            // A role spelled like a panel would make a panel name resolve as a control.
            EXPECT_STRNE(role, panel);
        }
    }
}

TEST_P(ResourceFileTest, ObjectNamesAreUniqueAcrossTheFile) {
    // Counts every name over all panels, so a name repeated on the same panel also counts twice.
    std::map<std::string, int> seen;
    for (const char* panel : kPanelNames) {
        for (const std::string& name : Words(ResourceObjectNames(Path(), panel))) {
            ++seen[name];
        }
    }
    std::vector<std::string> twice;
    for (const auto& [name, count] : seen) {
        if (count > 1) {
            twice.push_back(name);
        }
    }
    // Names only the first repeat, in the map's sorted order; the others are hidden until it is
    // gone.
    EXPECT_TRUE(twice.empty()) << "first name used more than once: "
                               << (twice.empty() ? "" : twice.front());
    // Every role is among them, and the roles themselves are distinct.
    const std::set<std::string> roles(std::begin(kRoleNames), std::end(kRoleNames));
    // The set drops repeats, so its size reaches ROLE_COUNT - 1, the count the right-click test
    // also expects, only when every role name is distinct.
    EXPECT_EQ(roles.size(), static_cast<size_t>(ROLE_COUNT - 1));
    // Each panel lists its own name besides its controls, so the file holds at least the roles
    // plus kPanelCount names.
    EXPECT_GE(seen.size(), roles.size() + kPanelCount);
}

TEST_P(ResourceFileTest, EveryPanelLoadsAndTheSubPanelsFitTheirArea) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    int width = 0;
    int height = 0;
    GetPanelAttribute(main_, ATTR_PANEL_WIDTH, width);
    GetPanelAttribute(main_, ATTR_PANEL_HEIGHT, height);
    // The main panel's size is checked exactly.
    EXPECT_EQ(width, 790);
    EXPECT_EQ(height, 548);
    // The program puts the five sub-panels at top 63, left 286 of the main panel.
    for (int child : {data_, graph_, teach1_, teach2_, scope_}) {
        GetPanelAttribute(child, ATTR_PANEL_WIDTH, width);
        GetPanelAttribute(child, ATTR_PANEL_HEIGHT, height);
        // Placed at left 286 and top 63, each child must end inside the 790 x 548 main panel: at
        // most 504 wide and 485 high.
        EXPECT_LE(286 + width, 790);
        EXPECT_LE(63 + height, 548);
        // Lower bounds, so a child cannot shrink below the area it is given.
        EXPECT_GE(width, 480);
        EXPECT_GE(height, 460);
    }
    int pages = 0;
    EXPECT_EQ(GetNumTabPages(main_, MAINP_TAB_MAIN, pages), 0);
    // One page for each MainPage entry, nine in all.
    EXPECT_EQ(pages, kMainPageCount);
    EXPECT_EQ(GetNumTabPages(data_, DATAP_TAB_DATA, pages), 0);
    // The data panel's tab has four pages.
    EXPECT_EQ(pages, 4);
}

TEST_P(ResourceFileTest, TablesHaveTheRowsOfTheVersion) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    const int teachRows = GetParam().teachRows;
    struct Case {
        int panel;
        int table;
        int rows;
        int columns;
    };
    // The teach table has five value columns plus the indicator column; GROUPS_TABLE_HOLD has one
    // row more than the teach rows.
    const Case cases[] = {
        {Page(PAGE_TEACH), TEACH_TABLE, teachRows, 6},
        {Page(PAGE_GROUPS), GROUPS_TABLE_GROUP, teachRows, 2},
        {Page(PAGE_GROUPS), GROUPS_TABLE_HOLD, teachRows + 1, 2}, // HOLD FAIL first
        {Page(PAGE_ROW_COLOURS), ROWCOL_TABLE, teachRows, 2},
        {teach1_, TP1_TABLE_VALUES, 100, 6},
        {teach1_, TP1_TABLE_MEAN, 1, 6},
    };
    for (const Case& c : cases) {
        const std::string name = ControlNameFromId(c.table);
        // Starts at -1 so an attribute that is never read shows as a wrong count.
        int rows = -1;
        int columns = -1;
        EXPECT_EQ(GetCtrlAttribute(c.panel, c.table, ATTR_NUM_ROWS, rows), 0) << name;
        EXPECT_EQ(GetCtrlAttribute(c.panel, c.table, ATTR_NUM_COLUMNS, columns), 0) << name;
        EXPECT_EQ(rows, c.rows) << name;
        EXPECT_EQ(columns, c.columns) << name;
    }
}

TEST_P(ResourceFileTest, TablesStartAsResetTablesWithNumericValueColumns) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    const int teachRows = GetParam().teachRows;
    const int teach = Page(PAGE_TEACH);
    const int groups = Page(PAGE_GROUPS);
    int value = -1;
    // Every value cell of a reset teach row holds 1, the last row included.
    for (int column = 1; column <= 5; ++column) {
        // Checks the first and the last row, so a table sized for the other version's row count
        // would fail one of them.
        for (int row : {1, teachRows}) {
            value = -1;
            EXPECT_EQ(GetTableCellVal(teach, TEACH_TABLE, {column, row}, value), 0);
            EXPECT_EQ(value, 1) << "column " << column << " row " << row;
        }
    }
    // HOLD FAIL and the hold of the last teach row, and its group.
    for (int row : {1, teachRows + 1}) {
        EXPECT_EQ(GetTableCellVal(groups, GROUPS_TABLE_HOLD, {1, row}, value), 0);
        EXPECT_EQ(value, 10) << "hold row " << row;
    }
    // The last teach row's group starts at 0.
    EXPECT_EQ(GetTableCellVal(groups, GROUPS_TABLE_GROUP, {1, teachRows}, value), 0);
    EXPECT_EQ(value, 0);
    // The whole 16-bit range of a cell is kept: a value from the sensor is never cut.
    EXPECT_EQ(SetTableCellVal(teach, TEACH_TABLE, {3, 2}, 65535), 0);
    EXPECT_EQ(GetTableCellVal(teach, TEACH_TABLE, {3, 2}, value), 0);
    EXPECT_EQ(value, 65535);
    // The indicator columns hold no number (the selection commands skip them).
    const std::pair<int, int> indicators[] = {
        {TEACH_TABLE, 6}, {GROUPS_TABLE_GROUP, 2}, {GROUPS_TABLE_HOLD, 2}};
    // For each table, the indicator column must be a string cell and column 1 a numeric one.
    for (const auto& [table, column] : indicators) {
        int type = 0;
        // The teach table is on the teach page; the other two are on the groups page.
        const int panel = table == TEACH_TABLE ? teach : groups;
        EXPECT_EQ(GetTableCellAttribute(panel, table, {column, 2}, ATTR_CELL_TYPE, type), 0);
        EXPECT_EQ(type, VAL_CELL_STRING) << ControlNameFromId(table);
        EXPECT_EQ(GetTableCellAttribute(panel, table, {1, 2}, ATTR_CELL_TYPE, type), 0);
        EXPECT_EQ(type, VAL_CELL_NUMERIC) << ControlNameFromId(table);
    }
}

TEST_P(ResourceFileTest, RowSelectorsStopAtTheLastTeachRow) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    const int teachRows = GetParam().teachRows;
    struct Case {
        int panel;
        int control;
        int min;
        int max;
    };
    // No. and the row selector count rows from 0, so they stop at teachRows - 1 (63 in V11, 30 in
    // V10); the vector count stops at teachRows itself (64 or 31).
    const Case cases[] = {
        {Page(PAGE_PARAMETER), PARA_NUM_MAX_VEC_NO, 0, teachRows},
        {Page(PAGE_TEACH), TEACH_NUM_NO, 0, teachRows - 1},
        {Page(PAGE_ROW_COLOURS), ROWCOL_NUM_ROW, 0, teachRows - 1},
        {Page(PAGE_CALIBRATION), CAL_NUM_CF_RED, 0, 4096},
        {Page(PAGE_CONNECTION), CONN_NUM_COM_PORT, 1, 48},
    };
    for (const Case& c : cases) {
        // Starts at -100, below any expected limit, so a limit that is never read cannot match.
        int min = -100;
        int max = -100;
        EXPECT_EQ(GetCtrlAttribute(c.panel, c.control, ATTR_MIN_VALUE, min), 0);
        EXPECT_EQ(GetCtrlAttribute(c.panel, c.control, ATTR_MAX_VALUE, max), 0);
        EXPECT_EQ(min, c.min) << ControlNameFromId(c.control);
        EXPECT_EQ(max, c.max) << ControlNameFromId(c.control);
    }
}

TEST_P(ResourceFileTest, RingsOfferTheModesWithTheirValues) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    struct Case {
        int panel;
        int ring;
        std::vector<std::string> labels;
        std::vector<int> values;
        int initialValue;
    };
    // The labels give each item's list position, the values what selecting it stores. LED_MODE
    // stores 3 for PULSE and 2 for OFF, so position and value differ there, and GAIN's values run
    // from 1 to 8.
    const Case cases[] = {
        {Page(PAGE_PARAMETER),
         PARA_RING_EVAL_MODE,
         {"FIRST HIT", "BEST HIT", "MIN DIST", "COL2", "THD Red Green", "THD Red Blue",
          "THD Green Blue"},
         {0, 1, 2, 3, 4, 5, 6},
         1},
        {Page(PAGE_PARAMETER),
         PARA_RING_TRIGGER,
         {"CONT", "SELF", "EXT1", "EXT2", "EXT3", "TRANS", "PARA"},
         {0, 1, 2, 3, 4, 5, 6},
         0},
        {Page(PAGE_PARAMETER),
         PARA_RING_CALC_MODE,
         {"X Y INT - 2D", "s i M - 2D", "X Y INT - 3D", "s i M - 3D"},
         {0, 1, 2, 3},
         0},
        {Page(PAGE_PARAMETER), PARA_RING_EXTEACH, {"OFF", "ON", "STAT1", "DYN1"}, {0, 1, 2, 3}, 0},
        {Page(PAGE_PARAMETER), PARA_RING_LED_MODE, {"DC", "AC", "PULSE", "OFF"}, {0, 1, 3, 2}, 0},
        {Page(PAGE_PARAMETER), PARA_RING_POWER_MODE, {"STAT", "DYN"}, {0, 1}, 0},
        {Page(PAGE_PARAMETER),
         PARA_RING_DIG_OUTMODE,
         {"DIRECT LO", "BINARY", "DIRECT HI"},
         {0, 1, 2},
         0},
        {Page(PAGE_PARAMETER),
         PARA_RING_GAIN,
         {"AMP1", "AMP2", "AMP3", "AMP4", "AMP5", "AMP6", "AMP7", "AMP8"},
         {1, 2, 3, 4, 5, 6, 7, 8},
         5},
        {Page(PAGE_GROUPS), GROUPS_RING_COLOR_GROUP, {"DISABLED", "ENABLED"}, {0, 1}, 0},
        {Page(PAGE_CONNECTION), CONN_RING_INTERFACE, {"RS-232", "TCP/IP"}, {0, 1}, 0},
        {Page(PAGE_CONNECTION),
         CONN_RING_BAUDRATE,
         {"9600", "19200", "38400", "57600", "115200"},
         {0, 1, 2, 3, 4},
         4},
        {Page(PAGE_RECORDER),
         REC_RING_MODE,
         {"COUNTED", "CONTINUOUS", "MANUAL", "TRIGGERED"},
         {0, 1, 2, 3},
         0},
        {Page(PAGE_ROW_COLOURS), ROWCOL_RING_MODE, {"MANUALLY", "AUTOMATICALLY"}, {0, 1}, 0},
        {Page(PAGE_VEDIR),
         VEDIR_RING_TRIGGER_MODE,
         {"SINGLE SHOT", "RISING EDGE", "FALLING EDGE", "INTERNAL C-No.0", "EXTERNAL IN0"},
         {0, 1, 2, 3, 4},
         0},
        {graph_,
         GRAPHP_RING_SIGNAL,
         {"RED", "GREEN", "BLUE", "X", "Y", "INT", "TEMP"},
         {0, 1, 2, 3, 4, 5, 6},
         0},
        {scope_,
         SCOPEP_RING_SIGNAL,
         {"ALL", "RED (X, s)", "GREEN (Y, i)", "BLUE (INT, M)"},
         {0, 1, 2, 3},
         0},
    };
    for (const Case& c : cases) {
        const std::string name = ControlNameFromId(c.ring);
        int count = -1;
        // A fatal check, because the item loop needs the right count to index labels and values.
        ASSERT_EQ(GetNumListItems(c.panel, c.ring, count), 0) << name;
        ASSERT_EQ(count, static_cast<int>(c.labels.size())) << name;
        for (int i = 0; i < count; ++i) {
            std::string label;
            int index = -1;
            EXPECT_EQ(GetLabelFromIndex(c.panel, c.ring, i, label), 0);
            EXPECT_EQ(label, c.labels[i]) << name << " item " << i;
            // Maps each expected value back to a position, which must be the same item's label
            // index.
            EXPECT_EQ(GetIndexFromValue(c.panel, c.ring, index, c.values[i]), 0);
            EXPECT_EQ(index, i) << name << " value " << c.values[i];
        }
        int value = -1;
        // The ring's starting selection, given as a value, not as a position.
        EXPECT_EQ(GetCtrlVal(c.panel, c.ring, value), 0);
        EXPECT_EQ(value, c.initialValue) << name;
    }
}

TEST_P(ResourceFileTest, QuotedHelpTextsAreKeptLetterForLetter) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    struct Case {
        int panel;
        int control;
        const char* help;
    };
    // Compared with ==, so every letter, space and line break must match, trailing spaces
    // included.
    const Case cases[] = {
        {main_, MAINP_BUTTON_SEND,
         "All the parameters of the PC-User-Interface are transferred to the sensor or to a "
         "selectable file. \nThe target of the parameter transfer is determined by the select "
         "button (RAM, EEPROM, FILE). \n\nShortcut Key: F9. "},
        {main_, MAINP_RADIO_PARASET1, "Select parameter set which should be transfered."},
        {main_, MAINP_TAB_MAIN, "Select TAB-window."},
        {data_, DATAP_TAB_DATA, "Select TAB-window."},
        {Page(PAGE_CONNECTION), CONN_RING_BAUDRATE,
         "Select the Baudrate for data transfer. \n\nAttention! Sensor and user surface \nmust "
         "work with the same Baudrate. "},
        {Page(PAGE_PARAMETER), PARA_NUM_MAX_VEC_NO,
         "Select the number of color vectors which should be \nchecked in the TEACH TABLE "
         "beginning with row 0. \n\nAktive rows in the TEACH TABLE are \nlabelled green, "
         "inactive are labelled red."},
        {Page(PAGE_GROUPS), GROUPS_NUM_RESET_HOLD,
         "Table Hold will be set to this value \nwhen Button RESET is pressed."},
        {Page(PAGE_RECORDER), REC_NUM_INTERVAL,
         "Choose a interval in secondes for recording. \nMinimum interval is 0,25 second."},
        {Page(PAGE_SERVICE), SERVICE_BUTTON_CLOSE, "Close PANEL and return to MAIN PANEL. "},
        {data_, DATAP_NUM_GROUP,
         "Displays the current detected color group. \nDouble click opens a big display. "
         "\nClose the big display with a right mouse click.\n\nFailure condition is 255."},
        {scope_, SCOPEP_BUTTON_ZOOM11,
         "Zoom in: <Ctrl>+Left Mouse Button (drag to select).\nZoom out: Press ZOOM 1:1."},
        // These two carry no help text at all.
        {Page(PAGE_CALIBRATION), CAL_DECO_CALIBRATE, ""},
        {password_, PASSWORDP_STRING_PASSWORD, ""},
    };
    for (const Case& c : cases) {
        // Starts non-empty, so a call that writes nothing cannot pass the two empty-text cases.
        std::string help = "unread";
        EXPECT_EQ(GetCtrlAttribute(c.panel, c.control, ATTR_HELP_TEXT, help), 0);
        EXPECT_EQ(help, c.help) << ControlNameFromId(c.control);
    }
}

TEST_P(ResourceFileTest, CalibrationBarsTakeTheValuesTheProgramWrites) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    const int calibration = Page(PAGE_CALIBRATION);
    // The raw values are shown as numbers and as bars; the calibrated ones as bars.
    for (int bar : {CAL_BAR_RAW_RED, CAL_BAR_RAW_GREEN, CAL_BAR_RAW_BLUE, CAL_BAR_RED,
                    CAL_BAR_GREEN, CAL_BAR_BLUE}) {
        // 0 and 4095 are the ends of the written range and 1234 lies between them; each must read
        // back unchanged.
        for (int written : {1234, 0, 4095}) {
            int shown = -1;
            EXPECT_EQ(SetCtrlVal(calibration, bar, written), 0) << ControlNameFromId(bar);
            EXPECT_EQ(GetCtrlVal(calibration, bar, shown), 0) << ControlNameFromId(bar);
            EXPECT_EQ(shown, written) << ControlNameFromId(bar);
        }
    }
}

TEST_P(ResourceFileTest, EveryControlExplainsItselfOnARightClick) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    // A right click shows a control's help text. Without one: the branding, the
    // calibration page's frame and the password field (whose right double click and
    // input must stay silent), and the big displays, where a right click closes.
    const std::set<std::string> silent = {"MAINP_DECO_BRANDING", "MAINP_PICTURE_LOGO",
                                          "CAL_DECO_CALIBRATE",  "PASSWORDP_STRING_PASSWORD",
                                          "COLBIGP_NUM_COLOR",   "COLBIGP_TEXT_ID",
                                          "GRPBIGP_NUM_GROUP",   "GRPBIGP_TEXT_ID"};
    // Maps the panel names in kPanelNames to the handles LoadAll set, so each role's help text is
    // read from its own panel.
    const std::map<std::string, int> handles = {
        {"MAINP", main_},        {"DATAP", data_},       {"GRAPHP", graph_},
        {"TEACHP1", teach1_},    {"TEACHP2", teach2_},   {"SCOPEP", scope_},
        {"COLBIGP", colourBig_}, {"GRPBIGP", groupBig_}, {"PASSWORDP", password_}};
    int checked = 0;
    for (const char* panel : kPanelNames) {
        for (const std::string& name : Words(ResourceObjectNames(Path(), panel))) {
            const int id = ControlIdFromName(name);
            // Ids of 0 or below mark names that are not roles; these are skipped.
            if (id <= 0) {
                continue; // not a role: the panel itself, pages, captions, decoration
            }
            std::string help;
            ASSERT_EQ(GetCtrlAttribute(handles.at(panel), id, ATTR_HELP_TEXT, help), 0) << name;
            // The help text is empty exactly when the name is in silent, so a silent control that
            // carries a text fails too.
            EXPECT_EQ(help.empty(), silent.count(name) == 1) << name << ": \"" << help << "\"";
            ++checked;
        }
    }
    // The roles met must equal the role count; with the uniqueness tests above, each role is
    // checked once.
    EXPECT_EQ(checked, ROLE_COUNT - 1);
}

TEST_P(ResourceFileTest, FunctionKeysPressTheCommandButtons) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    // Every command button's callback records instead of acting, so a key press leaves only a
    // commit entry.
    for (const char* name : {"CBF_ButtonSend", "CBF_ButtonGet", "CBF_ButtonGo", "CBF_ButtonStop"}) {
        RegisterCallback(name, RecordCommit);
    }
    ASSERT_EQ(DisplayPanel(main_), 0);
    // Each function key must commit exactly its own button: F9 Send, F10 Get, F11 Go, F12 Stop.
    const std::pair<const char*, int> keys[] = {{"F9", MAINP_BUTTON_SEND},
                                                {"F10", MAINP_BUTTON_GET},
                                                {"F11", MAINP_BUTTON_GO},
                                                {"F12", MAINP_BUTTON_STOP}};
    for (const auto& [key, button] : keys) {
        // Cleared per key so each check counts only that key's commits.
        Commits().clear();
        EXPECT_EQ(OperatorPressKey(main_, key), 0);
        // Exactly one commit, so a key that fires twice or reaches a second button fails.
        ASSERT_EQ(Commits().size(), 1U) << key;
        EXPECT_EQ(Commits().front().first, button) << key;
        EXPECT_EQ(Commits().front().second, EVENT_COMMIT) << key;
    }
    for (const char* name : {"CBF_ButtonSend", "CBF_ButtonGet", "CBF_ButtonGo", "CBF_ButtonStop"}) {
        // Registering nullptr removes the recorders, so later tests get no recording callback.
        RegisterCallback(name, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(BothVersions, ResourceFileTest, ::testing::Values(kV11, kV10),
                         [](const ::testing::TestParamInfo<RoleResourceVersion>& info) {
                             // A count of 64 names the case V11; any other count names it V10.
                             return info.param.teachRows == 64 ? std::string("V11")
                                                               : std::string("V10");
                         });

} // namespace
