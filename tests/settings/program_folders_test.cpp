// Where the program finds its resource file and logo and keeps the operator's files, from
// the system's answers: a program folder the user may write in (with the resource file
// beside the program or only in the share folder), an installed program with and without
// $XDG_CONFIG_HOME, a resource file beside the program or in the share folder.

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/user_folders.h"
#include "settings/panel_settings.h"
#include "settings/program_folders.h"

namespace {

struct FolderCase {
    const char* name;
    FolderFacts facts;
    const char* settingsDir;
    const char* documentsDir;
    bool besideProgram;
};

// Printed as a test parameter by what it is, not by its bytes (which hold addresses), so
// that the listed test names stay the same from run to run.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

FolderFacts Facts(const char* programDir, bool writable, bool resourceBeside,
                  const char* configHome, const char* home, const char* documents,
                  bool documentsExist) {
    FolderFacts f;
    f.programDir = programDir;
    f.programDirWritable = writable;
    f.resourceBeside = resourceBeside;
    f.configHome = configHome;
    f.homeDir = home;
    f.documentsDir = documents;
    f.documentsDirExists = documentsExist;
    return f;
}

const FolderCase kFolderCases[] = {
    {"WritableProgramFolderKeepsEverythingBeside",
     Facts("/opt/line7/bin", true, true, "/home/op/.cfg", "/home/op", "/home/op/Documents", true),
     "/opt/line7/bin", "/opt/line7/bin", true},
    {"WritableInstalledFolderIsNoPlaceForSettings",
     Facts("/usr/bin", true, false, "", "/root", "/root/Documents", false), "/root/.config/talvex",
     "/root", false},
    {"NonWritableFolderWithTheResourceBesideUsesTheConfigFolder",
     Facts("/opt/line7/bin", false, true, "", "/home/op", "/home/op/Documents", true),
     "/home/op/.config/talvex", "/home/op/Documents", false},
    {"InstalledWithoutXdgConfigHomeUsesDotConfig",
     Facts("/usr/bin", false, false, "", "/home/op", "/home/op/Documents", true),
     "/home/op/.config/talvex", "/home/op/Documents", false},
    {"InstalledWithXdgConfigHomeUsesIt",
     Facts("/usr/bin", false, false, "/srv/cfg", "/home/op", "/home/op/Dokumente", true),
     "/srv/cfg/talvex", "/home/op/Dokumente", false},
    {"XdgConfigHomeWithTrailingSeparator",
     Facts("/usr/bin", false, false, "/srv/cfg/", "/home/op", "/home/op/Documents", true),
     "/srv/cfg/talvex", "/home/op/Documents", false},
    {"RelativeXdgConfigHomeIsIgnored",
     Facts("/usr/bin", false, false, "cfg", "/home/op", "/home/op/Documents", true),
     "/home/op/.config/talvex", "/home/op/Documents", false},
    {"MissingDocumentsFolderFallsBackToHome",
     Facts("/usr/bin", false, false, "", "/home/op", "/home/op/Documents", false),
     "/home/op/.config/talvex", "/home/op", false},
    {"NoHomeAndNoConfigHomeStaysBeside", Facts("/usr/bin", false, false, "", "", "", false),
     "/usr/bin", "/usr/bin", true},
};

class ChooseFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ChooseFolders, SettingsAndDocuments) {
    const FolderCase& c = GetParam();
    const ProgramFolders folders = ChooseProgramFolders(c.facts, "/");
    EXPECT_EQ(folders.programDir, c.facts.programDir);
    EXPECT_EQ(folders.settingsDir, c.settingsDir);
    EXPECT_EQ(folders.documentsDir, c.documentsDir);
    EXPECT_EQ(folders.besideProgram, c.besideProgram);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseFolders, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseFolders, ShareFolderIsBesideTheBinFolder) {
    const struct {
        const char* programDir;
        const char* shareDir;
    } cases[] = {
        {"/usr/bin", "/usr/share/talvex"},
        {"/tmp/root/usr/bin", "/tmp/root/usr/share/talvex"},
        {"/usr/bin/", "/usr/share/talvex"},
        {"/bin", "/share/talvex"},
    };
    for (const auto& c : cases) {
        FolderFacts facts;
        facts.programDir = c.programDir;
        EXPECT_EQ(ChooseProgramFolders(facts, "/").shareDir, c.shareDir) << c.programDir;
    }
}

struct LocateCase {
    const char* name;
    std::set<std::string> files;
    const char* expected;
};

void PrintTo(const LocateCase& c, std::ostream* out) {
    *out << c.name;
}

const LocateCase kLocateCases[] = {
    {"BesideTheProgram", {"/usr/bin/Talvexv11.uir"}, "/usr/bin/Talvexv11.uir"},
    {"InTheShareFolder", {"/usr/share/talvex/Talvexv11.uir"}, "/usr/share/talvex/Talvexv11.uir"},
    {"BesideComesFirst",
     {"/usr/bin/Talvexv11.uir", "/usr/share/talvex/Talvexv11.uir"},
     "/usr/bin/Talvexv11.uir"},
    {"InNeither", {"/usr/share/talvex/Talvexv10.uir", "/usr/share/Talvexv11.uir"}, ""},
};

class LocateFile : public ::testing::TestWithParam<LocateCase> {};

TEST_P(LocateFile, BesideThenShare) {
    const LocateCase& c = GetParam();
    FolderFacts facts;
    facts.programDir = "/usr/bin";
    facts.programDirWritable = false;
    facts.homeDir = "/home/op";
    const ProgramFolders folders = ChooseProgramFolders(facts, "/");
    const auto isFile = [&c](const std::string& path) { return c.files.count(path) == 1; };
    EXPECT_EQ(LocateProgramFile(folders, "Talvexv11.uir", "/", isFile), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocateFile, ::testing::ValuesIn(kLocateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The start values of the remembered paths follow the folders: the operator's files in the
// documents folder, the table attributes file with the settings.
TEST(ChooseFolders, StartPathsOfAnInstalledProgram) {
    const ProgramFolders folders = ChooseProgramFolders(
        Facts("/usr/bin", false, false, "", "/home/op", "/home/op/Documents", true), "/");
    const PanelSettings start = StartPanelSettings(folders, "/");
    EXPECT_EQ(start.paths.parameterFile, "/home/op/Documents/Parameter.ini");
    EXPECT_EQ(start.paths.recorderFile, "/home/op/Documents/RecordFile.dat");
    EXPECT_EQ(start.paths.hardwareInfoFile, "/home/op/Documents/HardwareInitialFile.ini");
    EXPECT_EQ(start.paths.tableAttributesFile, "/home/op/.config/talvex/TableAttributes.ini");
}

// A panel settings file without the DIRECTORIES section gives the same folders.
TEST(ChooseFolders, MissingPathItemsOfAnInstalledProgram) {
    const ProgramFolders folders = ChooseProgramFolders(
        Facts("/usr/bin", false, false, "/srv/cfg", "/home/op", "/home/op/Documents", true), "/");
    IniDocument* document = Ini_New(0);
    ASSERT_NE(document, nullptr);
    ASSERT_GE(Ini_PutString(document, "GENERAL INFO", "FILE TYPE:", "Panel Settings"), 0);
    PanelSettings settings;
    ReadPanelSettings(*document, folders, "/", settings);
    Ini_Dispose(document);
    EXPECT_EQ(settings.paths.parameterFile, "/home/op/Documents");
    EXPECT_EQ(settings.paths.recorderFile, "/home/op/Documents/RecordFile.dat");
    EXPECT_EQ(settings.paths.hardwareInfoFile, "/home/op/Documents");
    EXPECT_EQ(settings.paths.tableAttributesFile, "/srv/cfg/talvex");
}

// The system's answer on writability: a folder without write permission is not writable for
// an ordinary user (root passes permission checks; the package test covers it with a
// program folder that root cannot write either).
TEST(UserFolders, WritabilityComesFromTheSystem) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "talvex-readonly-folder";
    fs::create_directories(folder);
    EXPECT_TRUE(IsWritableFolder(folder.string()));
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() != 0) {
        EXPECT_FALSE(IsWritableFolder(folder.string()));
    }
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
    EXPECT_FALSE(IsWritableFolder("/no/such/folder"));
    EXPECT_FALSE(IsWritableFolder(""));
}

} // namespace
