// Saving and loading the parameter file against the program's own panels: the exact bytes
// written, the checks and lists on loading, cancelled and failed selections and writes.

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "panels/version_profile.h"
#include "parameter-file/parameter_file_test_support.h"
#include "params/block_panels.h"
#include "params/parameter_block.h"
#include "params/parameter_file.h"
#include "params/params_hooks.h"
#include "platform/testing/scripted_operator.h"
#include "settings/file_paths.h"
#include "support/file_size_limit.h"
#include "support/version_profile_print.h"

namespace {

using parameter_file_test::ReadBytes;
using parameter_file_test::TempFolder;
using parameter_file_test::WriteBytes;

// Tests saving and loading the parameter file through the program's real panels, once for each
// version profile. Each test writes known values onto the panels and, where needed, queues the
// operator's answers (file choice and yes/no questions). It then runs SaveParameterFile or
// LoadParameterFile and compares four things: the bytes on disk, the sequence of popups, the
// blocks in memory and what PanelValues reads back from the panels. The fixture resets the blocks,
// the remembered paths and the scripted operator around every test, because all of them are shared
// global state.
const std::string kDataDir = std::string(TALVEX_TEST_DATA_DIR) + "/parameter-file/data/";

// These texts and the list heads below are compared whole against the shown popups, so their
// wording, spacing and line breaks must stay exactly as the program shows them.
constexpr const char* kFileTypeQuestion =
    "Selected file is not a parameter file! \nDo you want to proceed anyway?";
constexpr const char* kVersionQuestion =
    "Selected file and scope version do not match! \nDo you want to proceed anyway?";
constexpr const char* kParameterListHead =
    "Following parameter could not be read \nand where set to default value:\n\n";
constexpr const char* kTeachListHead =
    "Following teach vectors could not be read \nand where set to default value:\n\n";

// The set in data/saved_v11.ini and data/saved_v10.ini: every value the panels accept and
// none equal to a load default.
constexpr uint16_t kKnownParameters[kParameterWordCount] = {
    777, 1, 12345, 5, 4321, 2222, 29, 2, 4, 0, 3, 1234, 3456, 1, 3, 7, 199};

// Every teach cell gets its own value, 1000 + 8*row + cell; for example row 2, cell 3 is 1019. The
// spare word, 60000 + row, differs from OtherBlocks' 40000 + row, which shows whether a save or a
// load ever touches it.
ParameterBlocks KnownBlocks() {
    ParameterBlocks b;
    for (int w = 0; w < kParameterWordCount; ++w) {
        b.parameters[w] = kKnownParameters[w];
    }
    for (int r = 0; r < kMaxTeachRows; ++r) {
        for (int c = 0; c < kTeachCellCount; ++c) {
            TeachWord(b, r, c) = static_cast<uint16_t>(1000 + 8 * r + c);
        }
        TeachWord(b, r, TRW_GROUP) = static_cast<uint16_t>(100 + r);
        TeachWord(b, r, TRW_HOLD) = static_cast<uint16_t>(5000 + r);
        TeachWord(b, r, TRW_SPARE) = static_cast<uint16_t>(60000 + r);
    }
    return b;
}

// Another set the panels accept, different from the known one in every stored word.
ParameterBlocks OtherBlocks() {
    // Ten of the words (and the group word, row % 7, stays below 7) keep the values small; the
    // teach cells run from 2000 and the spare words from 40000 + row.
    constexpr uint16_t parameters[kParameterWordCount] = {888, 0, 3,   2,   55, 10, 3, 1, 1,
                                                          0,   1, 100, 200, 0,  1,  2, 9};
    ParameterBlocks b;
    for (int w = 0; w < kParameterWordCount; ++w) {
        b.parameters[w] = parameters[w];
    }
    for (int r = 0; r < kMaxTeachRows; ++r) {
        for (int c = 0; c < kTeachCellCount; ++c) {
            TeachWord(b, r, c) = static_cast<uint16_t>(2000 + 8 * r + c);
        }
        TeachWord(b, r, TRW_GROUP) = static_cast<uint16_t>(r % 7);
        TeachWord(b, r, TRW_HOLD) = static_cast<uint16_t>(300 + r);
        TeachWord(b, r, TRW_SPARE) = static_cast<uint16_t>(40000 + r);
    }
    return b;
}

// A popup reduced to the fields these tests compare; the defaulted == compares them field by
// field.
struct Popup {
    int kind;
    std::string title;
    std::string message;
    bool operator==(const Popup&) const = default;
};

// Lets gtest print both vectors in full when a popup sequence does not match.
std::ostream& operator<<(std::ostream& out, const Popup& p) {
    return out << "{" << p.kind << ", " << p.title << ", " << p.message << "}";
}

// The recorded popups, in the order they were shown.
std::vector<Popup> Shown() {
    std::vector<Popup> popups;
    for (const ShownPopup& p : ShownPopups()) {
        popups.push_back({p.kind, p.title, p.message});
    }
    return popups;
}

// Expected popups. The confirm questions use "ATTENTION!", while the lists of unread values built
// in the tests use "Attention!".
const Popup kFileChoice{POPUP_FILE_SELECT, "Parameter", "*.ini"};
const Popup kNoFile{POPUP_MESSAGE, "ATTENTION!", "No file was selected!"};
const Popup kNothingRead{POPUP_MESSAGE, "ATTENTION!", "No parameter where read!"};
const Popup kFileTypeAsked{POPUP_CONFIRM, "ATTENTION!", kFileTypeQuestion};
const Popup kVersionAsked{POPUP_CONFIRM, "ATTENTION!", kVersionQuestion};

// Lists rows firstRow to endRow-1, one line each. For example, TeachList(31, 64) lists the 33 rows
// from 31 through 63.
std::string TeachList(int firstRow, int endRow) {
    std::string text = kTeachListHead;
    for (int r = firstRow; r < endRow; ++r) {
        text += "TEACH VECTOR " + std::to_string(r) + "\n";
    }
    return text;
}

class ParameterFileTest : public ::testing::TestWithParam<const VersionProfile*> {
protected:
    void SetUp() override {
        // Builds the panels for this test's version profile; every test below reads from and
        // writes to these panels.
        ASSERT_TRUE(LoadProgramPanels(*GetParam(), 0, nullptr));
        // These tests follow the file's words onto the panels; the layout rules that a load
        // runs afterwards (and that force values in some modes) are the teach tests' subject.
        ParamsCalls().ApplyParameterLayout = nullptr;
        ASSERT_TRUE(folder.ok());
        UseScriptedOperator();
        // Blocks() and FilePaths() are globals, so each test starts from the empty value of both.
        FilePaths() = RememberedPaths{};
        Blocks() = ParameterBlocks{};
    }
    // Resets the same globals on the way out, so no state reaches later suites.
    void TearDown() override {
        DiscardProgramPanels();
        Blocks() = ParameterBlocks{};
        FilePaths() = RememberedPaths{};
        UseScriptedOperator();
    }

    // 64 for the profile named V11. The other-version tests treat the remaining profile as having
    // 31 rows.
    int Rows() const { return GetParam()->teachRows; }

    // Puts the blocks on the panels, then leaves `inMemory` in the blocks, so that what a
    // save writes can only have come from the panels.
    static void ShowOnPanels(const ParameterBlocks& shown, const ParameterBlocks& inMemory) {
        Blocks() = shown;
        BlockToPanels();
        Blocks() = inMemory;
    }

    // What the panels show, read through PanelsToBlock without touching the blocks.
    static ParameterBlocks PanelValues() {
        // The blocks are saved first and restored afterwards, because PanelsToBlock writes the
        // panel values into them.
        const ParameterBlocks saved = Blocks();
        PanelsToBlock();
        const ParameterBlocks shown = Blocks();
        Blocks() = saved;
        return shown;
    }

    // The stored words of rows 0 .. rows-1 and the parameters are equal.
    static void ExpectStoredWordsEqual(const ParameterBlocks& got, const ParameterBlocks& want,
                                       int rows, const char* what) {
        // Covers every parameter word and, in each row, the words before TRW_SPARE; the spare word
        // is left out because it never reaches the panels or the file.
        for (int w = 0; w < kParameterWordCount; ++w) {
            EXPECT_EQ(got.parameters[w], want.parameters[w]) << what << ": word " << w;
        }
        for (int r = 0; r < rows; ++r) {
            for (int w = 0; w < TRW_SPARE; ++w) {
                EXPECT_EQ(TeachWord(got, r, w), TeachWord(want, r, w))
                    << what << ": row " << r << " word " << w;
            }
        }
    }

    // Compares the whole teach block, including spare words and the rows past the version's count.
    static void ExpectSameBlocks(const ParameterBlocks& got, const ParameterBlocks& want) {
        for (int w = 0; w < kParameterWordCount; ++w) {
            EXPECT_EQ(got.parameters[w], want.parameters[w]) << "word " << w;
        }
        for (int i = 0; i < kTeachBlockWordCount; ++i) {
            EXPECT_EQ(got.teachRows[i], want.teachRows[i]) << "teach word " << i;
        }
    }

    // The defaults a load gives a teach row it could not read: every cell 1, group 0 and hold 10.
    static void ExpectDefaults(const ParameterBlocks& b, int firstRow, int endRow) {
        for (int r = firstRow; r < endRow; ++r) {
            for (int c = 0; c < kTeachCellCount; ++c) {
                EXPECT_EQ(TeachWord(b, r, c), 1) << "row " << r << " cell " << c;
            }
            EXPECT_EQ(TeachWord(b, r, TRW_GROUP), 0) << "row " << r;
            EXPECT_EQ(TeachWord(b, r, TRW_HOLD), 10) << "row " << r;
        }
    }

    // Answers the file dialog with an existing file and loads it; any yes/no answers must be
    // queued before calling this.
    void Load(const std::string& path) {
        QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);
        LoadParameterFile();
    }

    // A temporary folder of its own for each test; SetUp asserts that it was created.
    TempFolder folder;
};

TEST_P(ParameterFileTest, SavedFileIsExactlyTheExpectedText) {
    // The reference file for this profile, byte for byte.
    const std::string expected =
        ReadBytes(kDataDir + (GetParam()->teachRows == 64 ? "saved_v11.ini" : "saved_v10.ini"));
    ASSERT_FALSE(expected.empty());
    // Zero blocks in memory, so any known value in the file must have come from the panels.
    ShowOnPanels(KnownBlocks(), ParameterBlocks{});
    // An existing, longer file is replaced as a whole.
    const std::string path = folder.file("Parameter.ini");
    // 100000 bytes, far longer than a saved set, so any leftover tail of the old content would
    // show up in the comparison.
    WriteBytes(path, std::string(100000, 'x'));
    QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);

    SaveParameterFile();

    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(Shown(), std::vector<Popup>{kFileChoice}); // no message after a save
    EXPECT_EQ(ShownPopups()[0].defaultName, "Parameter.ini");
    EXPECT_EQ(FilePaths().parameterFile, path);
    // The save took the panels into the blocks; the spare words stayed as they were.
    ExpectStoredWordsEqual(Blocks(), KnownBlocks(), Rows(), "blocks after save");
    // The memory blocks were all zero before the save and the panels do not carry the spare word,
    // so it is still 0.
    EXPECT_EQ(TeachWord(Blocks(), 0, TRW_SPARE), 0);
}

TEST_P(ParameterFileTest, SaveThenLoadBringsThePanelsBack) {
    ShowOnPanels(KnownBlocks(), ParameterBlocks{});
    const std::string path = folder.file("set.ini");
    QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
    SaveParameterFile();

    ParameterBlocks other = OtherBlocks();
    ShowOnPanels(other, other);
    ExpectStoredWordsEqual(PanelValues(), other, Rows(), "other set on the panels");
    // Set to another path, so the check after the load shows that the load replaced it.
    FilePaths().parameterFile = folder.file("elsewhere.ini");
    // Clears the save's popup, so only the load's popups are compared.
    ClearShownPopups();
    Load(path);

    EXPECT_EQ(Shown(), std::vector<Popup>{kFileChoice}); // no question, no list
    EXPECT_EQ(FilePaths().parameterFile, path);
    ExpectStoredWordsEqual(PanelValues(), KnownBlocks(), Rows(), "panels after load");
    ExpectStoredWordsEqual(Blocks(), KnownBlocks(), Rows(), "blocks after load");
    // OtherBlocks' spare words survive the load, which shows the file does not carry them.
    for (int r = 0; r < kMaxTeachRows; ++r) {
        EXPECT_EQ(TeachWord(Blocks(), r, TRW_SPARE), 40000 + r) << "spare word of row " << r;
    }
    // Rows the version does not have are neither written nor read.
    for (int r = Rows(); r < kMaxTeachRows; ++r) {
        EXPECT_EQ(TeachWord(Blocks(), r, TRW_CELL0), TeachWord(other, r, TRW_CELL0)) << r;
    }
}

TEST_P(ParameterFileTest, CancelledSaveWritesNothing) {
    ShowOnPanels(KnownBlocks(), OtherBlocks());
    FilePaths().parameterFile = folder.file("Parameter.ini");
    // Nothing is queued, so the file dialog is cancelled.
    SaveParameterFile(); // nothing queued: the dialog is cancelled

    EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice, kNoFile}));
    // Nothing at all was created in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(FilePaths().parameterFile, folder.file("Parameter.ini"));
    ExpectSameBlocks(Blocks(), OtherBlocks()); // the panels were not even read
}

TEST_P(ParameterFileTest, FailedWriteIsReported) {
    // A folder named like the file, for the second case.
    std::filesystem::create_directory(folder.file("folder.ini"));
    const std::string cases[] = {
        folder.file("missing-folder/Parameter.ini"), // no such folder
        folder.file("folder.ini"),                   // a folder in place of the file
    };
    for (const std::string& path : cases) {
        ClearShownPopups();
        ShowOnPanels(KnownBlocks(), ParameterBlocks{});
        QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
        SaveParameterFile();
        // The failure message ends with the chosen path, placed after a line break.
        const Popup failure{POPUP_MESSAGE, "ATTENTION!",
                            "The parameter file could not be written!\n" + path};
        EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice, failure})) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing-folder")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("folder.ini")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("folder.ini")));
}

// The write stops part way (the file size limit, a fault that stops root too): the failure
// is shown and the previous file keeps its content, with no temporary file beside it.
TEST_P(ParameterFileTest, FailedWriteLeavesThePreviousFileWhole) {
    const std::string path = folder.file("Parameter.ini");
    WriteBytes(path, "previous set\r\n");
    ShowOnPanels(KnownBlocks(), ParameterBlocks{});
    QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);
    {
        // The limit lives only for this block, so the reads that follow run without it; active()
        // confirms it was actually set.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        SaveParameterFile();
    }
    EXPECT_EQ(ReadBytes(path), "previous set\r\n");
    // Exactly one entry remains, Parameter.ini itself, so no temporary file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
    // The file choice, then the write failure.
    ASSERT_EQ(ShownPopups().size(), 2u);
    EXPECT_EQ(ShownPopups()[1].title, "ATTENTION!");
    EXPECT_EQ(ShownPopups()[1].message, "The parameter file could not be written!\n" + path);
}

TEST_P(ParameterFileTest, LoadWithoutAnExistingFileChangesNothing) {
    const std::string existing = folder.file("set.ini");
    WriteBytes(existing, ReadBytes(kDataDir + "saved_v11.ini"));
    // A cancel and a new-file answer are both refused by a load, shown by the no-file notice, with
    // nothing read or refreshed.
    for (const int result : {VAL_NO_FILE_SELECTED, VAL_NEW_FILE_SELECTED}) {
        ClearShownPopups();
        // The panels hold an unsent edit that a refresh from the blocks would undo.
        ShowOnPanels(KnownBlocks(), OtherBlocks());
        FilePaths().parameterFile = folder.file("remembered.ini");
        // The new-file answer names a file that does not exist; the cancel carries an existing
        // path, which is still not read.
        QueueFileSelection(result == VAL_NEW_FILE_SELECTED ? folder.file("new.ini") : existing,
                           result);
        LoadParameterFile();
        EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice, kNoFile})) << result;
        ExpectSameBlocks(Blocks(), OtherBlocks());
        // The panels still show the unsent edit, so the load did not refresh them from the blocks.
        ExpectStoredWordsEqual(PanelValues(), KnownBlocks(), Rows(), "panels");
        EXPECT_EQ(FilePaths().parameterFile, folder.file("remembered.ini"));
    }
}

TEST_P(ParameterFileTest, RefusedCheckReadsNothingButRefreshesThePanels) {
    const std::string saved =
        ReadBytes(kDataDir + (Rows() == 64 ? "saved_v11.ini" : "saved_v10.ini"));
    const std::string version = GetParam()->versionText;
    struct Case {
        std::string from;
        std::string to;
        std::vector<Popup> popups;
    };
    // Each edit breaks one check. The first two break the file-type check by changing its value or
    // renaming its key. The last two break the version check by swapping the version text or
    // emptying the value after the key.
    const Case cases[] = {
        {"\"Parameter File\"", "\"Panel Settings\"", {kFileChoice, kFileTypeAsked, kNothingRead}},
        {"FILE TYPE:", "FILETYPE:", {kFileChoice, kFileTypeAsked, kNothingRead}},
        {version, "TALVEX-Vedir V0.9", {kFileChoice, kVersionAsked, kNothingRead}},
        {"SCOPE VERSION: = \"" + version + "\"",
         "SCOPE VERSION: = ",
         {kFileChoice, kVersionAsked, kNothingRead}},
    };
    for (const Case& c : cases) {
        std::string text = saved;
        // Only the first occurrence is replaced; the ASSERT stops the case if the reference file
        // lacks that text.
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        const std::string path = folder.file("edited.ini");
        WriteBytes(path, text);

        ClearShownPopups();
        ShowOnPanels(OtherBlocks(), OtherBlocks());
        Blocks().parameters[PW_POWER] = 999; // in memory only: the refresh must show it
        const ParameterBlocks before = Blocks();
        // The single question is answered no, so no value is read and the "nothing read" notice
        // follows.
        QueueConfirm(false);
        Load(path);

        EXPECT_EQ(Shown(), c.popups) << c.to;
        ExpectSameBlocks(Blocks(), before);
        EXPECT_EQ(PanelValues().parameters[PW_POWER], 999) << "panels refreshed";
        // The remembered path becomes the chosen file even though nothing was read.
        EXPECT_EQ(FilePaths().parameterFile, path);
    }
}

TEST_P(ParameterFileTest, WrongFileTypeAnsweredYesReadsTheSet) {
    std::string text = ReadBytes(kDataDir + (Rows() == 64 ? "saved_v11.ini" : "saved_v10.ini"));
    // "Parameter File" is 14 characters; a change of case alone fails the file-type check.
    text.replace(text.find("Parameter File"), 14, "parameter file"); // exact match only
    const std::string path = folder.file("case.ini");
    WriteBytes(path, text);
    ShowOnPanels(OtherBlocks(), OtherBlocks());
    QueueConfirm(true);
    Load(path);
    // Only the file-type question is asked, because the version line is intact, and the whole set
    // is then read.
    EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice, kFileTypeAsked}));
    ExpectStoredWordsEqual(PanelValues(), KnownBlocks(), Rows(), "panels");
}

TEST_P(ParameterFileTest, GarbageFileAnsweredYesGivesEveryDefault) {
    std::string garbage;
    // 5000 bytes from a fixed formula, so every run writes the same content.
    for (int i = 0; i < 5000; ++i) {
        garbage += static_cast<char>((i * 131 + 7) % 256);
    }
    const std::string path = folder.file("garbage.bin");
    WriteBytes(path, garbage);
    ShowOnPanels(OtherBlocks(), OtherBlocks());
    // One yes for the file-type question and one for the version question.
    QueueConfirm(true);
    QueueConfirm(true);
    Load(path);

    std::string parameterList = kParameterListHead;
    for (const char* name :
         {"POWER", "POWER MODE", "AVERAGE", "EVALUATION MODE", "HOLD FAIL", "INTLIM", "MAX VEC NO",
          "DIGITAL OUTMODE", "TRIGGER", "EXTEACH", "CALCULATION MODE", "DYNWIN LO", "DYNWIN HI",
          "COLOR GROUP", "LED MODE", "GAIN", "INTEGRAL"}) {
        parameterList += std::string(name) + "\n";
    }
    EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice,
                                           kFileTypeAsked,
                                           kVersionAsked,
                                           {POPUP_MESSAGE, "Attention!", parameterList},
                                           {POPUP_MESSAGE, "Attention!", TeachList(0, Rows())}}));
    // The load defaults for each parameter word. DYNWIN HI (3300) is checked again when only the
    // parameter section is missing.
    constexpr uint16_t defaults[kParameterWordCount] = {500, 0, 1,    1,    10, 0, 1, 0, 0,
                                                        0,   0, 3200, 3300, 0,  0, 5, 1};
    const ParameterBlocks shown = PanelValues();
    for (int w = 0; w < kParameterWordCount; ++w) {
        EXPECT_EQ(Blocks().parameters[w], defaults[w]) << "word " << w;
        EXPECT_EQ(shown.parameters[w], defaults[w]) << "panel word " << w;
    }
    ExpectDefaults(Blocks(), 0, Rows());
    ExpectDefaults(shown, 0, Rows());
    // Even a fully failed load leaves the spare words as they were.
    EXPECT_EQ(TeachWord(Blocks(), 5, TRW_SPARE), 40000 + 5);
}

TEST_P(ParameterFileTest, MissingParameterSectionIsOneListAndRowsLoad) {
    std::string text = ReadBytes(kDataDir + (Rows() == 64 ? "saved_v11.ini" : "saved_v10.ini"));
    const size_t from = text.find("[PARAMETER]");
    const size_t to = text.find("[TEACH VECTOR 0]");
    ASSERT_LT(from, to);
    // Removes everything from the parameter header up to the first teach row, so the header lines
    // and the rows remain.
    text.erase(from, to - from);
    const std::string path = folder.file("no-parameters.ini");
    WriteBytes(path, text);
    ShowOnPanels(OtherBlocks(), OtherBlocks());
    Load(path);

    // No question is asked, because the file type and version still match; the file choice and the
    // parameter list are the only popups, so every row was read.
    ASSERT_EQ(ShownPopups().size(), 2u);
    EXPECT_EQ(ShownPopups()[1].title, "Attention!");
    const std::string& list = ShownPopups()[1].message;
    EXPECT_EQ(list.rfind(kParameterListHead, 0), 0u);
    EXPECT_EQ(list.substr(std::string(kParameterListHead).size()),
              "POWER\nPOWER MODE\nAVERAGE\nEVALUATION MODE\nHOLD FAIL\nINTLIM\nMAX VEC NO\n"
              "DIGITAL OUTMODE\nTRIGGER\nEXTEACH\nCALCULATION MODE\nDYNWIN LO\nDYNWIN HI\n"
              "COLOR GROUP\nLED MODE\nGAIN\nINTEGRAL\n");
    // The removed section falls back to its defaults; DYNWIN HI becomes 3300.
    EXPECT_EQ(Blocks().parameters[PW_DYNWIN_HI], 3300);
    const ParameterBlocks known = KnownBlocks();
    for (int r = 0; r < Rows(); ++r) {
        for (int w = 0; w < TRW_SPARE; ++w) {
            EXPECT_EQ(TeachWord(Blocks(), r, w), TeachWord(known, r, w)) << r << "," << w;
        }
    }
}

TEST_P(ParameterFileTest, UnreadableFileIsReportedAndNothingIsRead) {
    // A folder passed off as an existing file: it cannot be opened for reading, not even
    // by the superuser.
    const std::string path = folder.file("folder.ini");
    std::filesystem::create_directory(path);
    ShowOnPanels(OtherBlocks(), OtherBlocks());
    // Changed in memory only, so the check below shows that the panels were refreshed from the
    // blocks after the failure.
    Blocks().parameters[PW_POWER] = 999;
    const ParameterBlocks before = Blocks();
    Load(path);
    EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice,
                                           {POPUP_MESSAGE, "ATTENTION!",
                                            "The parameter file could not be read!\n" + path}}));
    // The read failure changes nothing in the blocks.
    ExpectSameBlocks(Blocks(), before);
    EXPECT_EQ(PanelValues().parameters[PW_POWER], 999) << "panels refreshed";
}

TEST_P(ParameterFileTest, FileOfTheOtherVersionAsksAndThenLoads) {
    const bool v11 = Rows() == 64;
    const std::string path = folder.file("other-version.ini");
    // The reference file of the other profile.
    WriteBytes(path, ReadBytes(kDataDir + (v11 ? "saved_v10.ini" : "saved_v11.ini")));
    ShowOnPanels(OtherBlocks(), OtherBlocks());
    QueueConfirm(true);
    Load(path);

    const ParameterBlocks known = KnownBlocks();
    // Loading a 31-row file into the 64-row profile.
    if (v11) {
        // Rows 31 to 63 are not in the file: defaults, listed one per line.
        EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice,
                                               kVersionAsked,
                                               {POPUP_MESSAGE, "Attention!", TeachList(31, 64)}}));
        ExpectStoredWordsEqual(Blocks(), known, 31, "rows of the file");
        ExpectDefaults(Blocks(), 31, 64);
        ExpectDefaults(PanelValues(), 31, 64);
    } else {
        // The file's rows 31 to 63 are not read; the block keeps its own.
        EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice, kVersionAsked}));
        // A 64-row file loaded into the profile with fewer rows.
        ExpectStoredWordsEqual(Blocks(), known, 31, "rows of the file");
        const ParameterBlocks other = OtherBlocks();
        for (int r = 31; r < kMaxTeachRows; ++r) {
            for (int w = 0; w < kTeachRowWordCount; ++w) {
                EXPECT_EQ(TeachWord(Blocks(), r, w), TeachWord(other, r, w)) << r << "," << w;
            }
        }
    }
    // Either way, the panels show the file's rows 0 to 30.
    ExpectStoredWordsEqual(PanelValues(), known, 31, "panels");
}

TEST_P(ParameterFileTest, FileOfTheOtherVersionRefusedReadsNothing) {
    const std::string path = folder.file("other-version.ini");
    WriteBytes(path, ReadBytes(kDataDir + (Rows() == 64 ? "saved_v10.ini" : "saved_v11.ini")));
    ShowOnPanels(OtherBlocks(), OtherBlocks());
    QueueConfirm(false);
    Load(path);
    // Refusing the version question reads nothing, and the notice follows.
    EXPECT_EQ(Shown(), (std::vector<Popup>{kFileChoice, kVersionAsked, kNothingRead}));
    ExpectSameBlocks(Blocks(), OtherBlocks());
}

// Runs every test once per profile, named V11 when the profile has 64 rows and V10 otherwise.
INSTANTIATE_TEST_SUITE_P(BothVersions, ParameterFileTest,
                         ::testing::Values(&kVersion11, &kVersion10),
                         [](const ::testing::TestParamInfo<const VersionProfile*>& info) {
                             return info.param->teachRows == 64 ? std::string("V11")
                                                                : std::string("V10");
                         });

} // namespace
