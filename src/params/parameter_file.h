#pragma once

// The parameter file: the parameter block and the teach rows as an INI document, saved
// by SEND and loaded by GET when the memory target is FILE.

#include "settings/ini_document.h"

// Asks for a file and writes the panels' parameter set into it.
void SaveParameterFile();
// Asks for an existing file and loads it into the blocks and the panels.
void LoadParameterFile();

// Puts the PARAMETER section and the TEACH VECTOR sections of the blocks into a document
// (also used by the hardware info file). Returns 0 or the first negative INI result.
int WriteParameterSections(IniDocument* document);
