#include "params/parameter_file.h"

#include <string>

#include "panels/version_profile.h"
#include "params/block_panels.h"
#include "params/parameter_block.h"
#include "params/parameter_file_sections.h"
#include "params/transfer.h"
#include "platform/popups.h"
#include "settings/file_paths.h"
#include "settings/file_selection.h"

namespace {

constexpr FileSelectionKind kParameterFileKind{"Parameter.ini", "*.ini", "Parameter"};

constexpr const char* kAttention = "ATTENTION!";
constexpr const char* kListTitle = "Attention!";
constexpr const char* kNothingRead = "No parameter where read!";

// A save that did not reach the disk must not pass unnoticed: the operator would take the
// set for stored. The writer replaces the file only after a complete write, so the
// previous file is still whole when this is shown.
void ShowWriteFailure(const std::string& path) {
    MessagePopup(kAttention, "The parameter file could not be written!\n" + path);
}

// A file that cannot be opened is not read as an empty one: that would offer to replace
// the whole set by defaults after a question about the file's type.
void ShowReadFailure(const std::string& path) {
    MessagePopup(kAttention, "The parameter file could not be read!\n" + path);
}

// One GENERAL INFO check: true when the text matches or the operator proceeds anyway.
bool GeneralInfoAccepted(const IniDocument& document, const char* tag, const std::string& expected,
                         const char* question) {
    if (ReadGeneralInfo(document, tag) == expected) {
        return true;
    }
    if (ConfirmPopup(kAttention, question) == 1) {
        return true;
    }
    MessagePopup(kAttention, kNothingRead);
    return false;
}

// Checks the file's type and version and, when both pass, reads the blocks from it and
// lists what took defaults. False when the operator declined.
bool ReadParameterDocument(const IniDocument& document) {
    if (!GeneralInfoAccepted(document, kFileTypeTag, kParameterFileType,
                             "Selected file is not a parameter file! \nDo you want to proceed "
                             "anyway?")) {
        return false;
    }
    const VersionProfile& profile = CurrentProfile();
    if (!GeneralInfoAccepted(document, kScopeVersionTag, profile.versionText,
                             "Selected file and scope version do not match! \nDo you want to "
                             "proceed anyway?")) {
        return false;
    }
    const ParameterSectionsMissing missing =
        ReadParameterSections(document, Blocks(), profile.teachRows);
    if (!missing.parameters.empty()) {
        MessagePopup(kListTitle, MissingParametersText(missing.parameters));
    }
    if (!missing.teachRows.empty()) {
        MessagePopup(kListTitle, MissingTeachVectorsText(missing.teachRows));
    }
    return true;
}

} // namespace

void SaveParameterFile() {
    std::string path;
    if (!SelectFileToSave(kParameterFileKind, FilePaths().parameterFile, path)) {
        ShowNoFileSelected();
        return;
    }
    PanelsToBlock();
    WriteParameterFileAt(path);
}

int WriteParameterFileAt(const std::string& path) {
    IniDocument* document = Ini_New(0);
    if (document == nullptr) {
        ShowWriteFailure(path);
        return -1;
    }
    const VersionProfile& profile = CurrentProfile();
    int result = PutParameterFile(*document, Blocks(), profile.versionText, profile.teachRows);
    if (result == 0) {
        result = Ini_WriteToFile(document, path);
    }
    Ini_Dispose(document);
    if (result < 0) {
        ShowWriteFailure(path);
        return -1;
    }
    return 1;
}

void LoadParameterFile() {
    std::string path;
    if (!SelectFileToLoad(kParameterFileKind, FilePaths().parameterFile, path)) {
        ShowNoFileSelected();
        return;
    }
    ReadParameterFileAt(path);
    // Whatever was read (or nothing), the panels show the blocks again.
    ShowLoadedParameters();
}

int ReadParameterFileAt(const std::string& path) {
    IniDocument* document = Ini_New(0);
    int result = -1;
    if (document == nullptr || Ini_ReadFromFile(document, path) < 0) {
        ShowReadFailure(path);
    } else {
        result = ReadParameterDocument(*document) ? 1 : 0;
    }
    Ini_Dispose(document);
    return result;
}

int WriteParameterSections(IniDocument* document) {
    if (document == nullptr) {
        return kIniArgumentMissing;
    }
    return PutParameterSections(*document, Blocks(), CurrentProfile().teachRows);
}
