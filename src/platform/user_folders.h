#pragma once

// What the system says about the folders a program may keep its files in: whether a folder
// can be written, the user's home and documents folders, the environment. The choice among
// them is the program's own.

#include <string>

// True when the calling user may create files in the folder (the system's own answer, so a
// folder on a read-only mount is not writable even for root).
bool IsWritableFolder(const std::string& folder);
// The value of an environment variable; "" when it is unset.
std::string EnvironmentValue(const char* name);
// The user's home folder, without a trailing separator.
std::string UserHomeFolder();
// The user's documents folder as the desktop names it (usually ~/Documents), whether it
// exists or not; "" when the system names none.
std::string UserDocumentsFolder();
// True when the path names an existing folder.
bool FolderExists(const std::string& folder);
// Creates the folder and the folders above it that are missing. 0, or -1 when it could not.
int MakeFolderPath(const std::string& folder);
