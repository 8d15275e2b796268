#pragma once

// A parameter set between the blocks and the sensor, frame by frame, without panels: what
// SEND and GET do once the target is the sensor, and what the command-line tool runs.
//
// Both return 1 when every frame was exchanged, -1 when the transfer stopped (the failure
// has been shown). A plausibility count of the sensor is shown through the link's message
// area (it raises Connection().failuresShown) without stopping the transfer.

#include <cstdint>

// Reads set `set` (0 or 1) into the blocks. With loadEepromFirst the sensor first copies its
// EEPROM into its RAM. Frames that arrived stay in the blocks even when a later one fails.
int ReadParameterSet(uint16_t set, bool loadEepromFirst);

// Writes the blocks as set `set` into the sensor's RAM; with storeToEeprom the sensor then
// stores its RAM in its EEPROM.
int WriteParameterSet(uint16_t set, bool storeToEeprom);
