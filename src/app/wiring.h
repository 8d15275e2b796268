#pragma once

// The one place that wires the program together: the control roles, every callback the
// resource file names, and the hooks through which lower folders run a step of a higher one.

void WireProgram();
