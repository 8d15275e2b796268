/*
 * Registers the GO and STOP callbacks under their own names.
 */
#include "live/go_callbacks.h"

#include "live/go_loop.h"
#include "platform/panels.h"

void RegisterGoCallbacks() {
    RegisterCallback("CBF_ButtonGo", CBF_ButtonGo);
    RegisterCallback("CBF_ButtonStop", CBF_ButtonStop);
}
