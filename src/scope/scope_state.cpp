/*
 * Holds the single ScopeState, created on the first call and shared by every caller.
 */
#include "scope/scope_state.h"

ScopeState& Scope() {
    static ScopeState state;
    return state;
}
