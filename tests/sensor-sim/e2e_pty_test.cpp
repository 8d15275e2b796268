// The simulator binary over its pseudo-terminal: the serial line the program opens,
// with pacing at the baud rate and the baud-rate change.

#include <gtest/gtest.h>

#include "sensor-sim/orders.h"
#include "sim_harness.h"

using simtest::Link;
using simtest::SimProcess;
using tsim::Bytes;

namespace {

struct PtySim {
    explicit PtySim(std::vector<std::string> extra = {})
        : process([&] {
              std::vector<std::string> args{"--pty", "--stdin-control"};
              args.insert(args.end(), extra.begin(), extra.end());
              return args;
          }()) {
        const auto line = process.readLine();
        if (line && line->starts_with("PTY ")) {
            path = line->substr(4);
        }
    }
    SimProcess process;
    std::string path;
};

Bytes measure() {
    return tsim::encodeFrame(tsim::kOrdMeasure, 0);
}

} // namespace

TEST(SimPty, IdentifiesOverTheSlaveDevice) {
    PtySim sim({"--rows", "31"});
    ASSERT_TRUE(sim.path.starts_with("/dev/pts/")) << sim.path;
    Link link(Link::openPty(sim.path));
    ASSERT_GE(link.fd(), 0);
    const Bytes id = link.exchange(tsim::encodeFrame(tsim::kOrdIdent, 0));
    ASSERT_GE(id.size(), 8u);
    EXPECT_EQ(std::string(id.begin() + 8, id.end()), std::string("TALVEX SIM V1.0") + '\0');
    // Bytes that a terminal would translate or act on (CR, LF, XON, Ctrl-C) pass
    // untouched both ways.
    const Bytes cal = simtest::order(tsim::kOrdCalWrite, 0, {0x0A0D, 0x0D0A, 0x0311});
    ASSERT_EQ(link.exchange(cal).size(), 8u);
    const Bytes read = link.exchange(tsim::encodeFrame(tsim::kOrdCalRead, 0));
    ASSERT_EQ(read.size(), 20u);
    EXPECT_EQ(tsim::bytesToWords(std::span<const std::uint8_t>(read.data() + 8, 6)),
              (std::vector<std::uint16_t>{0x0A0D, 0x0D0A, 0x0311}));
}

TEST(SimPty, PacedExchangesTakeTheirLineTime) {
    PtySim sim({"--pace"});
    Link link(Link::openPty(sim.path));
    ASSERT_GE(link.fd(), 0);
    // 8 bytes down and 48 up per exchange: 56 bytes of 10 bits at 115200 baud, 4.9 ms.
    const double start = simtest::monotonicSeconds();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(link.exchange(measure()).size(), 48u) << "exchange " << i;
    }
    const double elapsed = simtest::monotonicSeconds() - start;
    EXPECT_GE(elapsed, 0.45);
    EXPECT_EQ(sim.process.command("orders"), "ORDERS 8:100");
}

TEST(SimPty, BaudRateChangeAnswersAtTheOldRateThenSlowsDown) {
    PtySim sim({"--pace"});
    Link link(Link::openPty(sim.path));
    // The reply to the change still comes at 115200.
    double start = simtest::monotonicSeconds();
    const Bytes reply = link.exchange(tsim::encodeFrame(tsim::kOrdBaudrate, 0));
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(reply[1], tsim::kOrdBaudrate);
    // Now at 9600: a measure exchange is 56 bytes of 1.04 ms each, at least 58 ms.
    start = simtest::monotonicSeconds();
    ASSERT_EQ(link.exchange(measure()).size(), 48u);
    EXPECT_GE(simtest::monotonicSeconds() - start, 0.055);
}

TEST(SimPty, CloseFaultMeansNoAnswerOnASerialLine) {
    PtySim sim;
    Link link(Link::openPty(sim.path));
    ASSERT_EQ(sim.process.command("fault close 1"), "OK");
    link.send(measure());
    EXPECT_TRUE(link.drain(0.5).empty());
    EXPECT_EQ(link.exchange(measure()).size(), 48u);
}

TEST(SimPty, ReopeningThePortKeepsTheSimulatorServing) {
    PtySim sim;
    for (int round = 0; round < 3; ++round) {
        Link link(Link::openPty(sim.path));
        ASSERT_GE(link.fd(), 0);
        EXPECT_EQ(link.exchange(measure()).size(), 48u) << "round " << round;
    }
    sim.process.closeStdin();
    EXPECT_EQ(sim.process.waitExit(2.0), std::optional<int>(0));
}
