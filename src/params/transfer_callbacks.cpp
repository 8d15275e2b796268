// The command row's transfer controls: SEND, GET, the memory target selector and the
// parameter-set selector.

#include <cstddef>
#include <cstdint>

#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/roles.h"
#include "params/transfer.h"
#include "params/transfer_state.h"
#include "platform/controls.h"
#include "platform/panels.h"

namespace {

// While the GO loop is active a press only asks it for the transfer, which it runs between
// two polls, or after its last exchange when STOP ended it: even after STOP the loop may
// still wait for a reply, and a transfer started now would run inside that exchange.
// Otherwise the transfer runs at once, with every control that could start a second
// exchange dimmed.
void RunOrRequest(uint16_t GoLoopFlags::*request, void (*transfer)()) {
    GoLoopFlags& flags = GoFlags();
    if (flags.goRunning != 0 || flags.loopActive != 0) {
        flags.*request = 1;
        return;
    }
    SetButtonsDimmed(0, 1);
    transfer();
    SetButtonsDimmed(0, 0);
}

int CBF_ButtonSend(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        RunOrRequest(&GoLoopFlags::sendRequest, SendParameters);
    }
    return 0;
}

int CBF_ButtonGet(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        RunOrRequest(&GoLoopFlags::getRequest, GetParameters);
    }
    return 0;
}

struct Choice {
    int control;
    uint16_t value;
};

constexpr Choice kMemoryChoices[] = {
    {MAINP_RADIO_RAM, MEMORY_RAM},
    {MAINP_RADIO_EEPROM, MEMORY_EEPROM},
    {MAINP_RADIO_FILE, MEMORY_FILE},
};
constexpr Choice kParameterSetChoices[] = {
    {MAINP_RADIO_PARASET0, 0},
    {MAINP_RADIO_PARASET1, 1},
};

// Buttons that act as one choice: the button that changed is set on, the others off, and
// the choice takes its value. A control that is not one of them changes nothing.
template <std::size_t N>
void Choose(int panel, int control, const Choice (&choices)[N], uint16_t& target) {
    const Choice* chosen = nullptr;
    for (const Choice& choice : choices) {
        if (choice.control == control) {
            chosen = &choice;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    for (const Choice& choice : choices) {
        SetCtrlVal(panel, choice.control, choice.control == control ? 1 : 0);
    }
    target = chosen->value;
}

int CBF_SelectMem(int panel, int control, int event, void*, int, int) {
    if (event == EVENT_VAL_CHANGED) {
        Choose(panel, control, kMemoryChoices, Transfer().memoryTarget);
    }
    return 0;
}

int CBF_SelectParaSet(int panel, int control, int event, void*, int, int) {
    if (event == EVENT_VAL_CHANGED) {
        Choose(panel, control, kParameterSetChoices, Transfer().parameterSet);
    }
    return 0;
}

} // namespace

void RegisterTransferCallbacks() {
    RegisterCallback("CBF_ButtonSend", CBF_ButtonSend);
    RegisterCallback("CBF_ButtonGet", CBF_ButtonGet);
    RegisterCallback("CBF_SelectMem", CBF_SelectMem);
    RegisterCallback("CBF_SelectParaSet", CBF_SelectParaSet);
}
