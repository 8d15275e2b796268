#pragma once

// Inside the layer only: the real operator's Qt dialogs behind the pop-up functions.

#include <string>

#include "platform/popups.h"

namespace platform_detail {

int ShowMessageDialog(const std::string& title, const std::string& message);
int ShowConfirmDialog(const std::string& title, const std::string& message);
int ShowPromptDialog(const std::string& title, const std::string& message, std::string& response,
                     int maxLength);
int ShowFileDialog(const FileSelectRequest& request, std::string& path);
int ShowPrinterDialog(const std::string& title, std::string& printerName);

} // namespace platform_detail
