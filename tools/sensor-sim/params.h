#pragma once

// The sensor's two parameter sets, each a 17-word parameter block and a teach-row block
// of 8 words per row (five cells, group, hold, spare), held in RAM and in EEPROM.
// Every value written or loaded passes a plausibility check: a value outside its range
// is replaced by its default, and the number of replaced values is what the sensor
// reports back.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tsim {

inline constexpr int kParamWords = 17;
inline constexpr int kRowWords = 8;
inline constexpr int kSets = 2;

// Parameter block word indices.
enum ParamWord : int {
    kPower = 0,
    kPowerMode = 1,
    kAverage = 2,
    kEvaluationMode = 3,
    kHoldFail = 4,
    kIntLim = 5,
    kMaxVecNo = 6,
    kDigitalOutMode = 7,
    kTrigger = 8,
    kExternTeach = 9,
    kCalculationMode = 10,
    kDynWinLo = 11,
    kDynWinHi = 12,
    kColorGroup = 13,
    kLedMode = 14,
    kGain = 15,
    kIntegral = 16,
};

// Teach-row word indices.
enum RowWord : int { kCell0 = 0, kCell4 = 4, kGroup = 5, kHold = 6, kSpare = 7 };

inline constexpr std::uint16_t kLedOff = 2;
inline constexpr std::uint16_t kTriggerPara = 6;

struct Range {
    std::uint16_t lo;
    std::uint16_t hi;
    std::uint16_t fallback;
};

// The ranges the plausibility check applies.
Range paramRange(int word, int rows);
Range rowRange(int word);

struct ParameterSet {
    std::array<std::uint16_t, kParamWords> block{};
    std::vector<std::uint16_t> rows; // rowCount * kRowWords words

    std::uint16_t cell(int row, int word) const {
        return rows[static_cast<std::size_t>(row * kRowWords + word)];
    }
};

// Replace implausible values by their defaults; return how many were replaced.
int checkBlock(std::span<std::uint16_t, kParamWords> block, int rows);
int checkRows(std::span<std::uint16_t> rowWords);

// Which part of which set a parameter transfer argument addresses.
struct Transfer {
    enum Kind { Invalid, Block, Rows } kind = Invalid;
    int set = 0;
    int firstRow = 0;
    int rowCount = 0;
    std::size_t words() const {
        return kind == Block ? kParamWords : static_cast<std::size_t>(rowCount * kRowWords);
    }
};

// 64 rows: set s block = s, rows 0-31 = s*2+2, rows 32-63 = s*2+3.
// 31 rows: set s block = s, all rows in one frame = s+2.
Transfer resolveTransfer(std::uint16_t argument, int rows);

class ParameterStore {
public:
    explicit ParameterStore(int rows);

    int rows() const { return rows_; }
    const ParameterSet& ram(int set) const { return ram_[static_cast<std::size_t>(set)]; }
    ParameterSet& ram(int set) { return ram_[static_cast<std::size_t>(set)]; }
    const ParameterSet& eeprom(int set) const { return eeprom_[static_cast<std::size_t>(set)]; }

    // Write words into RAM as the transfer addresses them; returns the plausibility count.
    // The caller has checked that words.size() == transfer.words().
    int write(const Transfer& transfer, std::span<const std::uint16_t> words);
    std::vector<std::uint16_t> read(const Transfer& transfer) const;

    // RAM of both sets to EEPROM.
    void store();
    // EEPROM of both sets to RAM, checked; returns the plausibility count.
    int load();

private:
    int rows_;
    std::array<ParameterSet, kSets> ram_;
    std::array<ParameterSet, kSets> eeprom_;
};

// Factory content of one set: sane parameters and a few taught rows.
ParameterSet defaultParameterSet(int rows, int set);

} // namespace tsim
