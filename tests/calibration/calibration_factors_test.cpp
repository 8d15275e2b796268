// The white calibration's arithmetic and the hardware info file's layout, without panels.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calibration/calibration_factors.h"
#include "calibration/hardware_info_layout.h"
#include "settings/ini_document.h"
#include "settings/ini_text.h"

namespace {

// Builds the averages straight from four numbers; the spread defaults to 0, so only the spread
// test below ever reaches the maximum delta.
RawAverages Averages(uint16_t red, uint16_t green, uint16_t blue, uint16_t spread = 0) {
    return {red, green, blue, spread};
}

TEST(CalibrationFactors, FactorsBringTheAveragesToTheSetValue) {
    struct Case {
        const char* name;
        RawAverages averages;
        uint16_t setValue;
        FactorCheck check;
        std::array<uint16_t, 3> factors; // when passed
    };
    // Each factor is set value * 1024 / average, truncated: 2000*1024/1000 = 2048 and
    // 1000*1024/3000 = 341.33 gives 341, while 3000*1024/500 = 6144 lies above the limit. An
    // average of 0 counts as 1: 4*1024 = 4096 still passes, 5*1024 = 5120 fails, and 64*1024 =
    // 65536 must be refused instead of wrapping to 0 in 16 bits.
    const Case cases[] = {
        {"halves and doubles",
         Averages(1000, 2000, 4000),
         2000,
         FactorCheck::Passed,
         {2048, 1024, 512}},
        {"truncates", Averages(3000, 7000, 1023), 1000, FactorCheck::Passed, {341, 146, 1000}},
        {"6144 is out of range",
         Averages(2000, 500, 2000),
         3000,
         FactorCheck::FactorOutOfRange,
         {}},
        {"0 taken as 1, exactly 4096",
         Averages(0, 4, 4),
         4,
         FactorCheck::Passed,
         {4096, 1024, 1024}},
        {"0 taken as 1, 5120", Averages(5, 5, 0), 5, FactorCheck::FactorOutOfRange, {}},
        {"65536 does not pass as 0", Averages(64, 0, 64), 64, FactorCheck::FactorOutOfRange, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A maximum delta of 100 against a spread of 0 keeps the spread check out of these cases.
        const FactorResult result = ComputeCalibrationFactors(c.averages, c.setValue, 100);
        EXPECT_EQ(result.check, c.check);
        // Refused cases carry no expected factors, so only their check is compared.
        if (c.check == FactorCheck::Passed) {
            EXPECT_EQ(result.factors, c.factors);
        }
    }
}

TEST(CalibrationFactors, SpreadEqualToTheMaximumPassesOneMoreFails) {
    EXPECT_EQ(ComputeCalibrationFactors(Averages(1000, 1000, 1000, 50), 1000, 50).check,
              FactorCheck::Passed);
    EXPECT_EQ(ComputeCalibrationFactors(Averages(1000, 1000, 1000, 51), 1000, 50).check,
              FactorCheck::SpreadTooHigh);
    // The spread is checked before the factors: both faults give the spread's refusal.
    EXPECT_EQ(ComputeCalibrationFactors(Averages(1, 1, 1, 51), 4000, 50).check,
              FactorCheck::SpreadTooHigh);
}

TEST(CalibrationFactors, AveragesDivideByTheHundredPollsOfARun) {
    RawSums sums;
    for (int i = 0; i < 99; ++i) {
        AddRawSample(sums, 1000, 1010, 990);
    }
    // AveragesOf divides by the fixed count of polls, not by the samples added: 99 samples of 1000
    // sum to 99000, and 99000 / 100 = 990; each sample adds its spread 1010 - 990 = 20, so 1980 /
    // 100 = 19.
    const RawAverages averages = AveragesOf(sums);
    EXPECT_EQ(averages.red, 990);
    EXPECT_EQ(averages.green, 999); // 99990 / 100
    EXPECT_EQ(averages.blue, 980);  // 98010 / 100
    EXPECT_EQ(averages.spread, 19); // 20 * 99 / 100
    // Sums go past 16 bits without wrapping: 100 polls of 4095.
    RawSums full;
    // 100 samples of 65535 sum to 6553500, so the sums must be wider than 16 bits for the average
    // to come back as 65535.
    for (int i = 0; i < kCalibrationPolls; ++i) {
        AddRawSample(full, 4095, 0, 65535);
    }
    EXPECT_EQ(AveragesOf(full).red, 4095);
    EXPECT_EQ(AveragesOf(full).blue, 65535);
    EXPECT_EQ(AveragesOf(full).spread, 65535);
}

TEST(HardwareInfoLayout, DataTextHasFourDigitsPerWord) {
    std::vector<uint16_t> words(kHardwareInfoWords);
    // Word i holds i*257, so word 2 is 514 and prints as 0202; with word 1 set to 10 the text
    // starts 0000, 000a, 0202 in lowercase hex.
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<uint16_t>(i * 257);
    }
    words[1] = 10;
    words[255] = 0xFFFF;
    const std::string text = HardwareInfoDataText(words.data(), words.size());
    ASSERT_EQ(text.size(), 1024u);
    EXPECT_EQ(text.substr(0, 12), "0000000a0202");
    EXPECT_EQ(text.substr(1020), "ffff");
    EXPECT_EQ(HardwareInfoDataText(words.data(), 0), "");
}

TEST(HardwareInfoLayout, HeadSectionsInFileOrderWithDataInThirteenLines) {
    HardwareInfoHead head;
    head.versionText = "TALVEX-Vedir V1.1";
    head.firmwareVersion = "TALVEX SIM V1.1";
    head.dataText = std::string(1024, 'a');
    head.factors = {2048, 1024, 512};
    head.offsets = {11, 14, 9};
    IniDocument document;
    ASSERT_EQ(PutHardwareInfoHead(document, head), 0);
    const std::string text = IniDocumentToText(document);

    std::string expected = "[GENERAL INFO]\r\nFILE TYPE: = \"Hardware Initial File\"\r\n"
                           "SCOPE VERSION: = \"TALVEX-Vedir V1.1\"\r\n"
                           "FIRMWARE VERSION: = \"TALVEX SIM V1.1\"\r\n\r\n[HARDWARE INFO]\r\n";
    // The 1024 data characters are cut into lines of 80: twelve full lines take 960, leaving 64
    // for the thirteenth.
    for (int line = 1; line <= 13; ++line) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "DATA Line%04d = \"", line);
        expected += tag + std::string(line < 13 ? 80 : 64, 'a') + "\"\r\n";
    }
    expected += "\r\n[CALIBRATION FACTOR]\r\nRED = 2048\r\nGREEN = 1024\r\nBLUE = 512\r\n\r\n"
                "[OFFSET]\r\nRED = 11\r\nGREEN = 14\r\nBLUE = 9\r\n\r\n";
    EXPECT_EQ(text, expected);

    // Read back, DATA is the whole text again.
    IniDocument back;
    // Reading back joins the numbered DATA lines into one value; the buffer holds 1024 characters
    // plus the terminator.
    IniReadText(back, text);
    char buffer[1025] = {};
    EXPECT_EQ(Ini_GetStringIntoBuffer(&back, "HARDWARE INFO", "DATA", buffer, sizeof buffer), 1);
    EXPECT_EQ(std::string(buffer), head.dataText);
}

} // namespace
