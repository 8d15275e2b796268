#pragma once

// The extent of the taught colours on each axis, computed whenever the teach regions are
// drawn and read by the colour graphs' rescaling. All zero before the first drawing; 0 to
// 10000 on each axis when no row is taught.

#include <cstdint>

struct TaughtExtent {
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    int32_t minInt = 0;
    int32_t maxInt = 0;
};

TaughtExtent& Extent();
