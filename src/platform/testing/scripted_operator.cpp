// The scripted operator: while it is in place every pop-up is recorded and answered from
// a queue instead of being shown.

#include <deque>
#include <string>
#include <vector>

#include "platform/testing/scripted_operator.h"

namespace {

// Shared state of every scripted pop-up: answers is a FIFO of queued replies, shown records each
// pop-up in order, unanswered counts pop-ups for which no answer of their kind was queued, and the
// observer is called with observerData for each pop-up.
struct ScriptedOperator {
    bool active = false;
    std::deque<PopupAnswer> answers;
    std::vector<ShownPopup> shown;
    int unanswered = 0;
    void (*observer)(const ShownPopup&, void*) = nullptr;
    void* observerData = nullptr;
};

// A function-local static, so there is one instance for the program, built on first use.
ScriptedOperator& Scripted() {
    static ScriptedOperator op;
    return op;
}

// Records a pop-up, lets the observer act, then takes the first queued answer of
// the same kind (answers of other kinds stay queued for later pop-ups).
bool Answer(const ShownPopup& popup, PopupAnswer& answer) {
    ScriptedOperator& op = Scripted();
    op.shown.push_back(popup);
    if (op.observer != nullptr) {
        // The observer gets a temporary copy, because a nested pop-up from inside the observer
        // grows shown and can move its elements.
        op.observer(ShownPopup(popup), op.observerData);
    }
    // Example: with [PROMPT "a", CONFIRM yes] queued, a confirm takes the second entry and the
    // prompt answer stays at the front.
    for (auto it = op.answers.begin(); it != op.answers.end(); ++it) {
        if (it->kind == popup.kind) {
            answer = *it;
            // The erase invalidates the iterator, so the loop must return at once.
            op.answers.erase(it);
            return true;
        }
    }
    ++op.unanswered;
    return false;
}

int ScriptedMessage(const std::string& title, const std::string& message) {
    const ShownPopup popup{POPUP_MESSAGE, title, message, ""};
    Scripted().shown.push_back(popup);
    // The observer gets its own copy: it may show further pop-ups, which grow the record.
    if (Scripted().observer != nullptr) {
        Scripted().observer(popup, Scripted().observerData);
    }
    return 0;
}

int ScriptedConfirm(const std::string& title, const std::string& message) {
    PopupAnswer answer;
    // A confirm with no queued answer counts as a "no" and returns 0.
    if (!Answer({POPUP_CONFIRM, title, message, ""}, answer)) {
        return 0;
    }
    return answer.yes ? 1 : 0;
}

int ScriptedPrompt(const std::string& title, const std::string& message, std::string& response,
                   int maxLength) {
    PopupAnswer answer;
    // The fourth field carries the limit as text, e.g. "10"; with no answer or a cancel, the
    // response is emptied and -1 returned.
    if (!Answer({POPUP_PROMPT, title, message, std::to_string(maxLength)}, answer) ||
        answer.cancel) {
        response.clear();
        return -1;
    }
    response = answer.text;
    // A negative maxLength keeps the whole text; with a limit of 3, "abcdef" becomes "abc".
    if (maxLength >= 0 && static_cast<int>(response.size()) > maxLength) {
        response.resize(static_cast<size_t>(maxLength));
    }
    return 0;
}

int ScriptedFileSelect(const FileSelectRequest& request, std::string& path) {
    PopupAnswer answer;
    ShownPopup shown{POPUP_FILE_SELECT, request.title, request.filter, request.defaultName};
    // An empty path counts as a cancel; otherwise whatever fileResult was queued is returned
    // unchanged.
    if (!Answer(shown, answer) || answer.cancel || answer.text.empty() ||
        answer.fileResult == VAL_NO_FILE_SELECTED) {
        path.clear();
        return VAL_NO_FILE_SELECTED;
    }
    path = answer.text;
    return answer.fileResult;
}

int ScriptedPrinter(const std::string& title, std::string& printerName) {
    PopupAnswer answer;
    // Returns 1 with a name and 0 for no answer, a cancel or an empty name.
    if (!Answer({POPUP_PRINTER, title, "", ""}, answer) || answer.cancel || answer.text.empty()) {
        printerName.clear();
        return 0;
    }
    printerName = answer.text;
    return 1;
}

// Positional initialisation, so the functions follow the declaration order of PopupOperator's
// members.
const PopupOperator kScriptedOperator{ScriptedMessage, ScriptedConfirm, ScriptedPrompt,
                                      ScriptedFileSelect, ScriptedPrinter};

} // namespace

// Each call empties the queue, the record and the count; the observer stays as it was.
void UseScriptedOperator() {
    ScriptedOperator& op = Scripted();
    op.active = true;
    op.answers.clear();
    op.shown.clear();
    op.unanswered = 0;
    SetPopupOperator(&kScriptedOperator);
}

// Queued answers, the record and the count are kept.
void UseRealOperator() {
    Scripted().active = false;
    SetPopupOperator(nullptr);
}

bool ScriptedOperatorActive() {
    return Scripted().active;
}

void QueuePopupAnswer(const PopupAnswer& answer) {
    Scripted().answers.push_back(answer);
}

void QueueConfirm(bool yes) {
    PopupAnswer a;
    a.kind = POPUP_CONFIRM;
    a.yes = yes;
    QueuePopupAnswer(a);
}

void QueuePrompt(const std::string& text) {
    PopupAnswer a;
    a.kind = POPUP_PROMPT;
    a.text = text;
    QueuePopupAnswer(a);
}

void QueuePromptCancel() {
    PopupAnswer a;
    a.kind = POPUP_PROMPT;
    a.cancel = true;
    QueuePopupAnswer(a);
}

void QueueFileSelection(const std::string& path, int fileResult) {
    PopupAnswer a;
    a.kind = POPUP_FILE_SELECT;
    a.text = path;
    a.fileResult = fileResult;
    // Queuing VAL_NO_FILE_SELECTED marks the answer as a cancel.
    a.cancel = fileResult == VAL_NO_FILE_SELECTED;
    QueuePopupAnswer(a);
}

void QueuePrinter(const std::string& printerName) {
    PopupAnswer a;
    a.kind = POPUP_PRINTER;
    a.text = printerName;
    // An empty printer name queues a cancel.
    a.cancel = printerName.empty();
    QueuePopupAnswer(a);
}

// A reference to the live record: later pop-ups or ClearShownPopups change what it shows.
const std::vector<ShownPopup>& ShownPopups() {
    return Scripted().shown;
}

// Only the record is emptied; queued answers and the unanswered count stay.
void ClearShownPopups() {
    Scripted().shown.clear();
}

int PendingPopupAnswers() {
    return static_cast<int>(Scripted().answers.size());
}

int UnansweredPopups() {
    return Scripted().unanswered;
}

void SetPopupObserver(void (*observer)(const ShownPopup& popup, void* data), void* data) {
    Scripted().observer = observer;
    Scripted().observerData = data;
}
