#pragma once

// Pop-up dialogs. Every message box, question, prompt, file choice and printer
// choice of the program goes through these functions, which hand them to the
// current operator: the real one shows Qt dialogs; another one (the tests' scripted
// operator) can take its place.

#include <string>

// Shows a message and waits until the operator acknowledges it. Returns 0.
int MessagePopup(const std::string& title, const std::string& message);
// Yes/no question: 1 for yes, 0 for no.
int ConfirmPopup(const std::string& title, const std::string& message);
// Asks for a text of at most maxLength characters. 0 with the text on OK, -1 (and an
// empty response) when cancelled.
int PromptPopup(const std::string& title, const std::string& message, std::string& response,
                int maxLength);

enum FileSelectButton : int {
    VAL_LOAD_BUTTON = 1, // choose an existing file
    VAL_SAVE_BUTTON = 2, // choose a name to write (existing or new)
};
enum FileSelectResult : int {
    VAL_NO_FILE_SELECTED = 0,
    VAL_EXISTING_FILE_SELECTED = 1,
    VAL_NEW_FILE_SELECTED = 2,
};
struct FileSelectRequest {
    std::string defaultDirectory; // start folder ("" = the current folder)
    std::string defaultName;      // e.g. "Parameter.ini"
    std::string filter;           // e.g. "*.ini"
    std::string title;            // dialog title
    int button = VAL_SAVE_BUTTON;
    bool allowCancel = true;
    bool allowNewFolders = true;
};
// Returns a FileSelectResult; path receives the chosen full path (empty when none).
int FileSelectPopup(const FileSelectRequest& request, std::string& path);

// The printer choice: 1 with the printer name when the operator picked one, 0 when
// cancelled (name empty).
int PrinterSelectPopup(const std::string& title, std::string& printerName);

// --- the operator ------------------------------------------------------------

// The one who answers the pop-ups. Each function behaves as the pop-up function above
// it stands for.
struct PopupOperator {
    int (*message)(const std::string& title, const std::string& message);
    int (*confirm)(const std::string& title, const std::string& message);
    int (*prompt)(const std::string& title, const std::string& message, std::string& response,
                  int maxLength);
    int (*fileSelect)(const FileSelectRequest& request, std::string& path);
    int (*printer)(const std::string& title, std::string& printerName);
};

// Puts another operator in place of the real one; null brings the real dialogs back.
// The operator must live as long as it is in place.
void SetPopupOperator(const PopupOperator* popupOperator);
