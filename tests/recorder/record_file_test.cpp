// The record file chosen through the dialog (new, existing with yes or no, cancelled), the
// header it gets, and rows recorded by hand.

#include "recorder_test_support.h"

namespace {

// The column-heading line, tab separated and ending in CR LF; every header ends with it.
const std::string kHeads =
    "DATE\tTIME\tRED\tGREEN\tBLUE\tX s\tY i\tINT M\tdelta C\tCOLOR\tGROUP\tTRIGGER\tTEMP\r\n";

class RecordFileTest : public RecorderTest {
protected:
    // An ASSERT here only returns from this helper, so the test goes on after a failure; the
    // helper ends back on the recorder page.
    static void SetSensorId(const std::string& id) {
        ASSERT_EQ(OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_CONNECTION), 0);
        ASSERT_EQ(OperatorType(Page(), CONN_STRING_ID, id), 0);
        ASSERT_EQ(Connection().sensorId, id);
        ToRecorderPage();
    }
    static void PressSelectFile() { ASSERT_TRUE(Press(REC_BUTTON_SEL_REC_FILE)); }
    // Reads the path the recorder page shows, which can differ from FilePaths().recorderFile if
    // the two get out of step.
    static std::string ShownPath() {
        std::string path;
        GetCtrlVal(RecPage(), REC_STRING_REC_FILE, path);
        return path;
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        ASSERT_EQ(WriteFileReplacing(path, text), 0);
    }
    // One frame recorded by hand with this record.
    static void RecordFrame(const std::vector<uint16_t>& words) {
        // Overwrites only the first words.size() words of the record; later words keep their
        // earlier values.
        std::copy(words.begin(), words.end(), Measurement().record);
        ASSERT_TRUE(Press(REC_BUTTON_MANUAL_RECORD));
    }
};

TEST_F(RecordFileTest, NewFileGetsTheHeaderAndManualRowsFollowByteForByte) {
    SetSensorId("");
    ChooseMode(RECORD_MANUAL);
    const std::string path = folder_.file("new.dat");
    QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
    PressSelectFile();
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0].title, "FILENAME!");
    EXPECT_EQ(ShownPopups()[0].defaultName, "RecordFile.dat");
    EXPECT_EQ(ShownPopups()[0].message, "*.dat");
    EXPECT_EQ(FilePaths().recorderFile, path);
    EXPECT_EQ(ShownPath(), path);

    const std::string date = DateStr();
    RecordFrame({1800, 900, 300, 2460, 1230, 1000, 0xFFFF, 255, 255, 1, 31});
    RecordFrame({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 25});
    const std::string text = FileText(path);
    // An empty sensor id gives no PANEL ID line: a lone line feed, the title line, a blank line,
    // then the headings.
    const std::string header = "\nRECORD RESULTS OF: TALVEX-Vedir V1.1\r\n\r\n" + kHeads;
    ASSERT_EQ(text.substr(0, header.size()), header) << "no PANEL ID line for an empty ID";
    const auto rows = Rows(path);
    ASSERT_EQ(rows.size(), 2u);
    // The time of the PC clock is in each row; the rest is fixed.
    EXPECT_EQ(rows[0].substr(0, 11), date + "\t");
    // Word 6 (delta C) is 0xFFFF and is written signed as -1.
    EXPECT_EQ(rows[0].substr(19), "\t1800\t900\t300\t2460\t1230\t1000\t-1\t255\t255\t1\t31");
    EXPECT_EQ(rows[1].substr(19), "\t1\t2\t3\t4\t5\t6\t7\t8\t9\t0\t25");
    // Rows() strips the CR LF of each row, hence 4 bytes for the two rows.
    EXPECT_EQ(text.size(), header.size() + rows[0].size() + rows[1].size() + 4);
    EXPECT_EQ(RecNumber(REC_NUM_RECORDED), 2);
    EXPECT_EQ(Messages().size(), 0u);
}

// Yes to the question replaces the old text with a fresh header only; the id is non-empty, so the
// PANEL ID line appears.
TEST_F(RecordFileTest, ExistingFileStartsAfreshOnYesWithThePanelId) {
    SetSensorId("LINE 4");
    const std::string path = folder_.file("old.dat");
    WriteFile(path, "rows of last week\r\n");
    QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);
    QueueConfirm(true);
    PressSelectFile();
    EXPECT_EQ(FileText(path),
              "\nRECORD RESULTS OF: TALVEX-Vedir V1.1\r\nPANEL ID: LINE 4\r\n\r\n" + kHeads);
    EXPECT_EQ(FilePaths().recorderFile, path);
    // The file dialog, the existing-file question at index 1, then the message popup.
    ASSERT_EQ(ShownPopups().size(), 3u);
    EXPECT_EQ(ShownPopups()[1].message,
              "File already exist! \nDo you want to select existing file?");
    EXPECT_EQ(Messages(), (std::vector<std::string>{kOtherProgramsMessage}));
}

TEST_F(RecordFileTest, NoToAnExistingFileOrACancelKeepsThePreviousFile) {
    const std::string previous = RecordPath();
    const std::string other = folder_.file("other.dat");
    WriteFile(other, "keep me\r\n");

    // No to the existing file leaves both its text and the earlier selection untouched.
    QueueFileSelection(other, VAL_EXISTING_FILE_SELECTED);
    QueueConfirm(false);
    PressSelectFile();
    EXPECT_EQ(FileText(other), "keep me\r\n");
    EXPECT_EQ(FilePaths().recorderFile, previous);
    EXPECT_EQ(ShownPath(), previous);

    ClearShownPopups();
    // A cancelled dialog keeps the previous file but shows a warning.
    QueueFileSelection("", VAL_NO_FILE_SELECTED);
    PressSelectFile();
    EXPECT_EQ(FilePaths().recorderFile, previous);
    EXPECT_EQ(LastMessage(), "ATTENTION!|No filename was selected! \nRecording will not be done! ");

    // Rows go to the previous file, which was never selected here: no header.
    ChooseMode(RECORD_MANUAL);
    RecordFrame({10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 22});
    const auto rows = Rows(previous);
    ASSERT_EQ(rows.size(), 1u);
    // The whole file is the one row plus CR LF, so selecting the file is what writes a header, not
    // the first row.
    EXPECT_EQ(FileText(previous), rows[0] + "\r\n");
}

// The panel settings file keeps 259 characters of the path: a longer one is refused at once
// with the reason, for a new file and for an existing one alike, and nothing is written.
TEST_F(RecordFileTest, PathLongerThanTheSettingsKeepIsRefusedAtSelection) {
    const std::string previous = RecordPath();
    std::string longPath = folder_.file("");
    // folder_.file("") gives the folder with its trailing separator; 'r' fills up to 296
    // characters and ".dat" makes 300.
    longPath += std::string(300 - longPath.size() - 4, 'r') + ".dat";
    ASSERT_EQ(longPath.size(), 300u);
    for (const int kind : {VAL_NEW_FILE_SELECTED, VAL_EXISTING_FILE_SELECTED}) {
        SCOPED_TRACE(kind);
        ClearShownPopups();
        QueueFileSelection(longPath, kind);
        PressSelectFile();
        EXPECT_EQ(FilePaths().recorderFile, previous);
        EXPECT_EQ(ShownPath(), previous);
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{
                      "ATTENTION!|The path of the selected file has 300 characters; at most 259 "
                      "can be kept. \nPlease choose a shorter path. \nThe previous record file "
                      "stays selected."}));
        EXPECT_EQ(ShownPopups().size(), 2u) << "the file dialog and the message, no question";
    }
    // A path of exactly 259 characters is taken whole.
    std::string longest = folder_.file("");
    // 259 is the longest path kept, so this boundary case must be accepted without any message.
    longest += std::string(259 - longest.size() - 4, 'k') + ".dat";
    ASSERT_EQ(longest.size(), 259u);
    ClearShownPopups();
    QueueFileSelection(longest, VAL_NEW_FILE_SELECTED);
    PressSelectFile();
    EXPECT_EQ(FilePaths().recorderFile, longest);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RecordFileTest, ManualRowThatCannotBeWrittenIsReportedAndNotCounted) {
    ChooseMode(RECORD_MANUAL);
    // The folder does not exist, so the write fails.
    UseRecordFile(folder_.file("no-such-folder/RecordFile.dat"));
    RecordFrame({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // A failed row is not counted.
    EXPECT_EQ(RecNumber(REC_NUM_RECORDED), 0);
    const std::string shown = LastMessage();
    EXPECT_NE(shown.find("1 OF 1 ROWS"), std::string::npos) << shown;
    EXPECT_NE(shown.find("no-such-folder/RecordFile.dat"), std::string::npos) << shown;
    // The button takes presses again.
    EXPECT_EQ(RecAttribute(REC_BUTTON_MANUAL_RECORD, ATTR_DIMMED), 0);
}

} // namespace
