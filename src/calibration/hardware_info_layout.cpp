/*
 * Turns the hardware information words into lowercase hex text and puts the head of the hardware
 * info file into an INI document. The head holds the file type, the version text, the firmware
 * version, the data text, and the three factors and three offsets under RED, GREEN and BLUE.
 */
#include "calibration/hardware_info_layout.h"

#include "params/parameter_file_sections.h"

namespace {

constexpr const char* kChannelTags[3] = {"RED", "GREEN", "BLUE"};

// Keeps the first negative result; later puts still run, but PutHardwareInfoHead returns the
// earliest failure.
void KeepFirst(int& first, int result) {
    if (first == 0 && result < 0) {
        first = result;
    }
}

} // namespace

std::string HardwareInfoDataText(const uint16_t* words, std::size_t wordCount) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(wordCount * 4);
    for (std::size_t i = 0; i < wordCount; ++i) {
        // Each word becomes four hex digits, most significant nibble first, so 0x1A2F gives
        // "1a2f". There are no separators, so the text is 4 * wordCount characters long.
        for (int shift = 12; shift >= 0; shift -= 4) {
            text.push_back(kDigits[(words[i] >> shift) & 0xF]);
        }
    }
    return text;
}

int PutHardwareInfoHead(IniDocument& document, const HardwareInfoHead& head) {
    int first = 0;
    KeepFirst(first,
              Ini_PutString(&document, kGeneralInfoSection, kFileTypeTag, kHardwareInfoFileType));
    KeepFirst(first,
              Ini_PutString(&document, kGeneralInfoSection, kScopeVersionTag, head.versionText));
    KeepFirst(first, Ini_PutString(&document, kGeneralInfoSection,
                                   "FIRMWARE VERSION:", head.firmwareVersion));
    KeepFirst(first,
              Ini_PutString(&document, kHardwareInfoSection, kHardwareInfoDataTag, head.dataText));
    for (int c = 0; c < 3; ++c) {
        KeepFirst(first, Ini_PutInt(&document, kCalibrationFactorSection, kChannelTags[c],
                                    head.factors[static_cast<std::size_t>(c)]));
    }
    for (int c = 0; c < 3; ++c) {
        KeepFirst(first, Ini_PutInt(&document, kOffsetSection, kChannelTags[c],
                                    head.offsets[static_cast<std::size_t>(c)]));
    }
    // The result is 0 when every put returned 0 or more.
    return first;
}
