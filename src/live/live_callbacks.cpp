#include "live/live_displays.h"

void RegisterLiveDisplayCallbacks() {}
