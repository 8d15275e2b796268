/*
 * One hook table for the whole program, created at the first call.
 */
#include "link/link_hooks.h"

LinkHooks& LinkCalls() {
    static LinkHooks hooks;
    return hooks;
}
