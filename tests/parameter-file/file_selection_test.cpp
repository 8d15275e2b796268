// The file selection shared by the files the operator chooses: the start folder taken from
// the remembered path, what the dialog offers, and when the remembered path changes.

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "parameter-file/parameter_file_test_support.h"
#include "platform/testing/scripted_operator.h"
#include "settings/file_selection.h"

namespace {

using parameter_file_test::Canonical;
using parameter_file_test::RealDialogAnswerer;
using parameter_file_test::TempFolder;

// Tests the file selection dialog on both the scripted operator and the real one.
// StartDirectoryTest checks how FileSelectionStartDirectory turns a remembered path into the
// folder a dialog starts in. FileSelectionTest queues answers with QueueFileSelection and checks
// three things: what SelectFileToLoad and SelectFileToSave return, what they put in the out path,
// and when they overwrite the remembered path. Every request is checked to show one file-select
// popup built from kKind: the title "Parameter", the filter "*.ini" and the default name
// "Parameter.ini".
constexpr FileSelectionKind kKind{"Parameter.ini", "*.ini", "Parameter"};

// One row of the start folder table: a remembered path and the start folder expected from it.
struct StartCase {
    const char* remembered;
    const char* start;
};

// Printed as a test parameter by what it is, not by its bytes (which hold addresses), so
// that the listed test names stay the same from run to run.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << '"' << c.remembered << '"';
}

class StartDirectoryTest : public ::testing::TestWithParam<StartCase> {};

// The start folder is the remembered path cut after its last '/' or '\\', or after a bare drive
// prefix such as "C:". For example, "/home/op/sets/" keeps all of itself, "/home/op/sets" keeps
// "/home/op/", and a path with no separator gives "".
TEST_P(StartDirectoryTest, IsTheDriveAndFolderOfTheRememberedPath) {
    EXPECT_EQ(FileSelectionStartDirectory(GetParam().remembered), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StartDirectoryTest,
    ::testing::Values(StartCase{"C:\\data\\sets\\Parameter.ini", "C:\\data\\sets\\"},
                      StartCase{"/home/op/sets/Parameter.ini", "/home/op/sets/"},
                      // A folder alone: its last component counts as the file name.
                      StartCase{"/home/op/sets", "/home/op/"},
                      StartCase{"C:\\data\\sets", "C:\\data\\"},
                      StartCase{"/home/op/sets/", "/home/op/sets/"},
                      StartCase{"C:Parameter.ini", "C:"}, StartCase{"Parameter.ini", ""},
                      StartCase{"", ""}));

class FileSelectionTest : public ::testing::Test {
protected:
    // Both hooks install a scripted operator, so a test that switches to the real operator cannot
    // leave it in place for the tests that follow.
    void SetUp() override { UseScriptedOperator(); }
    void TearDown() override { UseScriptedOperator(); }

    // Checks that exactly one popup was recorded and that it is a file selection carrying kKind's
    // title, filter and default name. The ASSERT returns only from this helper, so the calling
    // test still runs its later checks.
    static void ExpectOneRequest() {
        ASSERT_EQ(ShownPopups().size(), 1u);
        const ShownPopup& shown = ShownPopups()[0];
        EXPECT_EQ(shown.kind, POPUP_FILE_SELECT);
        EXPECT_EQ(shown.title, "Parameter");
        EXPECT_EQ(shown.message, "*.ini"); // the filter
        EXPECT_EQ(shown.defaultName, "Parameter.ini");
    }
};

TEST_F(FileSelectionTest, LoadOfAnExistingFileReplacesTheRememberedPath) {
    std::string remembered = "/old/place/Parameter.ini";
    // The scripted operator answers the next file dialog with this path and result code.
    QueueFileSelection("/new/place/set1.ini", VAL_EXISTING_FILE_SELECTED);
    std::string path;
    EXPECT_TRUE(SelectFileToLoad(kKind, remembered, path));
    EXPECT_EQ(path, "/new/place/set1.ini");
    EXPECT_EQ(remembered, "/new/place/set1.ini");
    ExpectOneRequest();
}

// Load accepts only an existing file; a new-file answer is treated the same as a cancel.
TEST_F(FileSelectionTest, LoadRefusesANewFileAndACancel) {
    for (const int result : {VAL_NEW_FILE_SELECTED, VAL_NO_FILE_SELECTED}) {
        // Cleared on each pass so that ExpectOneRequest sees only this pass's popup.
        ClearShownPopups();
        std::string remembered = "/old/place/Parameter.ini";
        QueueFileSelection("/new/place/missing.ini", result);
        // Starts non-empty, so the check below shows that a refused load clears the out path
        // instead of leaving it as it was.
        std::string path = "stale";
        EXPECT_FALSE(SelectFileToLoad(kKind, remembered, path)) << result;
        EXPECT_EQ(path, "");
        EXPECT_EQ(remembered, "/old/place/Parameter.ini") << result;
        ExpectOneRequest();
    }
}

// Save accepts both the new-file and the existing-file answers, and each one replaces the
// remembered path.
TEST_F(FileSelectionTest, SaveTakesANewOrExistingFile) {
    for (const int result : {VAL_NEW_FILE_SELECTED, VAL_EXISTING_FILE_SELECTED}) {
        ClearShownPopups();
        std::string remembered = "/old/place/Parameter.ini";
        QueueFileSelection("/new/place/out.ini", result);
        std::string path;
        EXPECT_TRUE(SelectFileToSave(kKind, remembered, path)) << result;
        EXPECT_EQ(path, "/new/place/out.ini");
        EXPECT_EQ(remembered, "/new/place/out.ini");
        ExpectOneRequest();
    }
}

TEST_F(FileSelectionTest, CancelledSaveKeepsTheRememberedPath) {
    std::string remembered = "/old/place/Parameter.ini";
    std::string path;
    EXPECT_FALSE(SelectFileToSave(kKind, remembered, path)); // nothing queued: cancelled
    EXPECT_EQ(remembered, "/old/place/Parameter.ini");
    EXPECT_EQ(path, "");
    ExpectOneRequest();
}

// The notice shown after a cancelled selection, a separate message popup with fixed title and
// text.
TEST_F(FileSelectionTest, NoFileSelectedMessage) {
    ShowNoFileSelected();
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0].kind, POPUP_MESSAGE);
    EXPECT_EQ(ShownPopups()[0].title, "ATTENTION!");
    EXPECT_EQ(ShownPopups()[0].message, "No file was selected!");
}

// The scripted operator does not see the folder a dialog starts in; the real dialog, read
// through the test probes, does.
TEST_F(FileSelectionTest, RealDialogOpensInTheRememberedFolder) {
    // A fresh temporary folder, so the start folders expected below can be computed from its real
    // path.
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    // The "sets" subfolder must exist so that the real dialog can open in it for the first two
    // cases.
    std::filesystem::create_directory(folder.file("sets"));
    struct Case {
        std::string remembered;
        std::string expectedFolder;
        bool load;
        const char* acceptMode;
    };
    // The third case remembers a bare folder; its last component counts as a file name, so the
    // dialog starts in the parent. Expected folders are compared in canonical form.
    const Case cases[] = {
        {folder.file("sets/old.ini"), Canonical(folder.file("sets")), true, "open"},
        {folder.file("sets/old.ini"), Canonical(folder.file("sets")), false, "save"},
        {folder.file("sets"), Canonical(folder.path()), true, "open"},
    };
    // From here on, selections go to the real dialog; TearDown puts the scripted operator back.
    UseRealOperator();
    for (const Case& c : cases) {
        std::string remembered = c.remembered;
        std::string path;
        // Built fresh for each case, so that its dialog count and recorded dialog belong to this
        // selection only.
        RealDialogAnswerer answerer;
        const bool selected = c.load ? SelectFileToLoad(kKind, remembered, path)
                                     : SelectFileToSave(kKind, remembered, path);
        ASSERT_EQ(answerer.fileDialogs, 1);
        // The answerer leaves the dialog with no file chosen, so nothing is selected and the
        // remembered path stays as it was.
        EXPECT_FALSE(selected);
        EXPECT_EQ(remembered, c.remembered);
        const ModalDialogInfo& shown = answerer.fileDialog;
        EXPECT_EQ(shown.fileFolder, c.expectedFolder) << c.remembered;
        EXPECT_EQ(shown.title, "Parameter");
        ASSERT_FALSE(shown.fileFilters.empty());
        EXPECT_EQ(shown.fileFilters.front(), "*.ini");
        EXPECT_EQ(shown.fileNameField, "Parameter.ini");
        // A load opens the dialog in "open" mode and a save opens it in "save" mode.
        EXPECT_EQ(shown.fileAcceptMode, c.acceptMode);
        EXPECT_TRUE(shown.newFolderEnabled);
        EXPECT_TRUE(shown.HasStandardButton("Cancel"));
    }
}

} // namespace
