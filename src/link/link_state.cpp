/*
 * Hands out the single frame areas and connection state, both created at first use, and fills the
 * message area.
 */
#include "link/link_state.h"

#include <algorithm>
#include <cstring>

LinkAreas& FrameAreas() {
    static LinkAreas areas;
    return areas;
}

ConnectionState& Connection() {
    static ConnectionState state;
    return state;
}

void SetLinkMessage(std::string_view text) {
    char* message = Connection().message;
    // One byte stays free for the terminating zero.
    const std::size_t n = std::min(text.size(), kMessageAreaSize - 1);
    std::memcpy(message, text.data(), n);
    message[n] = '\0';
}
