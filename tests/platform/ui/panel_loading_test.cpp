// Loading panels out of the resource file, child panels, panel attributes, pictures
// of panels and the file checks (unbound callbacks, object names).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace ui_test {
namespace {

namespace fs = std::filesystem;

// Scratch folder for one test, named after the gtest random seed and the current test's name so
// that tests do not reuse each other's files. It is removed when the object goes out of scope.
class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("talvex_ui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes a leftover folder of the same name from an earlier run before creating an empty
        // one.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    // Writes the content in binary mode so the bytes reach the file unchanged. The stream is a
    // temporary, so the file is closed before the path is returned.
    std::string File(const std::string& name, const std::string& content) const {
        const fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    // Only builds a path and creates no file, which the missing-file and picture-output cases rely
    // on.
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Reads at most n bytes and shrinks the string to the count actually read, so a short file gives
// fewer bytes and a missing file an empty string, never padding zeros.
std::string FirstBytes(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

TEST_F(UiTest, LoadPanelRejectsWhatIsNotAPanelOfTheFile) {
    TempDir dir;
    // Four malformed files, each expected to give UIE_BAD_FORMAT: plain text, a ui document
    // without any widget, XML that is not a ui document, and a document cut off inside the nested
    // widget MAINP.
    const std::string notXml = dir.File("not_xml.ui", "this is not a resource file\n");
    const std::string noRoot = dir.File(
        "no_root.ui", "<?xml version=\"1.0\"?>\n<ui version=\"4.0\"><class>X</class></ui>\n");
    const std::string otherXml = dir.File("other.xml", "<?xml version=\"1.0\"?><html/>\n");
    const std::string truncated = dir.File(
        "truncated.ui", "<?xml version=\"1.0\"?>\n<ui version=\"4.0\"><widget class=\"QWidget\" "
                        "name=\"R\"><widget class=\"QWidget\" name=\"MAINP\">");

    struct Case {
        std::string file;
        std::string panel;
        int expected;
    };
    // A missing file gives UIE_FILE_NOT_FOUND, while a valid file with an unknown name gives
    // UIE_PANEL_NOT_FOUND.
    const Case cases[] = {
        {dir.Path("missing.ui"), "MAINP", UIE_FILE_NOT_FOUND},
        {PanelFile(), "NO_SUCH_PANEL", UIE_PANEL_NOT_FOUND},
        {PanelFile(), "MAIN_START", UIE_PANEL_NOT_FOUND}, // a control, not a panel
        {notXml, "MAINP", UIE_BAD_FORMAT},
        {noRoot, "MAINP", UIE_BAD_FORMAT},
        {otherXml, "MAINP", UIE_BAD_FORMAT},
        {truncated, "MAINP", UIE_BAD_FORMAT},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT, so the trace adds the file and panel name to any failure.
        SCOPED_TRACE(c.file + " / " + c.panel);
        EXPECT_EQ(LoadPanel(0, c.file, c.panel), c.expected);
    }
    // The first argument is the parent handle. An unknown parent fails with UIE_BAD_PANEL even
    // though the file and the panel name are valid.
    EXPECT_EQ(LoadPanel(987654, PanelFile(), "DATAP"), UIE_BAD_PANEL);
}

// main_ is the fixture's loaded main panel, and the size, title and position checked here are the
// values given in the panel file.
TEST_F(UiTest, TopLevelPanelTakesSizeAndTitleFromTheFile) {
    int width = 0;
    int height = 0;
    std::string title;
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_WIDTH, width), 0);
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_HEIGHT, height), 0);
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_TITLE, title), 0);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 640);
    EXPECT_EQ(title, "Main panel");
    int left = 0;
    int top = 0;
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_LEFT, left), 0);
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_TOP, top), 0);
    EXPECT_EQ(left, 40);
    EXPECT_EQ(top, 30);
}

TEST_F(UiTest, ChildPanelIsPlacedInsideItsParentAndOwnsItsControls) {
    // Loading the same panel twice under main_ gives two distinct handles, each different from the
    // parent's.
    const int first = Load(main_, "DATAP");
    const int second = Load(main_, "DATAP");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(first, main_);

    int left = 0;
    int top = 0;
    int width = 0;
    int visible = 1;
    EXPECT_EQ(GetPanelAttribute(first, ATTR_PANEL_LEFT, left), 0);
    EXPECT_EQ(GetPanelAttribute(first, ATTR_PANEL_TOP, top), 0);
    EXPECT_EQ(GetPanelAttribute(first, ATTR_PANEL_WIDTH, width), 0);
    EXPECT_EQ(GetPanelAttribute(first, ATTR_PANEL_VISIBLE, visible), 0);
    // Left 30, top 40 and width 300 are the child's placement as given in the file.
    EXPECT_EQ(left, 30);
    EXPECT_EQ(top, 40);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(visible, 0) << "a child panel waits for DisplayPanel";
    EXPECT_EQ(DisplayPanel(first), 0);
    EXPECT_EQ(GetPanelAttribute(first, ATTR_PANEL_VISIBLE, visible), 0);
    EXPECT_EQ(visible, 1);

    // Two copies of one panel: each handle reaches its own controls.
    EXPECT_EQ(SetCtrlVal(first, DATA_VALUE, "first"), 0);
    EXPECT_EQ(SetCtrlVal(second, DATA_VALUE, "second"), 0);
    std::string a;
    std::string b;
    EXPECT_EQ(GetCtrlVal(first, DATA_VALUE, a), 0);
    EXPECT_EQ(GetCtrlVal(second, DATA_VALUE, b), 0);
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");
    // The parent's handle does not reach into its child panels.
    EXPECT_EQ(SetCtrlVal(main_, DATA_VALUE, "x"), UIE_BAD_CONTROL);

    // Operator input on the child reports the child's handle.
    EXPECT_EQ(OperatorClickCtrl(first, DATA_OK, CLICK_LEFT), 0);
    // A left click on the button reports EVENT_LEFT_CLICK and then EVENT_COMMIT, and only under
    // the first copy's handle.
    EXPECT_EQ(EventsOf(first, DATA_OK), (std::vector<int>{EVENT_LEFT_CLICK, EVENT_COMMIT}));
    EXPECT_TRUE(EventsOf(second, DATA_OK).empty());
    // A click on the child's background goes to the child panel's callback.
    Events().clear();
    EXPECT_EQ(OperatorClickPanel(first, CLICK_LEFT), 0);
    // Control id 0 stands for the panel itself. The event is recorded for the child, not for
    // main_.
    EXPECT_EQ(EventsOf(first, 0), (std::vector<int>{EVENT_LEFT_CLICK}));
    EXPECT_TRUE(EventsOf(main_, 0).empty());
}

TEST_F(UiTest, PanelAttributesRoundTrip) {
    struct Case {
        int attribute;
        int value;
    };
    // Each case sets a value and reads it back. Pairs such as dimmed 1 then 0 and visible 0 then 1
    // check both directions of a switch.
    const Case cases[] = {
        {ATTR_PANEL_WIDTH, 700},
        {ATTR_PANEL_HEIGHT, 500},
        {ATTR_PANEL_DIMMED, 1},
        {ATTR_PANEL_DIMMED, 0},
        {ATTR_PANEL_BACKCOLOR, 0x336699},
        {ATTR_PANEL_VISIBLE, 0},
        {ATTR_PANEL_VISIBLE, 1},
        {ATTR_PANEL_WINDOW_STATE, VAL_MAXIMIZE},
        {ATTR_PANEL_WINDOW_STATE, VAL_NO_ZOOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(SetPanelAttribute(main_, c.attribute, c.value), 0);
        int read = -1;
        EXPECT_EQ(GetPanelAttribute(main_, c.attribute, read), 0);
        EXPECT_EQ(read, c.value);
    }
    EXPECT_EQ(SetPanelAttribute(main_, ATTR_PANEL_TITLE, std::string("Renamed")), 0);
    std::string title;
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_TITLE, title), 0);
    EXPECT_EQ(title, "Renamed");
    int screen = 0;
    // The screen width can only be read, so it is checked just to be positive.
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_SCREEN_WIDTH, screen), 0);
    EXPECT_GT(screen, 0);
    // A number for the text attribute title is a type mismatch, 3 is not a window state value, and
    // a height of 0 is rejected as out of range.
    EXPECT_EQ(SetPanelAttribute(main_, ATTR_PANEL_TITLE, 3), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetPanelAttribute(main_, ATTR_PANEL_WINDOW_STATE, 3), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetPanelSize(main_, 0, 100), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetPanelAttribute(12345, ATTR_PANEL_WIDTH, 10), UIE_BAD_PANEL);
    // Program changes of size and place raise no events.
    EXPECT_EQ(SetPanelSize(main_, 450, 650), 0);
    EXPECT_EQ(SetPanelPos(main_, 20, 20), 0);
    // Lets queued work run first, so that any event raised late by the size or position change
    // would be in the list before it is checked.
    Settle();
    EXPECT_TRUE(Events().empty());
}

TEST_F(UiTest, SavePanelDisplayToFileWritesAPicture) {
    TempDir dir;
    const std::string png = dir.Path("panel.png");
    const std::string bmp = dir.Path("panel.bmp");
    // The two paths differ only in extension, which picks the format: the PNG file must start with
    // the 8-byte PNG signature and the BMP file with "BM".
    EXPECT_EQ(SavePanelDisplayToFile(main_, png), 0);
    EXPECT_EQ(FirstBytes(png, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(SavePanelDisplayToFile(main_, bmp), 0);
    EXPECT_EQ(FirstBytes(bmp, 2), "BM");
    // More than 100 bytes rules out a file holding little beyond a header.
    EXPECT_GT(fs::file_size(png), 100u);
    // A folder that does not exist makes the save fail; only a nonzero code is required, not a
    // particular one.
    EXPECT_NE(SavePanelDisplayToFile(main_, dir.Path("no/such/folder/p.png")), 0);
    EXPECT_EQ(SavePanelDisplayToFile(4242, png), UIE_BAD_PANEL);
}

TEST_F(UiTest, UnboundCallbackNamesListsOnlyNamesWithoutAFunction) {
    // Callback names used in the file without a function are listed, separated by spaces.
    // Registering a function removes a name from the list, and registering nullptr puts it back.
    EXPECT_EQ(UnboundCallbackNames(PanelFile()), "CB_NOT_REGISTERED");
    RegisterCallback("CB_NOT_REGISTERED", RecordEvent);
    EXPECT_EQ(UnboundCallbackNames(PanelFile()), "");
    RegisterCallback("CB_NOT_REGISTERED", nullptr);
    RegisterCallback("CB_DATAP", nullptr);
    EXPECT_EQ(UnboundCallbackNames(PanelFile()), "CB_DATAP CB_NOT_REGISTERED");
    // A missing file gives the same empty string as a file whose names are all bound.
    EXPECT_EQ(UnboundCallbackNames("/no/such/file.ui"), "");
}

TEST_F(UiTest, ResourceObjectNamesListsThePanelAndItsControls) {
    // The panel's own name comes first, followed by its controls.
    EXPECT_EQ(ResourceObjectNames(PanelFile(), "DATAP"), "DATAP DATA_VALUE DATA_OK");
    EXPECT_EQ(ResourceObjectNames(PanelFile(), "POPUPP"), "POPUPP POPUP_OK POPUP_CANCEL");
    const std::string main = ResourceObjectNames(PanelFile(), "MAINP");
    // rfind at position 0 checks that the list starts with "MAINP ".
    EXPECT_EQ(main.rfind("MAINP ", 0), 0u);
    // Controls nested inside MAINP, including those on its tab pages, must be in its list. A
    // leading space is required so that a name does not match at the end of a longer name.
    for (const char* name : {"MAIN_INNER", "TAB_B", "PAGE_C_SPIN", "MAIN_TABLE", "MAIN_GRAPH"}) {
        EXPECT_NE(main.find(std::string(" ") + name), std::string::npos) << name;
    }
    // DATA_VALUE belongs to the separate panel DATAP, so it must not appear in MAINP's list.
    EXPECT_EQ(main.find("DATA_VALUE"), std::string::npos);
    EXPECT_EQ(ResourceObjectNames(PanelFile(), "NOPE"), "");
    EXPECT_EQ(ResourceObjectNames("/no/such/file.ui", "MAINP"), "");
}

TEST_F(UiTest, ControlIdsAreRegisteredBothWays) {
    EXPECT_EQ(ControlIdFromName("MAIN_TABLE"), MAIN_TABLE);
    EXPECT_EQ(ControlNameFromId(MAIN_TABLE), "MAIN_TABLE");
    // An unknown name maps to 0 and an unknown id to the empty string.
    EXPECT_EQ(ControlIdFromName("NO_SUCH"), 0);
    EXPECT_EQ(ControlNameFromId(424242), "");
    // Stops the test early if MAIN_STATUS cannot be reached under its first id, so the checks that
    // follow point only at the re-registration.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_STATUS, "looked up under its first id"), 0);
    // Registering a name under a new id replaces the old pairing on both sides.
    const ControlName moved{5000, "MAIN_STATUS"};
    // After re-registering, the name maps to 5000 and the old id maps to nothing. The loaded
    // control then answers to 5000 only, both for program calls and for operator clicks.
    RegisterControlNames(&moved, 1);
    EXPECT_EQ(ControlIdFromName("MAIN_STATUS"), 5000);
    EXPECT_EQ(ControlNameFromId(MAIN_STATUS), "");
    EXPECT_EQ(SetCtrlVal(main_, 5000, "via new id"), 0);
    EXPECT_EQ(SetCtrlVal(main_, MAIN_STATUS, "old id"), UIE_BAD_CONTROL);
    EXPECT_EQ(OperatorClickCtrl(main_, 5000, CLICK_LEFT), 0);
    EXPECT_EQ(EventsOf(main_, 5000), (std::vector<int>{EVENT_LEFT_CLICK}));
    EXPECT_TRUE(EventsOf(main_, MAIN_STATUS).empty());
    // Puts back the standard pairing, after which 5000 has no name and MAIN_STATUS has its usual
    // id again.
    RegisterTestControls();
    EXPECT_EQ(ControlNameFromId(5000), "");
    EXPECT_EQ(ControlIdFromName("MAIN_STATUS"), MAIN_STATUS);
}

} // namespace
} // namespace ui_test
