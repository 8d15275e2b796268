#pragma once

// Counts the heap allocations made by this process (malloc, calloc, realloc and so
// everything built on them: operator new, Qt's containers and strings), to check that
// a path allocates nothing. Not available under AddressSanitizer, which owns malloc.

namespace ui_test {

// False when allocations cannot be counted in this build.
bool AllocationsCounted();
// Allocations made so far by the process.
long AllocationCount();

} // namespace ui_test
