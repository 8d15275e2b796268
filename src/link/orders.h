#pragma once

// The orders the program sends to the sensor: the one table of order numbers. Every other
// part of the program names orders only through these constants.

#include <cstdint>

inline constexpr uint8_t ORD_PARA_WRITE = 1;      // parameter block or half of the teach rows
inline constexpr uint8_t ORD_PARA_READ = 2;       // same layouts as ORD_PARA_WRITE, read back
inline constexpr uint8_t ORD_EEPROM_STORE = 3;    // RAM to EEPROM
inline constexpr uint8_t ORD_EEPROM_LOAD = 4;     // EEPROM to RAM; reply: plausibility count
inline constexpr uint8_t ORD_IDENT = 7;           // reply: zero-terminated identification text
inline constexpr uint8_t ORD_MEASURE = 8;         // reply: the 20-word measurement record
inline constexpr uint8_t ORD_TRIG_RECORD = 30;    // 1 start, 0 stop triggered frames
inline constexpr uint8_t ORD_OFFSET_DETECT = 100; // argument 1
inline constexpr uint8_t ORD_CAL_WRITE = 101;     // 0 calibration factors, 1 offsets; 3 words
inline constexpr uint8_t ORD_CAL_READ = 102;      // reply: factors then offsets, 6 words
inline constexpr uint8_t ORD_SELF_CAL = 103;      // reply: 3 factors, set value, max delta
inline constexpr uint8_t ORD_CYCLE_TIME = 105;    // reply: two 32-bit values
inline constexpr uint8_t ORD_SCAN = 110;          // 1 start (5 settings words), 0 break
inline constexpr uint8_t ORD_BAUDRATE = 190;      // argument: the new baud index
inline constexpr uint8_t ORD_HW_INFO = 194;       // argument kHwInfoKey; reply: 256 words

// The order byte of a status reply: its argument is a status code, not an answer.
inline constexpr uint8_t kStatusReplyOrder = 0;
// Status codes that the program reports to the operator.
inline constexpr uint16_t kStatusInvalidOrder = 1;
inline constexpr uint16_t kStatusControlUnitError = 2;

// The fixed argument of ORD_HW_INFO.
inline constexpr uint16_t kHwInfoKey = 11181; // 0x2BAD
