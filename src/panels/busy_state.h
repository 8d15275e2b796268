#pragma once

// The busy state: while the program talks to the sensor, every command control that could
// start a second exchange is dimmed.

// dim 1 enters the busy state, 0 leaves it. goMode 1 (only the GO loop) leaves SEND, GET
// and the memory target selector usable, so that a transfer can be requested while GO
// runs. CHANGE BAUDRATE and the hardware info file button are only ever dimmed here:
// a successful identification of the sensor makes them usable again.
void SetButtonsDimmed(int goMode, int dim);

// True while the busy state is on (GO's button dimmed: only the busy state dims it). An
// operation that talks to the sensor starts only when it is off, so that no exchange ever
// starts inside another one's wait.
bool BusyStateOn();
