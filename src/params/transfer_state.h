#pragma once

// Where SEND and GET move the parameter set, as the command row selects it.

#include <cstdint>

enum : uint16_t { MEMORY_RAM = 1, MEMORY_EEPROM = 2, MEMORY_FILE = 3 };

struct TransferSelection {
    uint16_t memoryTarget = MEMORY_RAM;
    uint16_t parameterSet = 0; // 0 = ParaSet0, 1 = ParaSet1
};

TransferSelection& Transfer();
