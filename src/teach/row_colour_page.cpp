// The row-colour page: the colour mode, SET ROW COLOR, and the table attributes file
// (SAVE, GET, RESET).

#include <string>

#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "settings/file_paths.h"
#include "settings/file_selection.h"
#include "settings/ini_document.h"
#include "settings/row_colours.h"
#include "teach/control_access.h"
#include "teach/teach_callbacks.h"
#include "teach/teach_regions.h"

namespace {

constexpr FileSelectionKind kTableAttributesKind{"TableAttributes.ini", "*.ini", "TableAttributes"};
constexpr const char* kAttention = "ATTENTION!";
constexpr const char* kNothingRead = "No parameter where read!";
constexpr int kAutomaticColours = 1;

int Page() {
    return MainPage(PAGE_ROW_COLOURS);
}

// Automatic mode: the rows take the measured colour when taught, so the manual selectors
// are locked and the data panel shows the colour that a teach would take.
void ApplyColourMode() {
    const bool automatic = ReadControl(Page(), ROWCOL_RING_MODE) == kAutomaticColours;
    LockControl(Page(), ROWCOL_NUM_ROW, automatic);
    LockControl(Page(), ROWCOL_RING_COLOR, automatic);
    LockControl(Page(), ROWCOL_BUTTON_SET_ROW_COLOR, automatic);
    ShowControl(Panels().data, DATAP_COLOR_RGB, automatic);
}

// A check of GENERAL INFO: true when it matches or the operator proceeds anyway.
bool InfoAccepted(const std::string& found, const std::string& expected, const char* question) {
    if (found == expected || ConfirmPopup(kAttention, question) == 1) {
        return true;
    }
    MessagePopup(kAttention, kNothingRead);
    return false;
}

void SaveTableAttributes() {
    std::string path;
    if (!SelectFileToSave(kTableAttributesKind, FilePaths().tableAttributesFile, path)) {
        ShowNoFileSelected();
        return;
    }
    IniDocument* document = Ini_New(0);
    int result = document == nullptr ? -1 : 0;
    if (result == 0) {
        result = PutTableAttributesInfo(*document, CurrentProfile().versionText);
    }
    if (result == 0) {
        result = WriteRowSections(document);
    }
    if (result == 0) {
        result = Ini_WriteToFile(document, path);
    }
    Ini_Dispose(document);
    // A save that did not reach the disk must not pass for done; the writer replaces the
    // file only after a complete write, so the previous file is still whole.
    if (result < 0) {
        MessagePopup(kAttention, "The table attributes file could not be written!\n" + path);
    }
}

void LoadTableAttributes() {
    std::string path;
    if (!SelectFileToLoad(kTableAttributesKind, FilePaths().tableAttributesFile, path)) {
        ShowNoFileSelected();
        return;
    }
    IniDocument* document = Ini_New(0);
    if (document == nullptr || Ini_ReadFromFile(document, path) < 0) {
        // An unreadable file is not taken for an empty one, which would reset every row.
        MessagePopup(kAttention, "The table attributes file could not be read!\n" + path);
    } else if (InfoAccepted(TableAttributesFileType(*document), kTableAttributesFileType,
                            "Selected file is not a table attributes file! \nDo you want to "
                            "proceed anyway?") &&
               InfoAccepted(TableAttributesVersion(*document), CurrentProfile().versionText,
                            "Selected file and scope version do not match! \nDo you want to "
                            "proceed anyway?")) {
        ReadRowSections(document, ROW_SECTIONS_REPORTED);
        ApplyRowColours();
        DrawTeachRegions();
    }
    Ini_Dispose(document);
}

int CBF_ColourMode(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        ApplyColourMode();
    }
    return 0;
}

int CBF_ButtonSetRowColor(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        SetRowColour(ReadControl(Page(), ROWCOL_NUM_ROW), ReadControl(Page(), ROWCOL_RING_COLOR));
        DrawTeachRegions();
    }
    return 0;
}

int CBF_ButtonSaveArray(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        SaveTableAttributes();
    }
    return 0;
}

int CBF_ButtonGetArray(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        LoadTableAttributes();
    }
    return 0;
}

int CBF_ButtonTableAttrReset(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT &&
        ConfirmPopup(kAttention, "Do you really want to reset the table?") == 1) {
        ResetRowAttributes();
        DrawTeachRegions();
    }
    return 0;
}

// The row specifications are free text kept in the table itself, as long as a file keeps
// them (eventData1 and eventData2: the edited cell's row and column).
int CBF_GridRowColor(int, int, int event, void*, int row, int column) {
    if (event == EVENT_VAL_CHANGED && column == 1) {
        LimitRowLabelCell(row - 1);
    }
    return 0;
}

} // namespace

void RegisterRowColourCallbacks() {
    RegisterCallback("CBF_EditSetColor", CBF_ColourMode);
    RegisterCallback("CBF_EditRow", CBF_ColourMode);
    RegisterCallback("CBF_EditColorNumericRow", CBF_ColourMode);
    RegisterCallback("CBF_ButtonSetRowColor", CBF_ButtonSetRowColor);
    RegisterCallback("CBF_ButtonSaveArray", CBF_ButtonSaveArray);
    RegisterCallback("CBF_ButtonGetArray", CBF_ButtonGetArray);
    RegisterCallback("CBF_ButtonTableAttrReset", CBF_ButtonTableAttrReset);
    RegisterCallback("CBF_GridRowColor", CBF_GridRowColor);
}
