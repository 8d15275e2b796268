#pragma once

// Qt's own remarks on a command-line program's standard error: its warnings and debug
// texts are dropped (standard error is for the program's texts, which scripts read);
// critical and fatal ones are printed after the given prefix.

#include <string>

// Installs the handler; call it before the layer starts.
void QuietLayerMessages(const std::string& prefix);
