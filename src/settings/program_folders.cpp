/*
 * Decides where the program looks for its own files and where it keeps the operator's settings and
 * documents. ChooseProgramFolders is a pure function of FolderFacts. RunningProgramFolders gathers
 * those facts from the system once and keeps the choice, so every later call, FindProgramFile
 * included, sees the same folders. LocateProgramFile tries the program folder, then the share
 * folder, with a file test passed in, which FindProgramFile supplies through GetFileInfo.
 */
#include "settings/program_folders.h"

#include "panels/version_profile.h"
#include "platform/timefiles.h"
#include "platform/user_folders.h"

namespace {

// Both separators count, whatever the platform's separator is.
bool IsSeparatorChar(char c) {
    return c == '/' || c == '\\';
}

// Avoids a doubled separator: Join("/usr/", "share", "/") gives "/usr/share", as does Join("/usr",
// "share", "/").
std::string Join(const std::string& folder, const std::string& name, const std::string& separator) {
    if (!folder.empty() && IsSeparatorChar(folder.back())) {
        return folder + name;
    }
    return folder + separator + name;
}

// The folder above; the root stays the root.
std::string ParentFolder(std::string folder) {
    // The loop keeps one character so that "/" survives. E.g. "/usr/bin/" becomes "/usr", "/bin"
    // becomes "/", and "bin" stays "bin".
    while (folder.size() > 1 && IsSeparatorChar(folder.back())) {
        folder.pop_back();
    }
    const std::size_t last = folder.find_last_of("/\\");
    if (last == std::string::npos) {
        return folder;
    }
    return last == 0 ? folder.substr(0, 1) : folder.substr(0, last);
}

// XDG: a relative $XDG_CONFIG_HOME is invalid and ignored.
bool IsAbsolute(const std::string& path) {
    // A drive path counts as absolute too, e.g. "C:\" followed by a folder.
    const bool drive = path.size() >= 3 && path[1] == ':' && IsSeparatorChar(path[2]);
    return (!path.empty() && IsSeparatorChar(path.front())) || drive;
}

} // namespace

ProgramFolders ChooseProgramFolders(const FolderFacts& facts, const std::string& separator) {
    ProgramFolders folders;
    folders.programDir = facts.programDir;
    // E.g. "/usr/bin" gives "/usr/share/" followed by kDataFolderName.
    folders.shareDir =
        Join(Join(ParentFolder(facts.programDir), "share", separator), kDataFolderName, separator);
    folders.settingsDir = facts.programDir;
    folders.documentsDir = facts.programDir;
    folders.besideProgram = true;
    // An installed program's folder (/usr/bin) is no place for a user's files even where
    // the user may write in it (root, a prefix in the home folder).
    if (facts.programDirWritable && facts.resourceBeside) {
        return folders;
    }

    std::string configBase;
    // A relative or empty configHome falls back to ".config" in the home folder; with neither, the
    // settings stay beside the program.
    if (IsAbsolute(facts.configHome)) {
        configBase = facts.configHome;
    } else if (!facts.homeDir.empty()) {
        configBase = Join(facts.homeDir, ".config", separator);
    }
    if (configBase.empty()) {
        return folders; // nowhere else to go: the write fails and is reported as ever
    }
    folders.settingsDir = Join(configBase, kDataFolderName, separator);
    folders.besideProgram = false;
    // Documents go to the desktop's documents folder if it exists, otherwise the home folder,
    // otherwise the settings folder.
    if (!facts.documentsDir.empty() && facts.documentsDirExists) {
        folders.documentsDir = facts.documentsDir;
    } else if (!facts.homeDir.empty()) {
        folders.documentsDir = facts.homeDir;
    } else {
        folders.documentsDir = folders.settingsDir;
    }
    return folders;
}

std::string LocateProgramFile(const ProgramFolders& folders, const std::string& name,
                              const std::string& separator,
                              const std::function<bool(const std::string&)>& isFile) {
    // The program's folder is tried first, so a file beside the program wins over the share
    // folder.
    for (const std::string* folder : {&folders.programDir, &folders.shareDir}) {
        const std::string path = Join(*folder, name, separator);
        if (isFile(path)) {
            return path;
        }
    }
    return {};
}

const ProgramFolders& RunningProgramFolders() {
    // The lambda runs once, at the first call; later changes to the environment or folders are not
    // seen.
    static const ProgramFolders folders = [] {
        FolderFacts facts;
        facts.programDir = GetProjectDir();
        facts.programDirWritable = IsWritableFolder(facts.programDir);
        long long size = 0;
        facts.resourceBeside =
            GetFileInfo(facts.programDir + PathSeparator() + CurrentProfile().resourceFile, size) ==
            1;
        facts.configHome = EnvironmentValue("XDG_CONFIG_HOME");
        facts.homeDir = UserHomeFolder();
        facts.documentsDir = UserDocumentsFolder();
        facts.documentsDirExists = FolderExists(facts.documentsDir);
        return ChooseProgramFolders(facts, PathSeparator());
    }();
    return folders;
}

std::string FindProgramFile(const std::string& name) {
    return LocateProgramFile(RunningProgramFolders(), name, PathSeparator(),
                             [](const std::string& path) {
                                 long long size = 0;
                                 return GetFileInfo(path, size) == 1;
                             });
}
