// Callbacks named in the resource file whose behaviour belongs to parts of the program
// that are not written yet. Until a part registers its own callbacks, its controls answer
// only with their help text (which the layer shows on a right click). Each part removes
// its names from this list when it lands.

#include "app/pending_callbacks.h"

#include "platform/panels.h"

namespace {

int NotYetAvailable(int, int, int, void*, int, int) {
    return 0;
}

} // namespace

void RegisterPendingCallbacks() {
    static const char* const names[] = {
        "CBF_ButtonCalcCF",
        "CBF_ButtonCalcOffset",
        "CBF_ButtonGetCF",
        "CBF_ButtonGetOffset",
        "CBF_ButtonSendCF",
        "CBF_ButtonSendOffset",
        "CBF_ButtonStartSelfCalibration",
        "CBF_DispBars",
        "CBF_DispBarsRAW",
        "CBF_DispBlueOffset",
        "CBF_DispGreenOffset",
        "CBF_DispRawDelta",
        "CBF_DispRedOffset",
        "CBF_EditBlueOffset",
        "CBF_EditCFB",
        "CBF_EditCFG",
        "CBF_EditCFR",
        "CBF_EditGreenOffset",
        "CBF_EditMaxDelta",
        "CBF_EditRedOffset",
        "CBF_EditSetValue",
    };
    for (const char* name : names) {
        RegisterCallback(name, NotYetAvailable);
    }
}
