// Time, dates and files.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/timefiles.h"

namespace {

namespace fs = std::filesystem;

// Formats the current local time with strftime, taking the seconds from CLOCK_REALTIME.
// Nanoseconds are dropped, so the text only changes when the second turns.
std::string LocalTimeText(const char* format) {
    // The precise clock, as the program reads it: time() may lag it by a tick.
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    const std::time_t now = clock.tv_sec;
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Reads in binary mode so CR, LF and NUL bytes come back exactly as stored. A file that cannot be
// opened gives an empty string.
std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A fresh folder of its own for each test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    // mkdtemp replaces XXXXXX in place and creates a uniquely named folder. A failed ASSERT in
    // SetUp skips the test body.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "talvex-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // Uses the error_code overload so a failed removal cannot throw during teardown.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST(TimeText, DateAndTimeAreLocalAndFormatted) {
    // The clock may tick between the reference and the call: accept either side.
    const std::string dateBefore = LocalTimeText("%m-%d-%Y");
    const std::string timeBefore = LocalTimeText("%H:%M:%S");
    const std::string date = DateStr();
    const std::string time = TimeStr();
    const std::string dateAfter = LocalTimeText("%m-%d-%Y");
    const std::string timeAfter = LocalTimeText("%H:%M:%S");
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d\d-\d\d-\d\d\d\d)"))) << date;
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d\d:\d\d:\d\d)"))) << time;
    EXPECT_TRUE(date == dateBefore || date == dateAfter) << date;
    EXPECT_TRUE(time == timeBefore || time == timeAfter) << time;
}

TEST(TimeText, DateAndTimeTogetherComeFromOneReadingAcrossATick) {
    // Called over and over until the second turns (texts worked out anew), each pair must
    // be the local date and time of one instant: the one before the call or the one after.
    std::string date = "stale";
    std::string time = "stale";
    std::string firstTime;
    const std::regex format(R"(\d\d-\d\d-\d\d\d\d \d\d:\d\d:\d\d)");
    int ticks = 0;
    // The loop stops at the first turn of the second, and the cap of five million calls keeps a
    // stalled clock from hanging the test. A pair mixing two readings across a tick would fail the
    // equality check.
    for (int calls = 0; ticks < 1 && calls < 5000000; ++calls) {
        const std::string before = LocalTimeText("%m-%d-%Y %H:%M:%S");
        DateTimeStr(date, time);
        const std::string after = LocalTimeText("%m-%d-%Y %H:%M:%S");
        const std::string pair = date + " " + time;
        ASSERT_TRUE(pair == before || pair == after) << pair << " / " << before << " / " << after;
        ASSERT_TRUE(std::regex_match(pair, format)) << pair;
        if (firstTime.empty()) {
            firstTime = time;
        } else if (time != firstTime) {
            ++ticks;
        }
    }
    EXPECT_EQ(ticks, 1) << "the second never turned";
}

TEST(TimeText, TimerIsMonotonicWithFineResolution) {
    const double start = Timer();
    double last = start;
    bool sawSubMillisecondStep = false;
    for (int i = 0; i < 100000; ++i) {
        const double now = Timer();
        ASSERT_GE(now, last);
        // A step greater than 0 but under 1 ms shows the timer resolves finer than a millisecond.
        if (now > last && now - last < 0.001) {
            sawSubMillisecondStep = true;
        }
        last = now;
    }
    EXPECT_TRUE(sawSubMillisecondStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double elapsed = Timer() - start;
    // 0.09 rather than 0.1 leaves room for timer rounding; 5.0 catches a timer that runs in the
    // wrong units.
    EXPECT_GE(elapsed, 0.09);
    EXPECT_LT(elapsed, 5.0);
}

TEST(Paths, ProjectDirIsTheProgramsFolder) {
    // /proc/self/exe links to the running program; canonical resolves it to the real path.
    const fs::path program = fs::canonical("/proc/self/exe");
    EXPECT_EQ(GetProjectDir(), program.parent_path().string());
    EXPECT_EQ(PathSeparator(), "/");
}

TEST(Paths, SplitPathHandlesBothSeparatorsAndDrives) {
    struct Case {
        const char* path;
        const char* drive;
        const char* folder;
        const char* file;
    };
    // The cases cover: a drive is a letter and colon only at the start, so "./a:b" has none; a UNC
    // path has no drive; the folder keeps its trailing separator; and the file is empty when the
    // path ends with a separator.
    const Case cases[] = {
        {"/home/op/data/run1.txt", "", "/home/op/data/", "run1.txt"},
        {"C:\\Talvex\\teach\\set.ini", "C:", "\\Talvex\\teach\\", "set.ini"},
        {"d:/mixed\\seps/file.par", "d:", "/mixed\\seps/", "file.par"},
        {"C:file.txt", "C:", "", "file.txt"},
        {"file.txt", "", "", "file.txt"},
        {"relative/dir/", "", "relative/dir/", ""},
        {"/", "", "/", ""},
        {"", "", "", ""},
        {"\\\\server\\share\\log.csv", "", "\\\\server\\share\\", "log.csv"},
        {"./a:b", "", "./", "a:b"},
    };
    for (const Case& c : cases) {
        // Each output starts as "x" to show that every one is overwritten, even with an empty
        // string.
        std::string drive = "x";
        std::string folder = "x";
        std::string file = "x";
        SplitPath(c.path, drive, folder, file);
        EXPECT_EQ(drive, c.drive) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(file, c.file) << c.path;
    }
}

TEST_F(FilesTest, AppendKeepsLineEndsAndBytesExactly) {
    const std::string path = Path("record.txt");
    // The empty row appends nothing and must return 0.
    const std::string rows[] = {"a;1\r\n", "b;2\n", std::string("\0\r\r\n", 4), ""};
    std::string expected;
    for (const std::string& row : rows) {
        EXPECT_EQ(AppendToFile(path, row), static_cast<int>(row.size()));
        expected += row;
    }
    EXPECT_EQ(ReadRaw(path), expected);
    std::string back;
    EXPECT_EQ(ReadWholeFile(path, back), static_cast<int>(expected.size()));
    EXPECT_EQ(back, expected);
    // The missing folder is not created; the call returns -1.
    EXPECT_EQ(AppendToFile(Path("missing-folder/x.txt"), "x"), -1);
}

TEST_F(FilesTest, KeptOpenAppendFileWritesThroughAtOnce) {
    const std::string path = Path("rows.csv");
    ASSERT_EQ(AppendToFile(path, "head\r\n"), 6);
    const int handle = OpenAppendFile(path);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(WriteAppendFile(handle, "1;2\r\n"), 5);
    // Readable before the close: a crash would not lose the row.
    EXPECT_EQ(ReadRaw(path), "head\r\n1;2\r\n");
    EXPECT_EQ(WriteAppendFile(handle, "3;4\n"), 4);
    EXPECT_EQ(CloseAppendFile(handle), 0);
    EXPECT_EQ(ReadRaw(path), "head\r\n1;2\r\n3;4\n");
    // Once closed, the handle is refused for writes and for a second close.
    EXPECT_EQ(WriteAppendFile(handle, "late"), -1);
    EXPECT_EQ(CloseAppendFile(handle), -1);
    EXPECT_EQ(WriteAppendFile(0, "x"), -1);
    EXPECT_EQ(OpenAppendFile(Path("no/such/folder.csv")), -1);

    const int second = OpenAppendFile(path);
    EXPECT_GT(second, handle); // handles are not reused
    EXPECT_EQ(CloseAppendFile(second), 0);
}

TEST_F(FilesTest, ReplacingWriteSwapsWholeFilesAndLeavesNoTemporaries) {
    const std::string path = Path("settings.ini");
    ASSERT_EQ(WriteFileReplacing(path, "old\r\ncontent\r\n"), 0);
    ASSERT_EQ(WriteFileReplacing(path, std::string("new\0\n", 5)), 0);
    EXPECT_EQ(ReadRaw(path), std::string("new\0\n", 5));
    // Exactly one entry means no temporary file was left beside the target.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailedReplacingWriteLeavesTheOldFileWhole) {
    // Tests run as root, where permission bits stop nothing, so the failures are made
    // with a directory in the target's place, a missing folder, and a folder of the
    // proc file system, where no file can be created.
    const std::string directory = Path("target-dir");
    fs::create_directory(directory);
    const std::string inside = directory + "/keep.txt";
    ASSERT_EQ(AppendToFile(inside, "kept"), 4);
    // With a directory in the target's place the write fails, and the directory and its contents
    // stay as they were.
    EXPECT_EQ(WriteFileReplacing(directory, "x"), -1);
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_EQ(ReadRaw(inside), "kept");

    EXPECT_EQ(WriteFileReplacing(Path("missing/settings.ini"), "x"), -1);
    // The missing parent folder is not created as a side effect.
    EXPECT_FALSE(fs::exists(Path("missing")));

    std::string before;
    ASSERT_GT(ReadWholeFile("/proc/version", before), 0);
    EXPECT_EQ(WriteFileReplacing("/proc/version", "garbage"), -1);
    std::string after;
    ASSERT_GT(ReadWholeFile("/proc/version", after), 0);
    EXPECT_EQ(after, before);
}

TEST_F(FilesTest, InfoReadAndRemoveTellFilesFromTheRest) {
    const std::string path = Path("data.bin");
    const std::string bytes(1234, '\x7f');
    ASSERT_EQ(AppendToFile(path, bytes), 1234);
    long long size = -1;
    EXPECT_EQ(GetFileInfo(path, size), 1);
    EXPECT_EQ(size, 1234);

    struct Case {
        std::string path;
    };
    // A missing file, a folder and an empty path: none of them is a regular file.
    const Case notFiles[] = {{Path("absent.bin")}, {folder_.string()}, {""}};
    for (const Case& c : notFiles) {
        size = -1;
        std::string content = "stale";
        EXPECT_EQ(GetFileInfo(c.path, size), 0) << c.path;
        // size is reset to 0 even when the path is not a file.
        EXPECT_EQ(size, 0) << c.path;
        EXPECT_EQ(ReadWholeFile(c.path, content), -1) << c.path;
        EXPECT_TRUE(content.empty()) << c.path;
        EXPECT_EQ(RemoveFile(c.path), -1) << c.path;
    }
    // RemoveFile refused the folder, so it still exists.
    EXPECT_TRUE(fs::is_directory(folder_));

    EXPECT_EQ(RemoveFile(path), 0);
    EXPECT_EQ(GetFileInfo(path, size), 0);
}

TEST(TemporaryFiles, NamesAreFreshInTheTemporaryFolderWithTheSuffix) {
    const std::string first = TemporaryFileName(".pdf");
    const std::string second = TemporaryFileName(".pdf");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        const fs::path path(name);
        EXPECT_EQ(path.extension(), ".pdf") << name;
        // Compared in canonical form, so a temporary folder reached through a symbolic link still
        // matches.
        EXPECT_EQ(fs::canonical(path.parent_path()), fs::canonical(fs::temp_directory_path()))
            << name;
        // The name is reserved: an empty file holds it until the caller writes.
        long long size = -1;
        EXPECT_EQ(GetFileInfo(name, size), 1) << name;
        EXPECT_EQ(size, 0) << name;
        EXPECT_EQ(RemoveFile(name), 0) << name;
    }
    // A suffix with a separator and ".." is refused with an empty name instead of escaping the
    // temporary folder.
    EXPECT_EQ(TemporaryFileName("/../escape.txt"), "");
}

} // namespace
