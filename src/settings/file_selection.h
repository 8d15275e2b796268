#pragma once

// The one file selection of the files the operator chooses (the parameter file, the table
// attributes file, the hardware info file): the dialog opens in the folder of the path
// remembered for that kind of file, offers a default name and the kind's filter, allows
// cancelling and new folders, and a selection replaces the remembered path.

#include <string>

// What the dialog offers for one kind of file.
struct FileSelectionKind {
    const char* defaultName; // "Parameter.ini"
    const char* filter;      // "*.ini"
    const char* title;       // "Parameter"
};

// The folder the dialog starts in: the drive and folder of the remembered path, with its
// trailing separator, without the file name. A remembered path that is just a folder
// names its last component as the file, so the dialog opens in the folder above it. ""
// (the current folder) when the path has no folder part.
std::string FileSelectionStartDirectory(const std::string& rememberedPath);

// Asks for an existing file to read. True with the path when one was chosen; the chosen
// path then replaces rememberedPath. False (path empty, rememberedPath unchanged) when the
// dialog was cancelled or a file that does not exist was named.
bool SelectFileToLoad(const FileSelectionKind& kind, std::string& rememberedPath,
                      std::string& path);

// Asks for a file to write, existing or new. True with the path when one was chosen; the
// chosen path then replaces rememberedPath. False (path empty, rememberedPath unchanged)
// when the dialog was cancelled.
bool SelectFileToSave(const FileSelectionKind& kind, std::string& rememberedPath,
                      std::string& path);

// The message of a cancelled selection: "No file was selected!" under "ATTENTION!".
void ShowNoFileSelected();
