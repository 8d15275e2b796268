#pragma once

// Counts the calls of the global operator new made while counting is on, to check that a
// path allocates nothing. A test program that uses these functions gets this file's
// replacement of the global operator new and delete (Qt's containers allocate with malloc
// and are not seen here).

namespace new_counter {

// Starts counting from zero.
void Start();
// Stops counting and returns the calls counted since Start.
long Stop();

} // namespace new_counter
