// Taking the frame in hand off the front of the receive area: pure, so that the fuzz target
// of the frame stream runs it as the program does.

#include <algorithm>
#include <cstring>

#include "link/frame_stream.h"

std::size_t DropFrontFrame(uint8_t* area, std::size_t areaSize, std::size_t received,
                           std::size_t frameSize) {
    received = std::min(received, areaSize);
    if (frameSize >= received) {
        return 0;
    }
    const std::size_t left = received - frameSize;
    std::memmove(area, area + frameSize, left);
    return left;
}
