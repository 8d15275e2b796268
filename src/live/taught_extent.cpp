/*
 * Provides the one shared taught extent, created on first call.
 */
#include "live/taught_extent.h"

TaughtExtent& Extent() {
    static TaughtExtent extent;
    return extent;
}
