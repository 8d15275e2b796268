#include "live/go_loop.h"

void RegisterGoCallbacks() {}
