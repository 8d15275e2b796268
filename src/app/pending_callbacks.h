#pragma once

// Binds the callback names of parts still to come, so that every name in the resource
// file is bound from the start.
void RegisterPendingCallbacks();
