#pragma once

// The commands of talvexctl. Each runs on an opened link (send and the file checks of
// every command before it) and returns its exit status (CtlExit).

#include "ctl/ctl_options.h"

int RunIdentify(const CtlOptions& options);
int RunGet(const CtlOptions& options);
int RunSend(const CtlOptions& options);
int RunRecord(const CtlOptions& options);
int RunHwInfo(const CtlOptions& options);
