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
        "CBF_ButtonCloseTeachPanel",
        "CBF_ButtonGetCF",
        "CBF_ButtonGetOffset",
        "CBF_ButtonManualRecord",
        "CBF_ButtonSelRecFile",
        "CBF_ButtonSendCF",
        "CBF_ButtonSendOffset",
        "CBF_ButtonStartRecord",
        "CBF_ButtonStartSelfCalibration",
        "CBF_ButtonStartTrigRec",
        "CBF_ButtonStopRecord",
        "CBF_ButtonTP1Capture",
        "CBF_ButtonTP1ResetTable",
        "CBF_ButtonTP1Teach",
        "CBF_ButtonTP1Undo",
        "CBF_ButtonTP2Reset",
        "CBF_ButtonTP2Start",
        "CBF_ButtonTP2Teach",
        "CBF_ButtonTeachMeanVal",
        "CBF_ButtonTeachRecVal",
        "CBF_DispBars",
        "CBF_DispBarsRAW",
        "CBF_DispBlueOffset",
        "CBF_DispGreenOffset",
        "CBF_DispRawDelta",
        "CBF_DispRecFile",
        "CBF_DispRecordTime",
        "CBF_DispRecordedValues",
        "CBF_DispRedOffset",
        "CBF_DispRemaining",
        "CBF_DispTP1Counter",
        "CBF_DispTP1MaxDeltaInt",
        "CBF_DispTP1MaxDeltaXY",
        "CBF_DispTP2Counter",
        "CBF_DispTP2Cursor",
        "CBF_EditBlueOffset",
        "CBF_EditCFB",
        "CBF_EditCFG",
        "CBF_EditCFR",
        "CBF_EditGreenOffset",
        "CBF_EditInterval",
        "CBF_EditMaxDelta",
        "CBF_EditRecVal",
        "CBF_EditRedOffset",
        "CBF_EditSelectDataRec",
        "CBF_EditSetValue",
        "CBF_EditTP1TeachCtoWith",
        "CBF_EditTP1TeachItoWith",
        "CBF_EditTP1ValueCto",
        "CBF_EditTP1ValueIto",
        "CBF_GraphXIntTP2",
        "CBF_GraphXYTP2",
        "CBF_GraphYIntTP2",
        "CBF_GridTP1Mean",
        "CBF_GridTP1Values",
    };
    for (const char* name : names) {
        RegisterCallback(name, NotYetAvailable);
    }
}
