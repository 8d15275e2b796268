/*
 * Holds the valid range and fallback of each parameter word, checks blocks and row tables against
 * them, maps a transfer argument to a set and a run of rows, and keeps a RAM and an EEPROM copy of
 * every parameter set. An out-of-range word is replaced in place with its fallback, and each check
 * returns how many words it replaced. ParameterStore::write copies words into RAM and checks only
 * those, store copies RAM to EEPROM unchecked, and load copies back and checks every set.
 */
#include "sensor-sim/params.h"

#include <algorithm>

namespace tsim {

Range paramRange(int word, int rows) {
    // MAX VEC NO may go up to the sensor's row count.
    const auto maxRows = static_cast<std::uint16_t>(rows);
    switch (word) {
    case kPower:
        return {0, 1000, 500};
    case kPowerMode:
        return {0, 1, 0};
    case kAverage:
        return {0, 1024, 1};
    case kEvaluationMode:
        return {0, 6, 1};
    case kHoldFail:
        return {0, 0xFFFF, 10};
    case kIntLim:
        return {0, 4095, 0};
    case kMaxVecNo:
        return {0, maxRows, 1};
    case kDigitalOutMode:
        return {0, 2, 0};
    case kTrigger:
        return {0, 6, 0};
    case kExternTeach:
        return {0, 3, 0};
    case kCalculationMode:
        return {0, 3, 0};
    case kDynWinLo:
        return {0, 4095, 3200};
    case kDynWinHi:
        return {0, 4095, 3300};
    case kColorGroup:
        return {0, 1, 0};
    case kLedMode:
        return {0, 3, 0};
    case kGain:
        return {0, 8, 5};
    case kIntegral:
        return {0, 250, 1};
    default:
        // Any word without a case accepts every 16-bit value.
        return {0, 0xFFFF, 0};
    }
}

// word is the position within one row, as checkRows passes i modulo kRowWords.
Range rowRange(int word) {
    if (word <= kCell4) {
        // Coordinates reach 10000 (s); tolerances and thresholds stay below that too.
        return {0, 10000, 1};
    }
    if (word == kGroup) {
        return {0, 2, 0};
    }
    // Any other row word accepts every value; HOLD falls back to 10, the rest to 0.
    return {0, 0xFFFF, word == kHold ? std::uint16_t{10} : std::uint16_t{0}};
}

namespace {

// Reports 1 for a replaced value so that callers can add up the failures.
int checkValue(std::uint16_t& value, const Range& range) {
    if (value < range.lo || value > range.hi) {
        value = range.fallback;
        return 1;
    }
    return 0;
}

} // namespace

int checkBlock(std::span<std::uint16_t, kParamWords> block, int rows) {
    int failed = 0;
    for (int i = 0; i < kParamWords; ++i) {
        failed += checkValue(block[static_cast<std::size_t>(i)], paramRange(i, rows));
    }
    return failed;
}

int checkRows(std::span<std::uint16_t> rowWords) {
    int failed = 0;
    for (std::size_t i = 0; i < rowWords.size(); ++i) {
        // Taking i modulo kRowWords checks each word against the range of its position, which
        // holds as long as the span starts at a row boundary, as write ensures.
        failed += checkValue(rowWords[i], rowRange(static_cast<int>(i % kRowWords)));
    }
    return failed;
}

// Arguments below kSets address a parameter block. Above that, with 64 rows, argument a gives set
// (a - 2) / 2 from row 0 or 32 as a is even or odd, so 5 gives set 1 from row 32; with any other
// row count, a gives set a - 2 with all rows, so 3 gives set 1.
Transfer resolveTransfer(std::uint16_t argument, int rows) {
    Transfer t;
    if (argument < kSets) {
        t.kind = Transfer::Block;
        t.set = argument;
        return t;
    }
    if (rows == 64 && argument <= 5) {
        t.kind = Transfer::Rows;
        t.set = (argument - 2) / 2;
        t.firstRow = ((argument - 2) % 2) * 32;
        t.rowCount = 32;
        return t;
    }
    if (rows != 64 && argument <= 3) {
        t.kind = Transfer::Rows;
        t.set = argument - 2;
        t.firstRow = 0;
        t.rowCount = rows;
        return t;
    }
    // Any other argument returns the Transfer as default-constructed.
    return t;
}

ParameterSet defaultParameterSet(int rows, int set) {
    ParameterSet p;
    p.block = {500, 0, 1, 0, 10, 100, 3, 1, 0, 0, 0, 3200, 3300, 0, 0, 5, 1};
    p.rows.assign(static_cast<std::size_t>(rows * kRowWords), 0);
    for (int r = 0; r < rows; ++r) {
        auto* row = &p.rows[static_cast<std::size_t>(r * kRowWords)];
        std::fill(row, row + 5, std::uint16_t{1});
        row[kHold] = 10;
        // The spare word holds a value of its own in every row and set, so that a program
        // that does not send it back as it came shows up.
        row[kSpare] = static_cast<std::uint16_t>(0xA000 + set * 0x100 + r);
    }
    // Three taught colours (X, Y, CTO, INT, ITO) along the path the demo signal wanders,
    // so that the detected colour changes now and then.
    const std::uint16_t taught[3][5] = {
        {1540, 1390, 110, 1190, 500},
        {1310, 1420, 110, 1020, 500},
        {1230, 1300, 110, 1060, 500},
    };
    // Only the first three rows are taught, fewer if the sensor has fewer rows; their groups
    // alternate 0, 1, 0.
    for (int r = 0; r < 3 && r < rows; ++r) {
        auto* row = &p.rows[static_cast<std::size_t>(r * kRowWords)];
        std::copy(taught[r], taught[r] + 5, row);
        row[kGroup] = static_cast<std::uint16_t>(r % 2);
    }
    if (set == 1) {
        p.block[kEvaluationMode] = 1; // BEST HIT in the second set
    }
    return p;
}

ParameterStore::ParameterStore(int rows) : rows_(rows) {
    for (int s = 0; s < kSets; ++s) {
        // EEPROM starts as a copy of RAM, so a load before any store brings back the defaults.
        ram_[static_cast<std::size_t>(s)] = defaultParameterSet(rows, s);
        eeprom_[static_cast<std::size_t>(s)] = ram_[static_cast<std::size_t>(s)];
    }
}

int ParameterStore::write(const Transfer& transfer, std::span<const std::uint16_t> words) {
    ParameterSet& target = ram(transfer.set);
    if (transfer.kind == Transfer::Block) {
        // Exactly kParamWords words are copied, so the caller passes at least that many.
        std::copy_n(words.begin(), kParamWords, target.block.begin());
        return checkBlock(target.block, rows_);
    }
    const auto first = static_cast<std::size_t>(transfer.firstRow * kRowWords);
    // Row words start at firstRow * kRowWords, and only the written run is checked, so other rows
    // keep their values unchecked.
    std::copy(words.begin(), words.end(), target.rows.begin() + static_cast<std::ptrdiff_t>(first));
    return checkRows(std::span<std::uint16_t>(target.rows).subspan(first, words.size()));
}

std::vector<std::uint16_t> ParameterStore::read(const Transfer& transfer) const {
    const ParameterSet& source = ram(transfer.set);
    if (transfer.kind == Transfer::Block) {
        return {source.block.begin(), source.block.end()};
    }
    const auto first = static_cast<std::ptrdiff_t>(transfer.firstRow * kRowWords);
    return {source.rows.begin() + first,
            source.rows.begin() + first + static_cast<std::ptrdiff_t>(transfer.words())};
}

void ParameterStore::store() {
    eeprom_ = ram_;
}

int ParameterStore::load() {
    // The check fixes out-of-range words in RAM only; EEPROM keeps them as stored, and the count
    // covers every set.
    ram_ = eeprom_;
    int failed = 0;
    for (auto& set : ram_) {
        failed += checkBlock(set.block, rows_);
        failed += checkRows(set.rows);
    }
    return failed;
}

} // namespace tsim
