#pragma once

// CRC-8 of the sensor link: the Dallas/Maxim 1-Wire table (reflected polynomial 0x8C),
// started at 0xAA, no final XOR. An empty sequence gives the start value.

#include <array>
#include <cstdint>
#include <span>

namespace tsim {

inline constexpr std::uint8_t kCrcStart = 0xAA;

const std::array<std::uint8_t, 256>& crc8Table();

std::uint8_t crc8(std::span<const std::uint8_t> bytes, std::uint8_t start = kCrcStart);

} // namespace tsim
