#pragma once

// A wait for events with a bound chosen by the caller.

// Handles what is pending; with nothing pending, sleeps until an event arrives (input,
// data on a port or connection, a timer) or `maxSeconds` have passed, whichever is first.
// For waits whose awaited data wakes the event processing itself (serial and TCP input do),
// so they need not wake every millisecond. maxSeconds <= 0 handles what is pending without
// sleeping; it is capped at one second.
int ProcessSystemEventsFor(double maxSeconds);
