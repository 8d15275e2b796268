#pragma once

// The console of a command-line program.

// True when standard error is a terminal (a person watches), false when it goes to a
// file or a pipe.
bool StandardErrorIsTerminal();
