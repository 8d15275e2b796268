/*
 * Builds the 256-entry lookup table at compile time and folds each byte through it, so each input
 * byte costs one table read; crc8Table hands out the same table.
 */
#include "sensor-sim/crc8.h"

namespace tsim {

namespace {

// Entry i is the byte i shifted right eight times, XORed with the polynomial each time a 1 bit
// drops off the low end.
constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        auto value = static_cast<std::uint8_t>(i);
        for (int bit = 0; bit < 8; ++bit) {
            const bool low = (value & 1u) != 0;
            value = static_cast<std::uint8_t>(value >> 1);
            if (low) {
                value ^= 0x8C;
            }
        }
        table[static_cast<std::size_t>(i)] = value;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kTable = makeTable();

} // namespace

const std::array<std::uint8_t, 256>& crc8Table() {
    return kTable;
}

std::uint8_t crc8(std::span<const std::uint8_t> bytes, std::uint8_t start) {
    std::uint8_t value = start;
    for (std::uint8_t byte : bytes) {
        value = kTable[static_cast<std::uint8_t>(value ^ byte)];
    }
    return value;
}

} // namespace tsim
