// The pop-up functions: each hands its pop-up to the operator in place, by default the
// real one with its Qt dialogs.

#include "platform/popups.h"

#include "platform/popup_dialogs.h"

namespace {

// The real operator: the Qt dialog functions in the order of the PopupOperator fields, kept for
// the program's whole run so that the pointer below may always return to it.
const PopupOperator kRealOperator{
    platform_detail::ShowMessageDialog, platform_detail::ShowConfirmDialog,
    platform_detail::ShowPromptDialog, platform_detail::ShowFileDialog,
    platform_detail::ShowPrinterDialog};

// Every pop-up function calls through this pointer without a check, so it must never be null.
const PopupOperator* g_operator = &kRealOperator;

} // namespace

void SetPopupOperator(const PopupOperator* popupOperator) {
    // A null argument restores the real operator instead of leaving a null pointer to be called.
    g_operator = popupOperator != nullptr ? popupOperator : &kRealOperator;
}

// Each pop-up function returns whatever the operator in place returns.
int MessagePopup(const std::string& title, const std::string& message) {
    return g_operator->message(title, message);
}

int ConfirmPopup(const std::string& title, const std::string& message) {
    return g_operator->confirm(title, message);
}

int PromptPopup(const std::string& title, const std::string& message, std::string& response,
                int maxLength) {
    return g_operator->prompt(title, message, response, maxLength);
}

int FileSelectPopup(const FileSelectRequest& request, std::string& path) {
    return g_operator->fileSelect(request, path);
}

int PrinterSelectPopup(const std::string& title, std::string& printerName) {
    return g_operator->printer(title, printerName);
}
