#include "live/live_hooks.h"

// Gives every caller the same LiveHooks, each empty until assigned.
LiveHooks& LiveCalls() {
    static LiveHooks hooks;
    return hooks;
}
