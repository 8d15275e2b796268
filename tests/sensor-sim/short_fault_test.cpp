// The short fault: a valid frame that carries only the first half of its payload's words.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "sensor-sim/crc8.h"
#include "sensor-sim/faults.h"
#include "sensor-sim/frame.h"
#include "sensor-sim/orders.h"

namespace {

std::vector<std::uint16_t> Counting(std::size_t n) {
    std::vector<std::uint16_t> words(n);
    for (std::size_t i = 0; i < n; ++i) {
        words[i] = static_cast<std::uint16_t>(0x1100 + i);
    }
    return words;
}

} // namespace

TEST(ShortFault, SendsAValidFrameWithTheFirstHalfOfTheWords) {
    struct Case {
        std::size_t payloadBytes;
        std::size_t keptBytes;
    };
    // A 20-word record keeps 10 words; an odd byte and an odd word count are cut to whole
    // words below the half.
    for (const Case c : {Case{40, 20}, Case{41, 20}, Case{6, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.payloadBytes);
        const auto words = Counting((c.payloadBytes + 1) / 2);
        tsim::Bytes payload = tsim::wordsToBytes(words);
        payload.resize(c.payloadBytes);
        const tsim::Bytes frame = tsim::encodeFrame(tsim::kOrdMeasure, 7, payload);

        tsim::FaultInjector faults;
        const auto request = tsim::parseFaultKind("short");
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(tsim::faultName(*request), "short");
        faults.arm(*request);
        const auto out = faults.shape(frame);

        ASSERT_EQ(out.bytes.size(), tsim::kHeaderSize + c.keptBytes);
        EXPECT_FALSE(out.close);
        EXPECT_TRUE(tsim::headerValid(out.bytes));
        EXPECT_EQ(tsim::headerOrder(out.bytes), tsim::kOrdMeasure);
        EXPECT_EQ(tsim::headerArgument(out.bytes), 7);
        EXPECT_EQ(tsim::headerLength(out.bytes), c.keptBytes);
        const std::span<const std::uint8_t> kept(out.bytes.data() + tsim::kHeaderSize, c.keptBytes);
        EXPECT_EQ(tsim::crc8(kept), out.bytes[6]);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), payload.begin()));
        // Used up by the one frame.
        EXPECT_EQ(faults.armed().kind, tsim::FaultKind::None);
    }
}

TEST(ShortFault, LeavesFramesWithoutPayloadAlone) {
    const tsim::Bytes headerOnly = tsim::encodeFrame(tsim::kOrdParaWrite, 0);
    tsim::FaultInjector faults;
    faults.arm({tsim::FaultKind::Short, 0, 1});
    EXPECT_EQ(faults.shape(headerOnly).bytes, headerOnly);
    // Still armed for the next frame with a payload.
    EXPECT_EQ(faults.armed().kind, tsim::FaultKind::Short);
}
