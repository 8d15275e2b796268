// The sensor model's answers to each order: parameter sets in RAM and EEPROM with the
// plausibility check, calibration, cycle time, baud rate, hardware information, the
// triggered recording, and status replies for what it cannot carry out.

#include <numeric>

#include <gtest/gtest.h>

#include "sensor-sim/orders.h"
#include "sensor-sim/params.h"
#include "sensor-sim/sensor.h"
#include "sim_harness.h"

using simtest::exchange;
using tsim::ParsedFrame;
using Words = std::vector<std::uint16_t>;

namespace {

tsim::Sensor makeSensor(int rows = 64) {
    tsim::SensorConfig config;
    config.rows = rows;
    return tsim::Sensor(config);
}

// Teach-row words that pass the plausibility check and differ from word to word.
Words rowWords(int rows, int seed) {
    // Each row is kRowWords words; the group word cycles through 0 to 2 and every other word stays
    // below 9000, both within the plausibility limits.
    Words w(static_cast<std::size_t>(rows * tsim::kRowWords));
    for (std::size_t i = 0; i < w.size(); ++i) {
        const int word = static_cast<int>(i % tsim::kRowWords);
        if (word == tsim::kGroup) {
            w[i] = static_cast<std::uint16_t>((i / tsim::kRowWords + seed) % 3);
        } else {
            w[i] = static_cast<std::uint16_t>((i * 7 + seed * 131) % 9000);
        }
    }
    return w;
}

Words plausibleBlock(int seed) {
    // 17 block words; the first and last vary with the seed so that the two sets differ.
    return {static_cast<std::uint16_t>(100 + seed),
            1,
            8,
            2,
            25,
            300,
            12,
            2,
            6,
            0,
            3,
            1000,
            2000,
            1,
            3,
            7,
            static_cast<std::uint16_t>(50 + seed)};
}

// A status reply carries its code as the argument and no payload.
void expectStatus(const ParsedFrame& reply, std::uint16_t code) {
    EXPECT_EQ(reply.order, tsim::kOrdStatus);
    EXPECT_EQ(reply.argument, code);
    EXPECT_TRUE(reply.payload.empty());
}

} // namespace

TEST(SensorParameters, WriteAndReadBackBothSetsWith64Rows) {
    tsim::Sensor sensor = makeSensor(64);
    for (int set = 0; set < 2; ++set) {
        const Words block = plausibleBlock(set);
        const Words rows = rowWords(64, set + 1);
        const Words low(rows.begin(), rows.begin() + 256);
        const Words high(rows.begin() + 256, rows.end());
        const auto s = static_cast<std::uint16_t>(set);
        // Set s is written as its block with argument s, its low 32 rows with 2s + 2 and its high
        // 32 rows with 2s + 3: arguments 0, 2, 3 for set 0 and 1, 4, 5 for set 1.
        for (const auto& [argument, words] :
             {std::pair{s, block}, std::pair{static_cast<std::uint16_t>(s * 2 + 2), low},
              std::pair{static_cast<std::uint16_t>(s * 2 + 3), high}}) {
            const ParsedFrame reply = exchange(sensor, tsim::kOrdParaWrite, argument, words);
            EXPECT_EQ(reply.order, tsim::kOrdParaWrite);
            // The reply argument is the number of implausible values, 0 here.
            EXPECT_EQ(reply.argument, 0) << "plausibility count for argument " << argument;
            EXPECT_TRUE(reply.payload.empty());
        }
    }
    for (int set = 0; set < 2; ++set) {
        const auto s = static_cast<std::uint16_t>(set);
        const Words rows = rowWords(64, set + 1);
        ParsedFrame reply = exchange(sensor, tsim::kOrdParaRead, s);
        EXPECT_EQ(reply.order, tsim::kOrdParaRead);
        EXPECT_EQ(tsim::bytesToWords(reply.payload), plausibleBlock(set));
        reply = exchange(sensor, tsim::kOrdParaRead, static_cast<std::uint16_t>(s * 2 + 2));
        EXPECT_EQ(tsim::bytesToWords(reply.payload), Words(rows.begin(), rows.begin() + 256));
        reply = exchange(sensor, tsim::kOrdParaRead, static_cast<std::uint16_t>(s * 2 + 3));
        EXPECT_EQ(tsim::bytesToWords(reply.payload), Words(rows.begin() + 256, rows.end()));
    }
}

TEST(SensorParameters, Version10SensorCarries31RowsInOneFrame) {
    tsim::Sensor sensor = makeSensor(31);
    for (std::uint16_t set = 0; set < 2; ++set) {
        const Words rows = rowWords(31, set + 5);
        ASSERT_EQ(rows.size(), 248u);
        // 31 rows of 8 words are 248 words, one frame per set, at argument set + 2.
        const ParsedFrame w = exchange(sensor, tsim::kOrdParaWrite, set + 2, rows);
        EXPECT_EQ(w.order, tsim::kOrdParaWrite);
        EXPECT_EQ(w.argument, 0);
    }
    for (std::uint16_t set = 0; set < 2; ++set) {
        const ParsedFrame r = exchange(sensor, tsim::kOrdParaRead, set + 2);
        EXPECT_EQ(r.payload.size(), 496u);
        EXPECT_EQ(tsim::bytesToWords(r.payload), rowWords(31, set + 5));
    }
    // What only a 64-row sensor understands is refused, not half carried out.
    expectStatus(exchange(sensor, tsim::kOrdParaRead, 4), tsim::kStatusInvalidOrder);
    expectStatus(exchange(sensor, tsim::kOrdParaWrite, 2, rowWords(32, 1)),
                 tsim::kStatusInvalidOrder);
    EXPECT_EQ(tsim::bytesToWords(exchange(sensor, tsim::kOrdParaRead, 2).payload), rowWords(31, 5));
}

TEST(SensorParameters, WrongArgumentOrLengthIsRefusedWithStatus1) {
    tsim::Sensor sensor = makeSensor(64);
    const Words before = tsim::bytesToWords(exchange(sensor, tsim::kOrdParaRead, 0).payload);
    struct Case {
        std::uint16_t argument;
        std::size_t words;
    };
    // Refused: argument 6, a block of 16 or 18 words instead of 17, 255 row words instead of 256,
    // and 17 words at a row argument.
    for (const Case c : {Case{6, 17}, Case{0, 16}, Case{0, 18}, Case{2, 255}, Case{3, 17}}) {
        expectStatus(exchange(sensor, tsim::kOrdParaWrite, c.argument, Words(c.words, 1)),
                     tsim::kStatusInvalidOrder);
    }
    expectStatus(exchange(sensor, tsim::kOrdParaRead, 6), tsim::kStatusInvalidOrder);
    // No refused write changed set 0's block.
    EXPECT_EQ(tsim::bytesToWords(exchange(sensor, tsim::kOrdParaRead, 0).payload), before);
}

TEST(SensorParameters, ImplausibleValuesAreReplacedAndCounted) {
    tsim::Sensor sensor = makeSensor(64);
    Words block = plausibleBlock(0);
    block[tsim::kPower] = 1001;       // above full power
    block[tsim::kEvaluationMode] = 7; // no such mode
    block[tsim::kMaxVecNo] = 65;      // more rows than there are
    block[tsim::kIntegral] = 251;     // above 250
    // Each replaced value is counted, so four bad words give argument 4.
    const ParsedFrame reply = exchange(sensor, tsim::kOrdParaWrite, 1, block);
    EXPECT_EQ(reply.argument, 4);
    const Words stored = tsim::bytesToWords(exchange(sensor, tsim::kOrdParaRead, 1).payload);
    Words expected = block;
    // The replacements are 500 for power, 1 for evaluation mode, MaxVecNo and integral; every
    // other word is stored as sent.
    expected[tsim::kPower] = 500;
    expected[tsim::kEvaluationMode] = 1;
    expected[tsim::kMaxVecNo] = 1;
    expected[tsim::kIntegral] = 1;
    EXPECT_EQ(stored, expected);

    Words rows = rowWords(64, 0);
    rows[3 * 8 + tsim::kGroup] = 3;       // group above 2
    rows[40 * 8 + 1] = 10001;             // coordinate beyond every scale
    rows[40 * 8 + tsim::kSpare] = 0xFFFF; // spare word: anything goes
    // Each half reports only its own count: row 3's group in the low half, row 40's coordinate in
    // the high half.
    EXPECT_EQ(
        exchange(sensor, tsim::kOrdParaWrite, 2, Words(rows.begin(), rows.begin() + 256)).argument,
        1);
    EXPECT_EQ(
        exchange(sensor, tsim::kOrdParaWrite, 3, Words(rows.begin() + 256, rows.end())).argument,
        1);
    const Words high = tsim::bytesToWords(exchange(sensor, tsim::kOrdParaRead, 3).payload);
    // Row 40 sits at row 8 of the high half, which starts at row 32; its coordinate was replaced
    // by 1 and its spare word kept.
    EXPECT_EQ(high[(40 - 32) * 8 + 1], 1);
    EXPECT_EQ(high[(40 - 32) * 8 + tsim::kSpare], 0xFFFF);
    // Row 3's group word, index 5 within the row, was replaced by 0.
    EXPECT_EQ(tsim::bytesToWords(exchange(sensor, tsim::kOrdParaRead, 2).payload)[3 * 8 + 5], 0);
}

TEST(SensorParameters, Version10SensorLimitsMaxVecNoTo31) {
    tsim::Sensor sensor = makeSensor(31);
    Words block = plausibleBlock(0);
    block[tsim::kMaxVecNo] = 31;
    EXPECT_EQ(exchange(sensor, tsim::kOrdParaWrite, 0, block).argument, 0);
    block[tsim::kMaxVecNo] = 32;
    // On a 31-row sensor MaxVecNo 32 is counted as implausible.
    EXPECT_EQ(exchange(sensor, tsim::kOrdParaWrite, 0, block).argument, 1);
}

TEST(SensorParameters, EepromStoreAndLoadCoverBothSets) {
    tsim::Sensor sensor = makeSensor(64);
    const Words rows = rowWords(64, 9);
    const Words high(rows.begin() + 256, rows.end());
    exchange(sensor, tsim::kOrdParaWrite, 0, plausibleBlock(3));
    exchange(sensor, tsim::kOrdParaWrite, 5, high);
    // Storing copies the RAM sets to EEPROM, including set 1's high rows written with argument 5.
    const ParsedFrame stored = exchange(sensor, tsim::kOrdEepromStore, 0);
    EXPECT_EQ(stored.order, tsim::kOrdEepromStore);
    EXPECT_TRUE(stored.payload.empty());

    // RAM changes afterwards are undone by a load.
    exchange(sensor, tsim::kOrdParaWrite, 0, plausibleBlock(7));
    exchange(sensor, tsim::kOrdParaWrite, 5, Words(256, 4));
    // Loading restores both the block and the rows written after the store.
    const ParsedFrame loaded = exchange(sensor, tsim::kOrdEepromLoad, 0);
    EXPECT_EQ(loaded.order, tsim::kOrdEepromLoad);
    EXPECT_EQ(loaded.argument, 0);
    EXPECT_EQ(tsim::bytesToWords(exchange(sensor, tsim::kOrdParaRead, 0).payload),
              plausibleBlock(3));
    EXPECT_EQ(tsim::bytesToWords(exchange(sensor, tsim::kOrdParaRead, 5).payload), high);
}

TEST(SensorParameters, PlausibilityOverrideAppliesToTheNextWriteAndLoadReplies) {
    tsim::Sensor sensor = makeSensor(64);
    // The override value 2 replaces the plausibility count in the next two write or load replies.
    sensor.setPlausibilityOverride(2, 2);
    EXPECT_EQ(exchange(sensor, tsim::kOrdParaWrite, 0, plausibleBlock(0)).argument, 2);
    EXPECT_EQ(exchange(sensor, tsim::kOrdParaRead, 0).argument, 0); // reads do not count
    EXPECT_EQ(exchange(sensor, tsim::kOrdEepromLoad, 0).argument, 2);
    // Both uses are spent, so the real count, 0, comes back.
    EXPECT_EQ(exchange(sensor, tsim::kOrdParaWrite, 0, plausibleBlock(0)).argument, 0);

    // A count of 0 keeps the override until value 0 is set, and calibration writes report it too.
    sensor.setPlausibilityOverride(5, 0); // until cleared
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(exchange(sensor, tsim::kOrdCalWrite, 0, {1024, 1024, 1024}).argument, 5);
    }
    sensor.setPlausibilityOverride(0, 0);
    EXPECT_EQ(exchange(sensor, tsim::kOrdCalWrite, 0, {1024, 1024, 1024}).argument, 0);
}

TEST(SensorOrders, UnknownOrdersGetStatus1) {
    tsim::Sensor sensor = makeSensor();
    // Each unknown order is answered with status 1 and no payload.
    for (int ord : {0, 5, 6, 9, 99, 104, 111, 184, 193, 195, 255}) {
        SCOPED_TRACE(ord);
        expectStatus(exchange(sensor, static_cast<std::uint8_t>(ord), 0), 1);
    }
}

TEST(SensorOrders, DamagedOrderIsNotCarriedOutAndGetsStatus2) {
    tsim::Sensor sensor = makeSensor();
    // handle() is called directly with a frame already marked as damaged in its data.
    tsim::ParsedFrame damaged;
    damaged.status = tsim::FrameStatus::BadData;
    damaged.order = tsim::kOrdCalWrite;
    const auto replies = sensor.handle(damaged, 1.0);
    ASSERT_EQ(replies.size(), 1u);
    expectStatus(simtest::parseAll(replies[0]).at(0), tsim::kStatusCommError);
    // The calibration factors keep their defaults of 1024, so the order was not carried out.
    EXPECT_EQ(sensor.calibration().factors, (std::array<std::uint16_t, 3>{1024, 1024, 1024}));
}

TEST(SensorOrders, IdentificationTextIsZeroTerminated) {
    tsim::Sensor sensor = makeSensor(31);
    ParsedFrame reply = exchange(sensor, tsim::kOrdIdent, 0);
    EXPECT_EQ(reply.order, tsim::kOrdIdent);
    EXPECT_EQ(std::string(reply.payload.begin(), reply.payload.end()),
              std::string("TALVEX SIM V1.0") + '\0');
    sensor.setIdent("MY SENSOR 7");
    reply = exchange(sensor, tsim::kOrdIdent, 0);
    EXPECT_EQ(std::string(reply.payload.begin(), reply.payload.end()),
              std::string("MY SENSOR 7") + '\0');
    sensor.setIdent(std::string(400, 'x'));
    // Text longer than kMaxIdentLength is cut to that length, with the zero terminator added.
    EXPECT_EQ(exchange(sensor, tsim::kOrdIdent, 0).payload.size(), tsim::kMaxIdentLength + 1);
}

TEST(SensorOrders, HardwareInfoNeedsItsKey) {
    tsim::Sensor sensor = makeSensor();
    const ParsedFrame reply = exchange(sensor, tsim::kOrdHwInfo, tsim::kHwInfoKey);
    EXPECT_EQ(reply.order, tsim::kOrdHwInfo);
    // 512 bytes, 256 words, of which word 2 holds the row count.
    ASSERT_EQ(reply.payload.size(), 512u);
    const Words words = tsim::bytesToWords(reply.payload);
    EXPECT_EQ(words[0], 0x2BAD);
    EXPECT_EQ(words[2], 64);
    // Every listed wrong key gets status 1.
    for (std::uint16_t wrong : {0, 11180, 11182, 0xFFFF}) {
        expectStatus(exchange(sensor, tsim::kOrdHwInfo, wrong), tsim::kStatusInvalidOrder);
    }
}

TEST(SensorOrders, CalibrationFactorsAndOffsetsWithPlausibility) {
    tsim::Sensor sensor = makeSensor();
    // Argument 0 writes the three factors, argument 1 the three offsets; 0 and 4096 are accepted
    // factors.
    EXPECT_EQ(exchange(sensor, tsim::kOrdCalWrite, 0, {2048, 4096, 0}).argument, 0);
    EXPECT_EQ(exchange(sensor, tsim::kOrdCalWrite, 1, {20, 30, 40}).argument, 0);
    // The read returns the factors followed by the offsets.
    EXPECT_EQ(tsim::bytesToWords(exchange(sensor, tsim::kOrdCalRead, 0).payload),
              (Words{2048, 4096, 0, 20, 30, 40}));

    // 4097 is out of range: back to the default 1024; offsets above 2047 to 0.
    EXPECT_EQ(exchange(sensor, tsim::kOrdCalWrite, 0, {4097, 900, 5000}).argument, 2);
    // An offset of 2048 is the single out-of-range value here, so the count is 1.
    EXPECT_EQ(exchange(sensor, tsim::kOrdCalWrite, 1, {2048, 5, 6}).argument, 1);
    EXPECT_EQ(tsim::bytesToWords(exchange(sensor, tsim::kOrdCalRead, 0).payload),
              (Words{1024, 900, 1024, 0, 5, 6}));

    // Only arguments 0 and 1 exist, and exactly three words are needed.
    expectStatus(exchange(sensor, tsim::kOrdCalWrite, 2, {1, 2, 3}), tsim::kStatusInvalidOrder);
    expectStatus(exchange(sensor, tsim::kOrdCalWrite, 0, {1, 2}), tsim::kStatusInvalidOrder);
}

TEST(SensorOrders, OffsetDetectionTakesTheDarkLevel) {
    tsim::Sensor sensor = makeSensor();
    exchange(sensor, tsim::kOrdCalWrite, 1, {0, 0, 0});
    // Argument 1 stores the dark level as the offsets; argument 0 is refused.
    const ParsedFrame reply = exchange(sensor, tsim::kOrdOffsetDetect, 1);
    EXPECT_EQ(reply.order, tsim::kOrdOffsetDetect);
    const Words cal = tsim::bytesToWords(exchange(sensor, tsim::kOrdCalRead, 0).payload);
    EXPECT_EQ(cal[3], tsim::kDarkLevel.r);
    EXPECT_EQ(cal[4], tsim::kDarkLevel.g);
    EXPECT_EQ(cal[5], tsim::kDarkLevel.b);
    expectStatus(exchange(sensor, tsim::kOrdOffsetDetect, 0), tsim::kStatusInvalidOrder);
}

TEST(SensorOrders, SelfCalibrationReportsFactorsThatReachTheSetValue) {
    tsim::Sensor sensor = makeSensor();
    sensor.optics().setTarget(tsim::Rgb{1000, 2000, 4000});
    Words block = plausibleBlock(0);
    block[tsim::kPower] = 500; // raw = dark + signal / 2
    block[tsim::kPowerMode] = 0;
    block[tsim::kLedMode] = 0;
    block[tsim::kGain] = 5;
    exchange(sensor, tsim::kOrdParaWrite, 0, block);
    const ParsedFrame reply = exchange(sensor, tsim::kOrdSelfCal, 0);
    EXPECT_EQ(reply.order, tsim::kOrdSelfCal);
    const Words w = tsim::bytesToWords(reply.payload);
    ASSERT_EQ(w.size(), 5u);
    // Raw levels 511, 1014, 2009.
    EXPECT_EQ(w[0], 2000 * 1024 / 511);
    EXPECT_EQ(w[1], 2000 * 1024 / 1014);
    EXPECT_EQ(w[2], 2000 * 1024 / 2009);
    EXPECT_EQ(w[3], tsim::kSelfCalSetValue);
    // The last word is the spread from lowest to highest raw level: 2009 − 511 = 1498.
    EXPECT_EQ(w[4], 2009 - 511);
    // Reported, not applied.
    EXPECT_EQ(sensor.calibration().factors, (std::array<std::uint16_t, 3>{1024, 1024, 1024}));
}

TEST(SensorOrders, CycleTimeGivesTwo32BitValues) {
    tsim::SensorConfig config;
    config.cycleMicros = 250;
    tsim::Sensor sensor(config);
    const ParsedFrame reply = exchange(sensor, tsim::kOrdCycleTime, 0);
    ASSERT_EQ(reply.payload.size(), 8u);
    // Bytes are assembled lowest first into a signed 32-bit value.
    auto le32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(reply.payload[at] | (reply.payload[at + 1] << 8) |
                                         (reply.payload[at + 2] << 16) |
                                         (reply.payload[at + 3] << 24));
    };
    // The first value divided by the second times 0.01 gives the cycle in milliseconds: 250 µs
    // comes out as 0.25.
    const double cycleMs = le32(0) / (le32(4) * 0.01);
    EXPECT_NEAR(cycleMs, 0.25, 1e-6);
}

TEST(SensorOrders, BaudRateChangeTakesValidIndexesOnly) {
    tsim::Sensor sensor = makeSensor();
    // Baud index 4 is the default.
    ASSERT_EQ(sensor.baudIndex(), 4);
    const ParsedFrame reply = exchange(sensor, tsim::kOrdBaudrate, 1);
    EXPECT_EQ(reply.order, tsim::kOrdBaudrate);
    EXPECT_EQ(sensor.baudIndex(), 1);
    // Index 5 is refused and the current index is kept.
    expectStatus(exchange(sensor, tsim::kOrdBaudrate, 5), tsim::kStatusInvalidOrder);
    EXPECT_EQ(sensor.baudIndex(), 1);
}

TEST(SensorOrders, TriggeredRecordingSendsMeasureFramesUntilStopped) {
    tsim::SensorConfig config;
    config.triggerPeriod = 0.1;
    tsim::Sensor sensor(config);
    // No event is scheduled before recording starts, shown by a negative time.
    EXPECT_LT(sensor.nextEventTime(), 0.0);
    const ParsedFrame start = exchange(sensor, tsim::kOrdTrigRecord, 1, {}, 10.0);
    EXPECT_EQ(start.order, tsim::kOrdTrigRecord);
    EXPECT_TRUE(start.payload.empty());
    // The first frame is due one period, 0.1 s, after the start order.
    EXPECT_NEAR(sensor.nextEventTime(), 10.1, 1e-9);
    EXPECT_TRUE(sensor.poll(10.05).empty());

    int frames = 0;
    // Polling every 10 ms over one second gives 9 or 10 frames, as the summed float steps may end
    // just short of or past 11.0.
    for (double t = 10.0; t < 11.0; t += 0.01) {
        for (const auto& bytes : sensor.poll(t)) {
            const auto parsed = simtest::parseAll(bytes);
            ASSERT_EQ(parsed.size(), 1u);
            EXPECT_EQ(parsed[0].order, tsim::kOrdMeasure);
            const Words record = tsim::bytesToWords(parsed[0].payload);
            ASSERT_EQ(record.size(), 20u);
            // Word 9 of the 20-word record is the TRIGGER word.
            EXPECT_EQ(record[9], 1) << "TRIGGER word of a triggered frame";
            ++frames;
        }
    }
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 10);

    // Argument 0 stops the recording; afterwards nothing is sent and no event is due.
    EXPECT_EQ(exchange(sensor, tsim::kOrdTrigRecord, 0, {}, 11.0).order, tsim::kOrdTrigRecord);
    EXPECT_TRUE(sensor.poll(20.0).empty());
    EXPECT_LT(sensor.nextEventTime(), 0.0);
    // Only arguments 0 and 1 are accepted.
    expectStatus(exchange(sensor, tsim::kOrdTrigRecord, 2), tsim::kStatusInvalidOrder);
}
