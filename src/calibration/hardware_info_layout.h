#pragma once

// The hardware info file's content without panels, link or files: the hexadecimal text of
// the sensor's hardware information block, and the sections that come before the parameter
// sections in the document.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/ini_document.h"

inline constexpr int kHardwareInfoWords = 256;
inline constexpr const char* kHardwareInfoFileType = "Hardware Initial File";
inline constexpr const char* kHardwareInfoSection = "HARDWARE INFO";
inline constexpr const char* kHardwareInfoDataTag = "DATA";
inline constexpr const char* kCalibrationFactorSection = "CALIBRATION FACTOR";
inline constexpr const char* kOffsetSection = "OFFSET";

// Every word as four lower-case hexadecimal digits with leading zeros, in order, without
// separators: 4 * wordCount characters.
std::string HardwareInfoDataText(const uint16_t* words, std::size_t wordCount);

// What the file holds before the parameter sections.
struct HardwareInfoHead {
    std::string versionText;     // "TALVEX-Vedir V1.1"
    std::string firmwareVersion; // the sensor's identification text
    std::string dataText;        // HardwareInfoDataText of the block
    std::array<int, 3> factors{};
    std::array<int, 3> offsets{};
};

// Puts GENERAL INFO (file type, version, firmware), HARDWARE INFO (DATA), CALIBRATION
// FACTOR and OFFSET (RED, GREEN, BLUE each) into the document, in that order. Returns 0 or
// the first negative INI result (the remaining items are still put).
int PutHardwareInfoHead(IniDocument& document, const HardwareInfoHead& head);
