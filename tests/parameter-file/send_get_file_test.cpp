// SEND and GET with the memory target FILE, as the operator works them: the file option,
// an edit on the parameter page, SEND to a file, another edit, GET from that file.

#include <string>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "parameter-file/parameter_file_test_support.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "settings/file_paths.h"

namespace {

using parameter_file_test::ReadBytes;
using parameter_file_test::TempFolder;

// Each test starts from the version 1.1 panels with the main panel shown, the scripted operator in
// use and no remembered file paths. TearDown resets the panels, the shared blocks and the paths,
// so no test sees state left by another.
class SendGetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadProgramPanels(kVersion11, 0, nullptr));
        ASSERT_TRUE(folder.ok());
        DisplayPanel(Panels().main);
        UseScriptedOperator();
        FilePaths() = RememberedPaths{};
    }
    void TearDown() override {
        DiscardProgramPanels();
        Blocks() = ParameterBlocks{};
        FilePaths() = RememberedPaths{};
        UseScriptedOperator();
    }

    static int ParameterPage() { return Panels().pages[PAGE_PARAMETER]; }
    static int Power() {
        int value = -1;
        EXPECT_GE(GetCtrlVal(ParameterPage(), PARA_NUM_POWER, value), 0);
        return value;
    }

    TempFolder folder;
};

// The FILE radio button makes SEND and GET work on a file. The queued selection answers SEND's
// file dialog with a new file. One pop-up shows that dialog was the only one.
TEST_F(SendGetFileTest, SendWritesTheEditAndGetBringsItBack) {
    const int main = Panels().main;
    ASSERT_GE(OperatorClickCtrl(main, MAINP_RADIO_FILE, CLICK_LEFT), 0);
    ASSERT_GE(OperatorType(ParameterPage(), PARA_NUM_POWER, "654"), 0);
    ASSERT_EQ(Power(), 654);

    const std::string path = folder.file("Parameter.ini");
    QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
    ASSERT_GE(OperatorClickCtrl(main, MAINP_BUTTON_SEND, CLICK_LEFT), 0);
    ASSERT_EQ(ShownPopups().size(), 1u);
    // The PARAMETER section follows a CR LF, and POWER is its first item with the typed 654.
    EXPECT_NE(ReadBytes(path).find("\r\n[PARAMETER]\r\nPOWER = 654\r\n"), std::string::npos);

    ASSERT_GE(OperatorType(ParameterPage(), PARA_NUM_POWER, "321"), 0);
    ASSERT_EQ(Power(), 321);
    // GET is answered with the same file, now as an existing file. Its value 654 must replace the
    // later 321 both on the page and in Blocks(), and the path is remembered.
    QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);
    ASSERT_GE(OperatorClickCtrl(main, MAINP_BUTTON_GET, CLICK_LEFT), 0);
    EXPECT_EQ(ShownPopups().size(), 2u); // the two file choices, nothing else
    EXPECT_EQ(Power(), 654);
    EXPECT_EQ(Blocks().parameters[PW_POWER], 654);
    EXPECT_EQ(FilePaths().parameterFile, path);
}

} // namespace
