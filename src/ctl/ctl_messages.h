#pragma once

// talvexctl's texts on standard error: each begins "talvexctl: " and names what it is
// about, the link (HOST:PORT or the serial device) or a file.

#include <string>

#include "ctl/ctl_options.h"

// The link as the messages name it: "HOST:PORT", "[v6-address]:PORT" or the device.
std::string CtlLinkName(const CtlOptions& options);

// What the next messages are about (the link or a file); the console operator's texts and
// the link's failures carry it.
void SetCtlSubject(const std::string& subject);
const std::string& CtlSubject();

// Prints "talvexctl: SUBJECT: TEXT" (or "talvexctl: TEXT" with no subject) as one line.
void PrintCtlMessage(const std::string& subject, const std::string& text);

// A text of the program's own, whose lines end with "\n" and blanks, as one line.
std::string OneLine(const std::string& text);
