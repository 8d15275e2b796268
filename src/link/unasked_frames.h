#pragma once

// Frames the sensor sends on its own after an order has been answered (the scope's four
// blocks), read from the serial line by a caller that waits for them itself.

// Serial: the number of bytes in the input queue now (negative when the port is not
// open); the line-error bits gathered since the last look go into Connection().comStatus.
int PollSerialInput();

// Serial: reads the 8 header bytes that are queued into the receive area and checks them;
// when the header announces data, waits for it and checks it as an exchange does. 1 (the
// reply fields and the payload in the receive area), or -1 after the failure was shown.
// A header without data is not a frame of this kind: it gives 0 and shows nothing.
int ReadQueuedFrame();
