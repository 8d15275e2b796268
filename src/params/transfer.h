#pragma once

// SEND and GET: moving the parameter set between the panels and the sensor's RAM or
// EEPROM, or a parameter file, as the command row selects it.

// Copies the panels to the selected target. Clears the SEND request first.
void SendParameters();
// Copies the selected source to the panels. Clears the GET request first.
void GetParameters();

// What every load of the blocks (sensor or file) ends with: the blocks onto the panels,
// then the layout, the teach regions and the live graphs that follow from them.
void ShowLoadedParameters();

// Registers SEND, GET and the two selectors of the command row.
void RegisterTransferCallbacks();
