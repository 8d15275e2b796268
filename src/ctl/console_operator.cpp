#include "ctl/console_operator.h"

#include <cstdio>
#include <string>

#include "platform/popups.h"

namespace {

bool g_proceed = false;

// A message as its lines, under its title; the program's texts end lines with "\n" and
// sometimes with a blank before it.
void PrintMessage(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s %s\n", title.c_str(), message.c_str());
}

int ConsoleMessage(const std::string& title, const std::string& message) {
    PrintMessage(title, message);
    return 0;
}

int ConsoleConfirm(const std::string& title, const std::string& message) {
    PrintMessage(title, message);
    std::fprintf(stderr, "%s\n", g_proceed ? "(--force: yes)" : "(no; --force answers yes)");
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
