#pragma once

// The callbacks of the parameter page's layout parameters, the groups page and the teach
// page, and of the row-colour page.
void RegisterTeachCallbacks();
void RegisterRowColourCallbacks();
