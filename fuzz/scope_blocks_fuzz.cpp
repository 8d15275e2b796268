// The scope's blocks as the sensor sends them after a scan: any bytes in the place of the
// four blocks of 266 bytes, checked one by one with CheckScopeBlock, each good one copied into
// the copy area and unrolled around its trigger position into a trace, the fourth also into
// the two digital lines; and any bytes as the reply of a cycle-time order.
//
// What must hold: nothing is read or written outside the block, the copy area or the traces
// (each has exactly its size on the heap); a block is taken only when its header and data
// checks hold, and then its words are exactly the payload's; the unrolled trace holds only
// words of the ring (never the trigger position word, never anything from outside); the
// digital lines are 2 or 3 and 0 or 1; the cycle time is always a number.
//
// The first four input bytes pick the trigger mode and pre-trigger values; the rest is the
// blocks' bytes, the first one of the rest also the cycle-time reply.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "link/frame.h"
#include "scope/scope_arithmetic.h"
#include "scope/scope_frames.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void CheckOneBlock(const uint8_t* bytes, std::size_t size, uint16_t mode, uint16_t preTrigger,
                   bool digital) {
    // Exactly the bytes there are: the last block may be cut short.
    auto block = std::make_unique<uint8_t[]>(size == 0 ? 1 : size);
    std::memcpy(block.get(), bytes, size);
    auto copy = std::make_unique<uint16_t[]>(kScopeBlockWords);
    std::fill(copy.get(), copy.get() + kScopeBlockWords, 0xBEEF);
    const BlockCheck check = CheckScopeBlock(block.get(), size, copy.get(), kScopeBlockWords);
    if (check != BLOCK_OK) {
        Require(check == BLOCK_BAD_HEADER || check == BLOCK_BAD_DATA);
        // A refused block leaves the copy area as it was.
        for (int i = 0; i < kScopeBlockWords; ++i) {
            Require(copy[i] == 0xBEEF);
        }
        return;
    }
    Require(size >= kHeaderSize && HeaderValid(block.get()));
    const ReplyFields fields = ReplyFieldsFromHeader(block.get());
    Require(fields.length > 0 && kHeaderSize + fields.length <= size);
    Require(PayloadValid(block.get(), size, fields));
    const std::size_t words = std::min<std::size_t>(fields.length / 2, kScopeBlockWords);
    for (std::size_t i = 0; i < words; ++i) {
        const uint16_t expected = static_cast<uint16_t>(block[kHeaderSize + 2 * i] |
                                                        (block[kHeaderSize + 2 * i + 1] << 8));
        Require(copy[i] == expected);
    }

    auto trace = std::make_unique<uint16_t[]>(kScopeSamples);
    UnrollBlock(copy.get(), mode, preTrigger, trace.get());
    for (int i = 0; i < kScopeSamples; ++i) {
        // Every trace word comes from the ring, which is the first 128 words.
        Require(std::find(copy.get(), copy.get() + kScopeSamples, trace[i]) !=
                copy.get() + kScopeSamples);
    }
    if (mode == TRIGGER_SINGLE_SHOT) {
        Require(std::memcmp(trace.get(), copy.get(), kScopeSamples * sizeof(uint16_t)) == 0);
    }
    if (digital) {
        auto bit0 = std::make_unique<uint16_t[]>(kScopeSamples);
        auto bit1 = std::make_unique<uint16_t[]>(kScopeSamples);
        DigitalLines(trace.get(), bit0.get(), bit1.get());
        for (int i = 0; i < kScopeSamples; ++i) {
            Require(bit0[i] == 2 || bit0[i] == 3);
            Require(bit1[i] <= 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const uint16_t mode = static_cast<uint16_t>(data[0] % 5);
    const uint16_t preTrigger = static_cast<uint16_t>(data[1] | (data[2] << 8));
    const std::size_t blockSizeShift = data[3] % 16; // now and then blocks of another size
    data += 4;
    size -= 4;

    const std::size_t blockBytes =
        blockSizeShift == 0 ? kScopeBlockBytes : kScopeBlockBytes - 8 + blockSizeShift;
    for (int b = 0; b < kScopeBlockCount; ++b) {
        const std::size_t start = static_cast<std::size_t>(b) * blockBytes;
        if (start >= size) {
            break;
        }
        const std::size_t n = std::min(blockBytes, size - start);
        CheckOneBlock(data + start, n, mode, preTrigger, b == kScopeBlockCount - 1);
    }

    auto reply = std::make_unique<uint8_t[]>(size == 0 ? 1 : size);
    std::memcpy(reply.get(), data, size);
    const double cycle = CycleTimeFromReply(reply.get(), size);
    Require(!std::isnan(cycle));
    CycleTimePlaces(cycle);
    FrequencyPlaces(cycle);
    ScanFrequency(cycle);
    return 0;
}
