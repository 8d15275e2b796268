// INI documents written to and read from files in a temporary folder.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/timefiles.h"
#include "settings/ini_document.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("talvex-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    static std::string Contents(const std::string& path) {
        std::string bytes;
        EXPECT_GE(ReadWholeFile(path, bytes), 0) << path;
        return bytes;
    }
    fs::path folder_;
};

TEST_F(IniFile, WrittenFileHoldsTheExactTextAndReadsBack) {
    IniDocument* doc = Ini_New(0);
    ASSERT_NE(doc, nullptr);
    const std::string path200(200, 'p');
    ASSERT_EQ(Ini_PutString(doc, "GENERAL INFO", "FILE TYPE:", "Panel Settings"), 0);
    ASSERT_EQ(Ini_PutInt(doc, "COMMUNICATION SETTINGS", "COMPORT", 3), 0);
    ASSERT_EQ(Ini_PutString(doc, "DIRECTORIES", "PARAMETER FILE", path200), 0);
    const std::string path = Path("PanelSettings.cfg");
    ASSERT_EQ(Ini_WriteToFile(doc, path), 0);
    Ini_Dispose(doc);

    const std::string text = Contents(path);
    const std::string head = "[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\n\r\n"
                             "[COMMUNICATION SETTINGS]\r\nCOMPORT = 3\r\n\r\n[DIRECTORIES]\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("\r\nPARAMETER FILE Line0003 = \"" + std::string(40, 'p') + "\"\r\n\r\n"),
              std::string::npos);

    IniDocument* back = Ini_New(0);
    ASSERT_EQ(Ini_ReadFromFile(back, path), 0);
    int comport = 0;
    EXPECT_EQ(Ini_GetInt(back, "communication settings", "comport", &comport), 1);
    EXPECT_EQ(comport, 3);
    char buffer[260];
    EXPECT_EQ(Ini_GetStringIntoBuffer(back, "DIRECTORIES", "PARAMETER FILE", buffer, 260), 1);
    EXPECT_EQ(std::string(buffer), path200);
    Ini_Dispose(back);
}

TEST_F(IniFile, HandEditedFileIsRead) {
    const std::string path = Path("edited.ini");
    std::ofstream(path, std::ios::binary) << "; edited by hand\n[communication settings]\n"
                                             "comport = 7\nbaudrate =\nip adress = \"host\"\n";
    IniDocument doc;
    ASSERT_EQ(Ini_ReadFromFile(&doc, path), 0);
    int value = 0;
    EXPECT_EQ(Ini_GetInt(&doc, "COMMUNICATION SETTINGS", "COMPORT", &value), 1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(Ini_GetInt(&doc, "COMMUNICATION SETTINGS", "BAUDRATE", &value), 0);
    char buffer[16];
    EXPECT_EQ(Ini_GetStringIntoBuffer(&doc, "COMMUNICATION SETTINGS", "IP ADRESS", buffer, 16), 1);
    EXPECT_STREQ(buffer, "host");
}

TEST_F(IniFile, MissingFileOrFolderIsNotRead) {
    IniDocument doc;
    EXPECT_EQ(Ini_ReadFromFile(&doc, Path("missing.ini")), kIniCannotOpenForReading);
    EXPECT_EQ(Ini_ReadFromFile(&doc, folder_.string()), kIniCannotOpenForReading);
    EXPECT_TRUE(doc.sections.empty());
    EXPECT_EQ(Ini_ReadFromFile(nullptr, Path("missing.ini")), kIniArgumentMissing);
}

TEST_F(IniFile, FailedWritesReturnNegativeAndLeaveOldFilesWhole) {
    IniDocument doc;
    ASSERT_EQ(Ini_PutInt(&doc, "S", "NEW", 2), 0);

    // The target is a folder: refused, the folder and its content stay.
    const std::string target = Path("target");
    fs::create_directories(target);
    std::ofstream(target + "/inside.txt") << "keep";
    EXPECT_LT(Ini_WriteToFile(&doc, target), 0);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(Contents(target + "/inside.txt"), "keep");

    // The folder of the target does not exist.
    EXPECT_LT(Ini_WriteToFile(&doc, Path("no-such-folder/file.ini")), 0);
    EXPECT_FALSE(fs::exists(Path("no-such-folder")));
    EXPECT_EQ(Ini_WriteToFile(nullptr, Path("x.ini")), kIniArgumentMissing);
}

TEST_F(IniFile, FailedWriteInALockedFolderLeavesTheOldFileWhole) {
    IniDocument doc;
    ASSERT_EQ(Ini_PutInt(&doc, "S", "NEW", 2), 0);
    // A folder without write permission: the old file keeps its content. A user whom
    // permissions do not stop (root) cannot observe this, so that part is skipped.
    const std::string locked = Path("locked");
    fs::create_directories(locked);
    const std::string old = locked + "/old.ini";
    std::ofstream(old, std::ios::binary) << "[S]\r\nOLD = 1\r\n\r\n";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const bool permissionsHold = !std::ofstream(locked + "/probe").is_open();
    if (permissionsHold) {
        EXPECT_LT(Ini_WriteToFile(&doc, old), 0);
        EXPECT_EQ(Contents(old), "[S]\r\nOLD = 1\r\n\r\n");
    }
    fs::permissions(locked, fs::perms::owner_all);
    if (!permissionsHold) {
        GTEST_SKIP() << "write permissions are not enforced for this user";
    }
}

// A write that stops part way (the file size limit, which stops root as well): the call
// fails, the old file keeps its content and no temporary file is left. A small document
// fails when it is committed; one larger than the file's write buffer already fails in the
// write itself (a short write), the other way out of the writer.
TEST_F(IniFile, WriteStoppedPartWayLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::string oldText = "[S]\r\nOLD = 1\r\n\r\n";
    const struct {
        const char* name;
        std::size_t valueLength;
    } cases[] = {{"fails on commit", 200}, {"short write", 100000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("old.ini");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << oldText;
        IniDocument doc;
        ASSERT_EQ(Ini_PutString(&doc, "S", "NEW", std::string(c.valueLength, 'n')), 0);
        {
            FileSizeLimit limit(64);
            ASSERT_TRUE(limit.active());
            EXPECT_LT(Ini_WriteToFile(&doc, path), 0);
        }
        EXPECT_EQ(Contents(path), oldText);
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) {
            ++files;
        }
        EXPECT_EQ(files, 1);
        // Without the limit the same document is written.
        EXPECT_EQ(Ini_WriteToFile(&doc, path), 0);
        EXPECT_GT(fs::file_size(path), c.valueLength);
    }
}

TEST_F(IniFile, WriteReplacesAnExistingFileWhole) {
    const std::string path = Path("Parameter.ini");
    std::ofstream(path, std::ios::binary) << std::string(5000, 'o');
    IniDocument doc;
    ASSERT_EQ(Ini_PutString(&doc, "GENERAL INFO", "FILE TYPE:", "Parameter File"), 0);
    ASSERT_EQ(Ini_WriteToFile(&doc, path), 0);
    EXPECT_EQ(Contents(path), "[GENERAL INFO]\r\nFILE TYPE: = \"Parameter File\"\r\n\r\n");
    // No temporary file is left beside the target.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

} // namespace
