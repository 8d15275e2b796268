/*
 * Supplies a PopupOperator whose callbacks write to standard error through PrintCtlMessage instead
 * of showing a display, and installs it with SetPopupOperator. Messages and confirmations carry
 * the current CtlSubject. A confirmation answers with g_proceed, which UseConsoleOperator sets
 * before installing, so the answer must be chosen through that call.
 */
#include "ctl/console_operator.h"

#include <string>

#include "ctl/ctl_messages.h"
#include "platform/popups.h"

namespace {

// The answer every ConsoleConfirm gives: 1 when true, 0 when false.
bool g_proceed = false;

// A message as its lines, under its title, after the program's name and what it is about
// (a list of items keeps its lines).
void PrintMessage(const std::string& title, const std::string& message) {
    std::string text = message;
    // Trailing breaks and blanks are dropped so the text ends cleanly before PrintCtlMessage adds
    // its own break; inner breaks stay.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    PrintCtlMessage(CtlSubject(), title + " " + text);
}

int ConsoleMessage(const std::string& title, const std::string& message) {
    PrintMessage(title, message);
    return 0;
}

int ConsoleConfirm(const std::string& title, const std::string& message) {
    PrintMessage(title, message);
    PrintCtlMessage(CtlSubject(), g_proceed ? "(--force: yes)" : "(no; --force answers yes)");
    return g_proceed ? 1 : 0;
}

int ConsolePrompt(const std::string&, const std::string&, std::string& response, int) {
    response.clear();
    return -1;
}

int ConsoleFileSelect(const FileSelectRequest&, std::string& path) {
    path.clear();
    return VAL_NO_FILE_SELECTED;
}

int ConsolePrinter(const std::string&, std::string& printerName) {
    printerName.clear();
    return 0;
}

const PopupOperator kConsoleOperator{ConsoleMessage, ConsoleConfirm, ConsolePrompt,
                                     ConsoleFileSelect, ConsolePrinter};

} // namespace

void UseConsoleOperator(bool proceedOnQuestions) {
    g_proceed = proceedOnQuestions;
    SetPopupOperator(&kConsoleOperator);
}
