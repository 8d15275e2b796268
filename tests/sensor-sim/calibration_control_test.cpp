// What an operator can check against the simulator: the hardware information block and the
// calibration it holds, printed by control lines, and the plausibility count it reports
// when a calibration write is refused.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "sensor-sim/calibration_info.h"
#include "sensor-sim/control.h"
#include "sensor-sim/orders.h"
#include "sensor-sim/sensor.h"
#include "sim_harness.h"

using simtest::Link;
using simtest::TcpSim;
using tsim::Bytes;
using Words = std::vector<std::uint16_t>;

namespace {

std::string hexOf(const Words& words) {
    std::string text;
    char digits[5];
    for (std::uint16_t w : words) {
        std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(w));
        text += digits;
    }
    return text;
}

} // namespace

TEST(SimCalibrationControl, HardwareBlockHoldsTheDocumentedWords) {
    struct Case {
        int rows;
        std::uint16_t firmware;
    };
    for (const Case c : {Case{64, 0x0101}, Case{31, 0x0100}}) {
        SCOPED_TRACE(c.rows);
        tsim::SensorConfig config;
        config.rows = c.rows;
        config.cycleMicros = 250;
        config.baudIndex = 2;
        tsim::Sensor sensor(config);
        simtest::exchange(sensor, tsim::kOrdEepromStore, 0);
        const Words w = tsim::bytesToWords(
            simtest::exchange(sensor, tsim::kOrdHwInfo, tsim::kHwInfoKey).payload);
        ASSERT_EQ(w.size(), 256u);
        EXPECT_EQ(Words(w.begin(), w.begin() + 9),
                  (Words{0x2BAD, c.firmware, static_cast<std::uint16_t>(c.rows), 0x5EB5, 0x0001, 3,
                         1, 2, 250}));
        for (std::size_t i = 9; i < w.size(); ++i) {
            ASSERT_EQ(w[i], static_cast<std::uint16_t>((i * 0x9E37u) ^ (i * 8))) << i;
        }
        const std::string line = tsim::hardwareInfoLine(w);
        EXPECT_EQ(line, "HWINFO " + hexOf(w));
        EXPECT_EQ(line.size(), 7u + 1024u);
    }
}

TEST(SimCalibrationControl, ControlLinesParse) {
    EXPECT_EQ(tsim::parseCommand("hwinfo").kind, tsim::Command::Kind::HwInfo);
    EXPECT_EQ(tsim::parseCommand("calibration\r\n").kind, tsim::Command::Kind::Calibration);
    for (const char* bad : {"hwinfo 1", "calibration now"}) {
        EXPECT_EQ(tsim::parseCommand(bad).kind, tsim::Command::Kind::Invalid) << bad;
    }
}

// Over the wire: the block the program receives is the one `hwinfo` prints; `calibration`
// follows writes and detection; an armed plausibility count answers the next write.
TEST(SimCalibrationControl, LinesMatchTheWireAndPlausibilityRefuses) {
    TcpSim sim;
    ASSERT_GT(sim.port, 0);
    Link link(Link::connectTcp(sim.port));
    ASSERT_GE(link.fd(), 0);

    const Bytes info = link.exchange(tsim::encodeFrame(tsim::kOrdHwInfo, tsim::kHwInfoKey));
    ASSERT_EQ(info.size(), 8u + 512u);
    const Words words = tsim::bytesToWords(Bytes(info.begin() + 8, info.end()));
    EXPECT_EQ(sim.process.command("hwinfo"), "HWINFO " + hexOf(words));

    EXPECT_EQ(sim.process.command("calibration"), "CALIBRATION 1024 1024 1024 11 14 9");
    Bytes reply = link.exchange(simtest::order(tsim::kOrdCalWrite, 0, {2048, 1000, 512}));
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(reply[2] | (reply[3] << 8), 0);
    reply = link.exchange(simtest::order(tsim::kOrdCalWrite, 1, {100, 200, 300}));
    EXPECT_EQ(reply[2] | (reply[3] << 8), 0);
    EXPECT_EQ(sim.process.command("calibration"), "CALIBRATION 2048 1000 512 100 200 300");
    link.exchange(tsim::encodeFrame(tsim::kOrdOffsetDetect, 1));
    EXPECT_EQ(sim.process.command("calibration"), "CALIBRATION 2048 1000 512 11 14 9");

    EXPECT_EQ(sim.process.command("plausibility 3"), "OK");
    reply = link.exchange(simtest::order(tsim::kOrdCalWrite, 0, {1000, 1000, 1000}));
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(reply[1], tsim::kOrdCalWrite);
    EXPECT_EQ(reply[2] | (reply[3] << 8), 3);
    // Only the next one: the following write is answered with its own count again.
    reply = link.exchange(simtest::order(tsim::kOrdCalWrite, 1, {100, 5000, 300}));
    EXPECT_EQ(reply[2] | (reply[3] << 8), 1);
}
