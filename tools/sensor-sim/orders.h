#pragma once

// Order numbers of the sensor protocol, and the status codes of a status reply
// (a reply whose order byte is 0).

#include <cstdint>

namespace tsim {

inline constexpr std::uint8_t kOrdStatus = 0;
inline constexpr std::uint8_t kOrdParaWrite = 1;
inline constexpr std::uint8_t kOrdParaRead = 2;
inline constexpr std::uint8_t kOrdEepromStore = 3;
inline constexpr std::uint8_t kOrdEepromLoad = 4;
inline constexpr std::uint8_t kOrdIdent = 7;
inline constexpr std::uint8_t kOrdMeasure = 8;
inline constexpr std::uint8_t kOrdTrigRecord = 30;
inline constexpr std::uint8_t kOrdOffsetDetect = 100;
inline constexpr std::uint8_t kOrdCalWrite = 101;
inline constexpr std::uint8_t kOrdCalRead = 102;
inline constexpr std::uint8_t kOrdSelfCal = 103;
inline constexpr std::uint8_t kOrdCycleTime = 105;
inline constexpr std::uint8_t kOrdScan = 110;
inline constexpr std::uint8_t kOrdBaudrate = 190;
inline constexpr std::uint8_t kOrdHwInfo = 194;

inline constexpr std::uint16_t kHwInfoKey = 11181; // 0x2BAD

// Status reply arguments.
inline constexpr std::uint16_t kStatusInvalidOrder = 1; // unknown order, or bad argument/length
inline constexpr std::uint16_t kStatusCommError = 2;    // the order arrived damaged

} // namespace tsim
