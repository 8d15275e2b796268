#pragma once

// The scripted operator, for tests and demos: it takes the real operator's place, records
// every pop-up the program shows and answers from a queue.

#include <string>
#include <vector>

#include "platform/popups.h"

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
