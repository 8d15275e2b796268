#pragma once

// Where the program finds its own files and keeps the operator's. Its resource file and
// logo lie beside the program (a build folder, a copied folder) or, installed, in the share
// folder beside its bin folder (/usr/bin/.. -> /usr/share/talvex). The panel settings file
// and the default table attributes file lie beside the program when the user may write
// there and the resource file lies there too (a build or copied folder); otherwise (an
// installed program, also one root runs) in the user's configuration folder, and the file
// dialogs of the parameter, record and hardware info files start in the documents folder.

#include <functional>
#include <string>

// The system's answers the choice is made from.
struct FolderFacts {
    std::string programDir; // without a trailing separator
    bool programDirWritable = false;
    bool resourceBeside = false; // the resource file lies beside the program
    std::string configHome;      // $XDG_CONFIG_HOME as set; "" when unset
    std::string homeDir;
    std::string documentsDir; // the desktop's documents folder; "" when it names none
    bool documentsDirExists = false;
};

struct ProgramFolders {
    std::string programDir;
    std::string shareDir;      // looked in after the program's folder
    std::string settingsDir;   // the panel settings file, the default table attributes file
    std::string documentsDir;  // the default folder of parameter, record and hardware info files
    bool besideProgram = true; // the settings lie beside the program
};

inline constexpr const char* kDataFolderName = "talvex";

// --- pure --------------------------------------------------------------------------------

ProgramFolders ChooseProgramFolders(const FolderFacts& facts, const std::string& separator);
// The first of the program's folder and the share folder that holds the file named name;
// "" when neither does.
std::string LocateProgramFile(const ProgramFolders& folders, const std::string& name,
                              const std::string& separator,
                              const std::function<bool(const std::string&)>& isFile);

// --- the running program -------------------------------------------------------------------

// The folders of the running program, chosen at the first call from the system's answers.
const ProgramFolders& RunningProgramFolders();
// LocateProgramFile for the running program.
std::string FindProgramFile(const std::string& name);
