#pragma once

// Pop-up dialogs. Every message box, question, prompt, file choice and printer
// choice of the program goes through these functions, which hand them to the
// current operator: the real one shows Qt dialogs; the scripted one (for tests)
// answers from a queue and keeps a record of what was shown.

#include <string>
#include <vector>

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

// --- operators ---------------------------------------------------------------

enum PopupKind : int {
    POPUP_MESSAGE = 1,
    POPUP_CONFIRM,
    POPUP_PROMPT,
    POPUP_FILE_SELECT,
    POPUP_PRINTER,
};

// What was shown, as the scripted operator records it.
struct ShownPopup {
    int kind;
    std::string title;
    std::string message;     // message or prompt text; for file selections the filter
    std::string defaultName; // file selections: default name; prompts: max length as text
};

// An answer for the scripted operator's queue. For a confirm: yes; for a prompt: the
// text (or cancel); for a file selection: the path and the result code; for a printer
// choice: the name (empty = cancel). A message box needs no answer.
struct PopupAnswer {
    int kind = POPUP_CONFIRM;
    bool yes = true;
    bool cancel = false;
    std::string text;
    int fileResult = VAL_EXISTING_FILE_SELECTED;
};

// Replaces the real operator by the scripted one, with an empty queue and record.
void UseScriptedOperator();
// Back to the real dialogs.
void UseRealOperator();
bool ScriptedOperatorActive();
// Queues an answer; answers are used in order, each by a pop-up of its kind. A pop-up
// that finds no answer of its kind: a confirm says no, a prompt, a file selection and
// a printer choice are cancelled; this is recorded as an unanswered pop-up.
void QueuePopupAnswer(const PopupAnswer& answer);
// Convenience forms of QueuePopupAnswer.
void QueueConfirm(bool yes);
void QueuePrompt(const std::string& text);
void QueuePromptCancel();
void QueueFileSelection(const std::string& path, int fileResult);
void QueuePrinter(const std::string& printerName);
// Everything shown since the scripted operator was installed (or cleared), in order.
const std::vector<ShownPopup>& ShownPopups();
void ClearShownPopups();
// Answers still queued, and pop-ups that found no answer.
int PendingPopupAnswers();
int UnansweredPopups();
// Called with each pop-up as it is shown (after it is recorded), before it is
// answered; lets a test act from inside a modal wait. null removes it.
void SetPopupObserver(void (*observer)(const ShownPopup& popup, void* data), void* data);
