#pragma once

// How long the link waits: for a reply's header and payload, for a serial read, and for the
// TCP connect, read and write. The program always uses the real values below. Tests shorten
// all of them in proportion, so that a reply that never comes costs a fraction of a second
// instead of several: the variable TALVEX_TEST_LINK_TIME_SCALE (a factor between 0.01 and 1)
// is read once, at the first use, and only when TALVEX_TEST=1 is set as well. Both are for
// tests only (the test programs set them, and talvexctl started by a test inherits them);
// an operator has no reason to set them.

struct LinkTimeouts {
    double headerWaitSeconds = 3.0;  // from the send to 8 header bytes
    double payloadWaitSeconds = 3.0; // after the header, for the payload
    double serialIoSeconds = 2.0;    // one read or write of the serial port
    int tcpWriteMs = 2000;
    int tcpReadMs = 5000;
    int tcpConnectMs = 5000;
};

inline constexpr LinkTimeouts kRealLinkTimeouts{};

// The real values times the factor.
LinkTimeouts ScaledLinkTimeouts(double factor);

// The times for these two variables' values (either may be null): scaled when testFlag is
// "1" and scale a factor from 0.01 to 1 with nothing after it, else the real ones.
LinkTimeouts LinkTimeoutsFor(const char* testFlag, const char* scale);

// The times in use: the real ones, or the scaled ones in a test (see above).
const LinkTimeouts& CurrentLinkTimeouts();
