/*
 * Chooses the link's wait times once: the real ones, or, in a test, all six times scaled by one
 * factor read from two environment variables. The millisecond times are rounded to the nearest
 * whole number after scaling.
 */
#include "link/link_timeouts.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

LinkTimeouts ScaledLinkTimeouts(double factor) {
    const LinkTimeouts& r = kRealLinkTimeouts;
    return LinkTimeouts{r.headerWaitSeconds * factor,
                        r.payloadWaitSeconds * factor,
                        r.serialIoSeconds * factor,
                        static_cast<int>(std::lround(r.tcpWriteMs * factor)),
                        static_cast<int>(std::lround(r.tcpReadMs * factor)),
                        static_cast<int>(std::lround(r.tcpConnectMs * factor))};
}

LinkTimeouts LinkTimeoutsFor(const char* testFlag, const char* scale) {
    if (testFlag == nullptr || std::strcmp(testFlag, "1") != 0 || scale == nullptr) {
        return kRealLinkTimeouts;
    }
    char* end = nullptr;
    const double factor = std::strtod(scale, &end);
    // The whole text must be a number. The range test is written negated so that NaN fails it too.
    // "0.5x" or "2" therefore give the real times.
    if (end == scale || *end != '\0' || !(factor >= 0.01 && factor <= 1.0)) {
        return kRealLinkTimeouts;
    }
    return ScaledLinkTimeouts(factor);
}

const LinkTimeouts& CurrentLinkTimeouts() {
    // Being a function-local static, the variables are read at the first call only, and later
    // changes to them have no effect.
    static const LinkTimeouts times =
        LinkTimeoutsFor(std::getenv("TALVEX_TEST"), std::getenv("TALVEX_TEST_LINK_TIME_SCALE"));
    return times;
}
