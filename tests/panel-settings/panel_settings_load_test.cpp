// Reading the panel settings file at start-up: which items are taken, which fall back, and
// which files are ignored, seen on the program's panels.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/link_state.h"
#include "panel-settings/panel_settings_fixture.h"
#include "settings/file_paths.h"
#include "settings/row_colours.h"

namespace {

// Each field starts at -1 so that a placement attribute the platform did not fill stands out, and
// the defaulted == lets one EXPECT_EQ compare all four numbers of two placements.
struct Geometry {
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
    bool operator==(const Geometry&) const = default;
};

// Reads the main panel's left, top, width and height one attribute at a time; the test calls it
// once before and once after the load steps, so a case can check whether the file moved the
// window.
Geometry MainGeometry() {
    Geometry g;
    const int main = Panels().main;
    GetPanelAttribute(main, ATTR_PANEL_LEFT, g.left);
    GetPanelAttribute(main, ATTR_PANEL_TOP, g.top);
    GetPanelAttribute(main, ATTR_PANEL_WIDTH, g.width);
    GetPanelAttribute(main, ATTR_PANEL_HEIGHT, g.height);
    return g;
}

// What the program shows and keeps after both load steps.
struct Seen {
    // Filled from GetProjectDir and PathSeparator before loading, so the checks can build expected
    // paths such as dir + sep + "RecordFile.dat" on any platform.
    std::string dir; // the program's folder
    std::string sep;
    // Taken before LoadPanelSettings runs, so it holds the placement the panel layout gave; after
    // is taken once both load steps are done.
    Geometry before; // the layout's placement
    Geometry after;
    int windowState = -1;
    RememberedPaths paths;
    std::string recordPathShown;
    std::vector<std::string> history;
    std::string sensorId;
    // The four entries are filled in this order by the test body, and the sensor id check expects
    // the same text in each.
    std::string idFields[4]; // connection page, recorder page, big colour, big group
    int interfaceType = -1;
    int comPort = -1;
    int baudIndex = -1;
    std::string server;
    std::string portText;
    int rowZeroColour = -1;
    // The start values -1 and 99 are never among the values the checks expect, so a field the test
    // failed to fill makes its check fail instead of passing by chance.
    size_t popups = 99;
};

// A header whose file type matches exactly, so the sections after it are read; the cases add only
// the sections they look at.
const std::string kHead = "[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\n"
                          "SCOPE VERSION: = \"TALVEX-Vedir V1.1\"\r\n";

// Control bytes, a zero byte, bytes that are no text, broken section and item lines.
const char kGarbage[] = "\x01\x02[[[ = =\0\xff\xfe\r\n=x\n[GENERAL INFO\nFILE TYPE: =\n";

// When fileExists is false, no file is written and text is unused; check gets everything the
// program showed after both load steps.
struct LoadCase {
    const char* name;
    bool fileExists;
    std::string text;
    void (*check)(const Seen&);
};

// Lets gtest print a case by its name instead of dumping the struct's bytes, which include raw
// garbage text.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// The values seen when nothing is taken from the file: geometry unchanged, four paths in the
// program folder, empty history, COM port 1, baud index 4, port text "10001", and teach row 0 in
// the first default colour 0xFF0000.
void ExpectStartValues(const Seen& s) {
    EXPECT_EQ(s.after, s.before);
    EXPECT_EQ(s.paths.parameterFile, s.dir + s.sep + "Parameter.ini");
    EXPECT_EQ(s.paths.recorderFile, s.dir + s.sep + "RecordFile.dat");
    EXPECT_EQ(s.paths.hardwareInfoFile, s.dir + s.sep + "HardwareInitialFile.ini");
    EXPECT_EQ(s.paths.tableAttributesFile, s.dir + s.sep + "TableAttributes.ini");
    EXPECT_EQ(s.recordPathShown, s.dir + s.sep + "RecordFile.dat");
    EXPECT_TRUE(s.history.empty());
    EXPECT_EQ(s.sensorId, "");
    EXPECT_EQ(s.interfaceType, 0);
    EXPECT_EQ(s.comPort, 1);
    EXPECT_EQ(s.baudIndex, 4);
    EXPECT_EQ(s.server, "");
    EXPECT_EQ(s.portText, "10001");
    EXPECT_EQ(s.rowZeroColour, 0xFF0000);
    EXPECT_EQ(s.popups, 0u);
}

// Builds an [IP ADDRESSES] section whose LIST ITEMS count and present entries can disagree;
// ServerList(5, {1, 3, 5, 6}) gives LIST ITEMS = 5 with entries 1, 3, 5 and 6, so entry 6 lies
// beyond the count.
std::string ServerList(int listed, const std::vector<int>& present) {
    std::string text = "[IP ADDRESSES]\r\nLIST ITEMS = " + std::to_string(listed) + "\r\n";
    for (int n : present) {
        text += "IP ADDR " + std::to_string(n) + " = \"host-" + std::to_string(n) + "\"\r\n";
    }
    return text;
}

// The garbage case takes sizeof kGarbage - 1 bytes, so the zero byte inside the text is written
// but the literal's closing zero is not.
const LoadCase kCases[] = {
    {"NoFile", false, "", ExpectStartValues},
    {"GarbageFileIsIgnoredSilently", true, std::string(kGarbage, sizeof kGarbage - 1),
     ExpectStartValues},
    // The file type is compared exactly, so nothing of this file is taken.
    {"LowerCaseFileTypeIsIgnoredEntirely", true,
     "[GENERAL INFO]\r\nFILE TYPE: = \"panel settings\"\r\nPANEL ID: = \"X\"\r\n"
     "[PANEL POSITION]\r\nMAINPANEL FULLSCREEN = 0\r\nMAINPANEL LEFT = 123\r\n"
     "[DIRECTORIES]\r\nRECORDER FILE = \"/tmp/r.dat\"\r\n" +
         ServerList(1, {1}) +
         "[COMMUNICATION SETTINGS]\r\nCOMPROTOCOL = 1\r\nPORT NUMBER = \"7\"\r\n"
         "[TABLE ATTR OF TEACH VECTOR 0]\r\nRow color = 255\r\n",
     ExpectStartValues},
    {"MaximisedStateIgnoresTheGeometry", true,
     kHead + "[PANEL POSITION]\r\nMAINPANEL FULLSCREEN = 2\r\nMAINPANEL LEFT = 300\r\n"
             "MAINPANEL TOP = 200\r\nMAINPANEL WIDTH = 900\r\nMAINPANEL HEIGHT = 700\r\n",
     [](const Seen& s) { EXPECT_EQ(s.windowState, VAL_MAXIMIZE); }},
    {"NormalStatePlacesTheWindowWithDefaultsForMissingItems", true,
     kHead + "[PANEL POSITION]\r\nMAINPANEL FULLSCREEN = 0\r\nMAINPANEL LEFT = 31\r\n"
             "MAINPANEL TOP = 47\r\nMAINPANEL HEIGHT = 600\r\nMAINPANEL WIDTH = wide\r\n",
     [](const Seen& s) {
         // Left, top and height are taken, but "wide" is no integer, so the width falls back to
         // 790.
         EXPECT_EQ(s.after, (Geometry{31, 47, 790, 600}));
         EXPECT_EQ(s.windowState, VAL_NO_ZOOM);
     }},
    {"NoStateKeepsTheLayoutPlacementEvenWithGeometryItems", true,
     kHead + "[PANEL POSITION]\r\nMAINPANEL LEFT = 300\r\nMAINPANEL TOP = 200\r\n"
             "MAINPANEL WIDTH = 900\r\nMAINPANEL HEIGHT = 700\r\n",
     [](const Seen& s) {
         // Without a MAINPANEL FULLSCREEN item, the geometry items are not applied at all.
         EXPECT_EQ(s.after, s.before);
         EXPECT_EQ(s.windowState, VAL_NO_ZOOM);
     }},
    {"ListItemsAreLimitedToTen", true,
     kHead + ServerList(15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
     [](const Seen& s) {
         // LIST ITEMS = 15 with twelve entries present still yields only host-1 to host-10.
         std::vector<std::string> expected;
         for (int n = 1; n <= 10; ++n) {
             expected.push_back("host-" + std::to_string(n));
         }
         EXPECT_EQ(s.history, expected);
     }},
    {"MissingEntriesAreSkippedWithoutGaps", true, kHead + ServerList(5, {1, 3, 5, 6}),
     [](const Seen& s) {
         // Entries 2 and 4 are missing and are skipped without leaving empty items; entry 6 lies
         // beyond LIST ITEMS = 5 and is not taken.
         EXPECT_EQ(s.history, (std::vector<std::string>{"host-1", "host-3", "host-5"}));
     }},
    {"MissingPathsFallBack", true, kHead + "[DIRECTORIES]\r\nOTHER FILE = \"/o.ini\"\r\n",
     [](const Seen& s) {
         // Only the recorder file falls back to a file name in the program folder; the other three
         // paths fall back to the folder itself.
         EXPECT_EQ(s.paths.parameterFile, s.dir);
         EXPECT_EQ(s.paths.hardwareInfoFile, s.dir);
         EXPECT_EQ(s.paths.tableAttributesFile, s.dir);
         EXPECT_EQ(s.paths.recorderFile, s.dir + s.sep + "RecordFile.dat");
         EXPECT_EQ(s.recordPathShown, s.dir + s.sep + "RecordFile.dat");
     }},
    {"PathsAreReadAndTheRecordPathIsShown", true,
     kHead + "[DIRECTORIES]\r\nPARAMETER FILE Line0001 = \"" + std::string(80, 'p') +
         "\"\r\nPARAMETER FILE Line0002 = \"q.ini\"\r\nRECORDER FILE = \"C:\\\\r\\\\x.dat\"\r\n"
         "HARDWARE INI FILE = \"/h/hw.ini\"\r\nTABLE ATTRIBUTES FILE = \"/t/ta.ini\"\r\n",
     [](const Seen& s) {
         // The parameter path is joined from its Line0001 and Line0002 items in order, and the
         // doubled backslashes of the recorder item come back as single ones.
         EXPECT_EQ(s.paths.parameterFile, std::string(80, 'p') + "q.ini");
         EXPECT_EQ(s.paths.recorderFile, "C:\\r\\x.dat");
         EXPECT_EQ(s.recordPathShown, "C:\\r\\x.dat");
         EXPECT_EQ(s.paths.hardwareInfoFile, "/h/hw.ini");
         EXPECT_EQ(s.paths.tableAttributesFile, "/t/ta.ini");
     }},
    {"SensorIdIsShownInItsFourFieldsAndCutTo99", true,
     kHead + "PANEL ID: = \"" + std::string(120, 'L') + "\"\r\n",
     [](const Seen& s) {
         // The 120-character id is cut to 99 characters both in the kept value and in every field
         // that shows it.
         EXPECT_EQ(s.sensorId, std::string(99, 'L'));
         for (const std::string& field : s.idFields) {
             EXPECT_EQ(field, std::string(99, 'L'));
         }
     }},
    // The version is written but never compared: no question, everything is read.
    {"Version10FileIsReadWithoutAQuestion", true,
     "[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\n"
     "SCOPE VERSION: = \"TALVEX-Vedir V1.0\"\r\nPANEL ID: = \"old line\"\r\n"
     "[COMMUNICATION SETTINGS]\r\nCOMPROTOCOL = 1\r\nIP ADRESS = \"old-host\"\r\n"
     "PORT NUMBER = \"10003\"\r\n"
     "[TABLE ATTR OF TEACH VECTOR 0]\r\nRow color = 4660\r\nRow specification = \"a\"\r\n",
     [](const Seen& s) {
         // Besides not asking, the V1.0 file's IP ADRESS item becomes the server, and its decimal
         // row colour 4660 is painted into teach row 0.
         EXPECT_EQ(s.popups, 0u);
         EXPECT_EQ(s.sensorId, "old line");
         EXPECT_EQ(s.interfaceType, 1);
         EXPECT_EQ(s.server, "old-host");
         EXPECT_EQ(s.portText, "10003");
         EXPECT_EQ(s.rowZeroColour, 4660);
     }},
    {"NonIntegerComPortKeepsItsStartValue", true,
     kHead + "[COMMUNICATION SETTINGS]\r\nCOMPROTOCOL = 1\r\nCOMPORT = 3x\r\nBAUDRATE = 1\r\n"
             "IP ADRESS = \"10.1.1.9\"\r\nPORT NUMBER = \"10010\"\r\n",
     [](const Seen& s) {
         // "3x" is no integer, so the COM port keeps 1, while the other items of the same section
         // are still taken.
         EXPECT_EQ(s.interfaceType, 1);
         EXPECT_EQ(s.comPort, 1);
         EXPECT_EQ(s.baudIndex, 1);
         EXPECT_EQ(s.server, "10.1.1.9");
         EXPECT_EQ(s.portText, "10010");
     }},
    {"MissingPortNumberGives10001", true,
     kHead + "[COMMUNICATION SETTINGS]\r\nCOMPROTOCOL = 1\r\nCOMPORT = 5\r\n"
             "IP ADRESS = \"sensor-x\"\r\n",
     [](const Seen& s) {
         // With no PORT NUMBER item, the port text is "10001" even though the other items were
         // read.
         EXPECT_EQ(s.comPort, 5);
         EXPECT_EQ(s.server, "sensor-x");
         EXPECT_EQ(s.portText, "10001");
     }},
};

// Joins the fixture's fresh folder and panels with one LoadCase per instance.
class PanelSettingsLoad : public SettingsPanelsTest,
                          public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PanelSettingsLoad, TakesWhatTheFileHolds) {
    const LoadCase& c = GetParam();
    // The fixture makes a new folder for each test, so not writing leaves no settings file at all.
    if (c.fileExists) {
        WriteSettings(c.text);
    }
    const PanelHandles& p = Panels();
    Seen s;
    s.dir = GetProjectDir();
    s.sep = PathSeparator();
    s.before = MainGeometry();

    // Both steps run in this order before anything is read, so each check sees the combined result
    // of the panel step and the communication step.
    LoadPanelSettings();
    LoadCommunicationSettings();

    s.after = MainGeometry();
    GetPanelAttribute(p.main, ATTR_PANEL_WINDOW_STATE, s.windowState);
    s.paths = FilePaths();
    s.recordPathShown = Text(p.pages[PAGE_RECORDER], REC_STRING_REC_FILE);
    s.history = ServerHistory();
    s.sensorId = Connection().sensorId;
    s.idFields[0] = Text(ConnPage(), CONN_STRING_ID);
    s.idFields[1] = Text(p.pages[PAGE_RECORDER], REC_STRING_ID);
    s.idFields[2] = Text(p.colourBig, COLBIGP_TEXT_ID);
    s.idFields[3] = Text(p.groupBig, GRPBIGP_TEXT_ID);
    s.interfaceType = Value(ConnPage(), CONN_RING_INTERFACE);
    s.comPort = Value(ConnPage(), CONN_NUM_COM_PORT);
    s.baudIndex = Value(ConnPage(), CONN_RING_BAUDRATE);
    s.server = Text(ConnPage(), CONN_COMBO_SERVER);
    s.portText = Text(ConnPage(), CONN_STRING_PORT_NUMBER);
    // Teach row 0 sits in table row 1, and column 6 holds the row's colour cell.
    s.rowZeroColour = CellColour(PAGE_TEACH, TEACH_TABLE, 6, 1);
    s.popups = ShownPopups().size();
    c.check(s);
}

// The case name becomes the test name, so a failing case is named in the output.
INSTANTIATE_TEST_SUITE_P(Cases, PanelSettingsLoad, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
