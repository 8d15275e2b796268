#pragma once

// The parameter file: the parameter block and the teach rows as an INI document, saved
// by SEND and loaded by GET when the memory target is FILE.

#include <string>

#include "settings/ini_document.h"

// Asks for a file and writes the panels' parameter set into it.
void SaveParameterFile();
// Asks for an existing file and loads it into the blocks and the panels.
void LoadParameterFile();

// The blocks into a parameter file at path (replaced only after a complete write): 1, or -1
// with the failure shown.
int WriteParameterFileAt(const std::string& path);
// A parameter file at path into the blocks, with the questions about its type and version
// and the lists of items that took defaults: 1 when read, 0 when the operator declined a
// question, -1 when the file could not be read (shown).
int ReadParameterFileAt(const std::string& path);

// Puts the PARAMETER section and the TEACH VECTOR sections of the blocks into a document
// (also used by the hardware info file). Returns 0 or the first negative INI result.
int WriteParameterSections(IniDocument* document);
