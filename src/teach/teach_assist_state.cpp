/*
 * A single program-wide instance, created on the first call to TeachAssist().
 */
#include "teach/teach_assist_state.h"

TeachAssistState& TeachAssist() {
    static TeachAssistState state;
    return state;
}
