#pragma once

// The link of a talvexctl run: opened from the command line's options, every failure the
// link shows printed on standard error.

#include "ctl/ctl_options.h"

// Opens the serial port or the TCP connection the options name. 1, or -1 when it failed
// (the link's text has been printed).
int OpenCtlLink(const CtlOptions& options);

// Closes what OpenCtlLink opened.
void CloseCtlLink();

// Failures shown by the link so far: a step compares it before and after to learn that it
// reported a failure (a plausibility count) although it went on.
unsigned LinkFailuresSoFar();
