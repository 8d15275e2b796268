/*
 * Gives the program its one hook table, built empty on first call.
 */
#include "params/params_hooks.h"

ParamsHooks& ParamsCalls() {
    static ParamsHooks hooks;
    return hooks;
}
