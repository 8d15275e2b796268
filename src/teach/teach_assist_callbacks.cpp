// Registers the callbacks of both teach assistants.

#include "teach/teach_assist.h"

void RegisterTeachAssistCallbacks() {
    RegisterCaptureCallbacks();
    RegisterRecordingCallbacks();
}
