#include "app/shell_callbacks.h"

#include "platform/panels.h"

int CBF_MAINP(int /*panel*/, int /*control*/, int event, void* /*callbackData*/, int /*eventData1*/,
              int /*eventData2*/) {
    if (event == EVENT_CLOSE) {
        QuitUserInterface(0);
    }
    return 0;
}

int CBF_COLBIGP(int panel, int /*control*/, int event, void* /*callbackData*/, int /*eventData1*/,
                int /*eventData2*/) {
    if (event == EVENT_RIGHT_CLICK || event == EVENT_CLOSE) {
        HidePanel(panel);
    }
    return 0;
}

int CBF_GRPBIGP(int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2) {
    return CBF_COLBIGP(panel, control, event, callbackData, eventData1, eventData2);
}

int CBF_PASSWORDP(int /*panel*/, int /*control*/, int event, void* /*callbackData*/,
                  int /*eventData1*/, int /*eventData2*/) {
    if (event == EVENT_CLOSE) {
        RemovePopup(0);
    }
    return 0;
}

int CBF_QuietPanel(int, int, int, void*, int, int) {
    return 0;
}

void RegisterShellCallbacks() {
    RegisterCallback("CBF_MAINP", CBF_MAINP);
    RegisterCallback("CBF_COLBIGP", CBF_COLBIGP);
    RegisterCallback("CBF_GRPBIGP", CBF_GRPBIGP);
    RegisterCallback("CBF_PASSWORDP", CBF_PASSWORDP);
    for (const char* name : {"CBF_DATAP", "CBF_GRAPHP", "CBF_TEACHP1", "CBF_TEACHP2", "CBF_SCOPEP",
                             "CBF_TabMain1", "CBF_TabDataP1"}) {
        RegisterCallback(name, CBF_QuietPanel);
    }
}
