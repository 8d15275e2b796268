// Callbacks named in the resource file whose behaviour belongs to parts of the program
// that are not written yet. Until a part registers its own callbacks, its controls answer
// only with their help text (which the layer shows on a right click). Each part removes
// its names from this list when it lands.

#include "app/pending_callbacks.h"

#include <array>

#include "platform/panels.h"

namespace {

int NotYetAvailable(int, int, int, void*, int, int) {
    return 0;
}

} // namespace

void RegisterPendingCallbacks() {
    // Every part has bound its names; a part still to come lists its names here.
    static constexpr std::array<const char*, 0> names{};
    for (const char* name : names) {
        RegisterCallback(name, NotYetAvailable);
    }
}
