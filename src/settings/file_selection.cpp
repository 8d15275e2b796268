/*
 * Runs the platform's file dialog for one kind of file, starting in the folder of the remembered
 * path, and turns the dialog's result into true or false. A successful load or save replaces the
 * remembered path with the chosen one. A failed one clears the path and leaves the remembered path
 * alone.
 */
#include "settings/file_selection.h"

#include "platform/popups.h"
#include "platform/timefiles.h"

std::string FileSelectionStartDirectory(const std::string& rememberedPath) {
    std::string drive;
    std::string folder;
    std::string fileName;
    SplitPath(rememberedPath, drive, folder, fileName);
    return drive + folder;
}

namespace {

// Shows the dialog for the kind in the given mode. Returns the dialog's result; path holds
// the chosen path (empty when none).
int ShowFileSelection(const FileSelectionKind& kind, const std::string& rememberedPath, int button,
                      std::string& path) {
    FileSelectRequest request;
    request.defaultDirectory = FileSelectionStartDirectory(rememberedPath);
    // A kind with null fields gets empty strings in the request.
    request.defaultName = kind.defaultName != nullptr ? kind.defaultName : "";
    request.filter = kind.filter != nullptr ? kind.filter : "";
    request.title = kind.title != nullptr ? kind.title : "";
    request.button = button;
    request.allowCancel = true;
    request.allowNewFolders = true;
    const int result = FileSelectPopup(request, path);
    // An empty path counts as no selection whatever the dialog returned, so a caller never gets
    // success with an empty path.
    if (path.empty()) {
        return VAL_NO_FILE_SELECTED;
    }
    return result;
}

} // namespace

bool SelectFileToLoad(const FileSelectionKind& kind, std::string& rememberedPath,
                      std::string& path) {
    // Only an existing file is accepted here; a new file name counts as failure.
    if (ShowFileSelection(kind, rememberedPath, VAL_LOAD_BUTTON, path) !=
        VAL_EXISTING_FILE_SELECTED) {
        path.clear();
        return false;
    }
    rememberedPath = path;
    return true;
}

bool SelectFileToSave(const FileSelectionKind& kind, std::string& rememberedPath,
                      std::string& path) {
    const int result = ShowFileSelection(kind, rememberedPath, VAL_SAVE_BUTTON, path);
    if (result != VAL_EXISTING_FILE_SELECTED && result != VAL_NEW_FILE_SELECTED) {
        path.clear();
        return false;
    }
    rememberedPath = path;
    return true;
}

void ShowNoFileSelected() {
    MessagePopup("ATTENTION!", "No file was selected!");
}
