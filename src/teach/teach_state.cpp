/*
 * Holds the one TeachState that lives for the whole program, created on first use.
 */
#include "teach/teach_state.h"

TeachState& Teach() {
    static TeachState state;
    return state;
}
