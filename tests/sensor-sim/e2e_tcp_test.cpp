// The simulator binary over a TCP socket on 127.0.0.1: replies on the wire, faults as the
// program would see them, control lines, reconnects and a clean stop.

#include <csignal>
#include <iterator>

#include <gtest/gtest.h>

#include "sensor-sim/crc8.h"
#include "sensor-sim/orders.h"
#include "sim_harness.h"

using simtest::Link;
using simtest::TcpSim;
using tsim::Bytes;

namespace {

Bytes ident() {
    return tsim::encodeFrame(tsim::kOrdIdent, 0);
}
Bytes measureOrder() {
    return tsim::encodeFrame(tsim::kOrdMeasure, 0);
}

bool payloadChecksumHolds(const Bytes& frame) {
    return frame.size() == 8u + tsim::headerLength(frame) &&
           tsim::crc8(std::span<const std::uint8_t>(frame.data() + 8, frame.size() - 8)) ==
               frame[6];
}

} // namespace

TEST(SimTcp, IdentifiesAndMeasures) {
    TcpSim sim({"--ident", "TALVEX TEST 9"});
    ASSERT_GT(sim.port, 0);
    Link link(Link::connectTcp(sim.port));
    ASSERT_GE(link.fd(), 0);

    const Bytes id = link.exchange(ident());
    ASSERT_GE(id.size(), 8u);
    EXPECT_TRUE(tsim::headerValid(id));
    EXPECT_EQ(id[1], tsim::kOrdIdent);
    EXPECT_TRUE(payloadChecksumHolds(id));
    EXPECT_EQ(std::string(id.begin() + 8, id.end()), std::string("TALVEX TEST 9") + '\0');

    const Bytes m = link.exchange(measureOrder());
    ASSERT_EQ(m.size(), 48u);
    EXPECT_EQ(Bytes(m.begin(), m.begin() + 2), (Bytes{0x55, 0x08}));
    EXPECT_EQ(tsim::headerLength(m), 40);
    EXPECT_TRUE(payloadChecksumHolds(m));
}

TEST(SimTcp, SplitAndBatchedOrdersAreAllAnswered) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    // One order sent in three pieces with pauses between them.
    const Bytes cal = simtest::order(tsim::kOrdCalWrite, 0, {1000, 1000, 1000});
    link.send(Bytes(cal.begin(), cal.begin() + 3));
    EXPECT_TRUE(link.read(1, 0.1).empty());
    link.send(Bytes(cal.begin() + 3, cal.begin() + 9));
    EXPECT_TRUE(link.read(1, 0.1).empty());
    link.send(Bytes(cal.begin() + 9, cal.end()));
    const Bytes reply = link.read(8);
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(reply[1], tsim::kOrdCalWrite);

    // Garbage, a damaged header and two good orders in one write: two replies.
    Bytes batch{0x00, 0x13, 0x55};
    Bytes damaged = ident();
    damaged[7] ^= 0x01;
    batch.insert(batch.end(), damaged.begin(), damaged.end());
    for (const Bytes& f : {ident(), measureOrder()}) {
        batch.insert(batch.end(), f.begin(), f.end());
    }
    link.send(batch);
    const Bytes replies = link.drain(0.5);
    const auto frames = simtest::parseAll(replies);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].order, tsim::kOrdIdent);
    EXPECT_EQ(frames[1].order, tsim::kOrdMeasure);
    EXPECT_EQ(sim.process.command("orders"), "ORDERS 7:1 8:1 101:1");
    // The measurement came before the identification's reply had gone out.
    EXPECT_EQ(sim.process.command("overlaps"), "OVERLAPS 1");
}

TEST(SimTcp, EachFaultIsVisibleOnTheWire) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    struct Case {
        const char* line;
        std::size_t bytes; // received within the wait
        bool headerOk;
        bool dataOk;
    };
    for (const Case c :
         {Case{"fault bad-header 1", 48, false, true}, Case{"fault bad-data 1", 48, true, false},
          Case{"fault cut 1", 28, true, false}, Case{"fault silence 1", 0, false, false}}) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(sim.process.command(c.line), "OK");
        link.send(measureOrder());
        const Bytes got = link.drain(0.5);
        ASSERT_EQ(got.size(), c.bytes);
        if (!got.empty()) {
            EXPECT_EQ(tsim::headerValid(got), c.headerOk);
            EXPECT_EQ(tsim::headerLength(got), 40); // still announces the full record
            EXPECT_EQ(payloadChecksumHolds(got), c.dataOk);
        }
        // The fault was for one reply only: the next exchange is clean.
        const Bytes next = link.exchange(measureOrder());
        ASSERT_EQ(next.size(), 48u);
        EXPECT_TRUE(tsim::headerValid(next));
        EXPECT_TRUE(payloadChecksumHolds(next));
    }
}

// A fault held back until an order has been answered: the replies before it are clean, the
// one after carries the fault, with no race between the control line and the link.
TEST(SimTcp, HeldFaultMeetsTheReplyAfterTheNamedOrder) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    ASSERT_EQ(sim.process.command("fault bad-data after 8 2"), "OK");
    // Measure, ident (another order: not counted), measure: the second measure's reply arms
    // the fault, which meets the next reply and that one only.
    const Bytes sequence[] = {measureOrder(), ident(), measureOrder(), measureOrder(), measureOrder()};
    const bool clean[] = {true, true, true, false, true};
    for (std::size_t n = 0; n < std::size(sequence); ++n) {
        const Bytes reply = link.exchange(sequence[n]);
        ASSERT_GT(reply.size(), 8u) << n;
        EXPECT_TRUE(tsim::headerValid(reply)) << n;
        EXPECT_EQ(payloadChecksumHolds(reply), clean[n]) << "reply " << n;
    }
    // Status replies held back the same way.
    ASSERT_EQ(sim.process.command("status 1 after 7 1"), "OK");
    EXPECT_EQ(link.exchange(ident())[1], tsim::kOrdIdent);
    EXPECT_EQ(link.exchange(measureOrder())[1], 0);
    EXPECT_EQ(link.exchange(measureOrder())[1], tsim::kOrdMeasure);
}

TEST(SimTcp, StatusRepliesReplaceTheAnswer) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    for (int code : {1, 2, 3}) {
        ASSERT_EQ(sim.process.command("status " + std::to_string(code)), "OK");
        const Bytes reply = link.exchange(ident());
        ASSERT_EQ(reply.size(), 8u);
        EXPECT_TRUE(tsim::headerValid(reply));
        EXPECT_EQ(reply[1], 0);
        EXPECT_EQ(tsim::headerArgument(reply), code);
        EXPECT_EQ(tsim::headerLength(reply), 0);
    }
    // An unknown order gets status 1 without any fault armed.
    const Bytes unknown = link.exchange(tsim::encodeFrame(184, 0));
    ASSERT_EQ(unknown.size(), 8u);
    EXPECT_EQ(unknown[1], 0);
    EXPECT_EQ(tsim::headerArgument(unknown), 1);
}

// reply-order: the answer itself (the measurement record) under another order byte, for as
// many replies as asked; then the order sent again.
TEST(SimTcp, ReplyOrderAnswersWithAnotherOrderByte) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    ASSERT_EQ(sim.process.command("reply-order 9 2"), "OK");
    for (int i = 0; i < 3; ++i) {
        const Bytes reply = link.exchange(tsim::encodeFrame(tsim::kOrdMeasure, 0));
        ASSERT_EQ(reply.size(), 8u + 40u) << "reply " << i;
        EXPECT_TRUE(tsim::headerValid(reply));
        EXPECT_EQ(reply[1], i < 2 ? 9 : tsim::kOrdMeasure) << "reply " << i;
    }
    ASSERT_EQ(sim.process.command("reply-order 30 0"), "OK");
    EXPECT_EQ(link.exchange(ident())[1], 30);
    EXPECT_EQ(link.exchange(ident())[1], 30);
    ASSERT_EQ(sim.process.command("reply-order none"), "OK");
    EXPECT_EQ(link.exchange(ident())[1], tsim::kOrdIdent);
}

TEST(SimTcp, CloseFaultDropsTheConnectionAndANewClientIsServed) {
    TcpSim sim({"--fault", "close"});
    {
        Link first(Link::connectTcp(sim.port));
        first.send(ident());
        EXPECT_TRUE(first.closedWithin(2.0));
    }
    Link second(Link::connectTcp(sim.port));
    const Bytes reply = second.exchange(ident());
    ASSERT_GE(reply.size(), 8u);
    EXPECT_EQ(reply[1], tsim::kOrdIdent);
}

TEST(SimTcp, ClientDisconnectLetsTheNextOneIn) {
    TcpSim sim;
    for (int round = 0; round < 3; ++round) {
        Link link(Link::connectTcp(sim.port));
        const Bytes reply = link.exchange(measureOrder());
        ASSERT_EQ(reply.size(), 48u) << "round " << round;
    }
    EXPECT_EQ(sim.process.command("orders"), "ORDERS 8:3");
}

TEST(SimTcp, FaultFromTheCommandLineWithCount) {
    TcpSim sim({"--fault", "bad-header:2"});
    Link link(Link::connectTcp(sim.port));
    for (int i = 0; i < 2; ++i) {
        link.send(ident());
        const Bytes bad = link.drain(0.3);
        ASSERT_FALSE(bad.empty());
        EXPECT_FALSE(tsim::headerValid(bad));
    }
    const Bytes good = link.exchange(ident());
    ASSERT_GE(good.size(), 8u);
    EXPECT_TRUE(tsim::headerValid(good));
}

TEST(SimTcp, PlausibilityAndIdentAreSetAtRunTime) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    ASSERT_EQ(sim.process.command("plausibility 2"), "OK");
    const Bytes write = link.exchange(simtest::order(tsim::kOrdCalWrite, 0, {1024, 1024, 1024}));
    ASSERT_EQ(write.size(), 8u);
    EXPECT_EQ(tsim::headerArgument(write), 2);
    EXPECT_EQ(tsim::headerArgument(
                  link.exchange(simtest::order(tsim::kOrdCalWrite, 0, {1024, 1024, 1024}))),
              0);
    ASSERT_EQ(sim.process.command("ident NEW NAME 2"), "OK");
    const Bytes id = link.exchange(ident());
    EXPECT_EQ(std::string(id.begin() + 8, id.end()), std::string("NEW NAME 2") + '\0');
    EXPECT_TRUE(sim.process.command("nonsense").starts_with("ERROR "));
}

TEST(SimTcp, OrdersCountsWhatTheProgramSent) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    // A SEND to EEPROM: three writes and the store.
    std::vector<std::uint16_t> block(17, 0);
    block[0] = 500;
    block[6] = 1;
    link.exchange(simtest::order(tsim::kOrdParaWrite, 0, block));
    link.exchange(simtest::order(tsim::kOrdParaWrite, 2, std::vector<std::uint16_t>(256, 1)));
    link.exchange(simtest::order(tsim::kOrdParaWrite, 3, std::vector<std::uint16_t>(256, 1)));
    link.exchange(tsim::encodeFrame(tsim::kOrdEepromStore, 0));
    for (int i = 0; i < 5; ++i) {
        link.exchange(measureOrder());
    }
    EXPECT_EQ(sim.process.command("orders"), "ORDERS 1:3 3:1 8:5");
    // Each order waited for the previous reply.
    EXPECT_EQ(sim.process.command("overlaps"), "OVERLAPS 0");
    EXPECT_EQ(sim.process.command("orders reset"), "OK");
    EXPECT_EQ(sim.process.command("orders"), "ORDERS");
}

TEST(SimTcp, TriggeredRecordingStreamsUntilStopped) {
    TcpSim sim({"--trigger-period", "50"});
    Link link(Link::connectTcp(sim.port));
    const Bytes started = link.exchange(tsim::encodeFrame(tsim::kOrdTrigRecord, 1));
    ASSERT_EQ(started.size(), 8u);
    EXPECT_EQ(started[1], tsim::kOrdTrigRecord);
    const Bytes stream = link.read(3 * 48, 3.0);
    const auto frames = simtest::parseAll(stream);
    ASSERT_EQ(frames.size(), 3u);
    for (const auto& f : frames) {
        EXPECT_EQ(f.order, tsim::kOrdMeasure);
        EXPECT_EQ(f.payload.size(), 40u);
    }
    link.send(tsim::encodeFrame(tsim::kOrdTrigRecord, 0));
    // The stop reply arrives (perhaps behind a frame already on its way), then silence.
    Bytes tail = link.drain(0.3);
    ASSERT_GE(tail.size(), 8u);
    const auto last = simtest::parseAll(tail);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().order, tsim::kOrdTrigRecord);
    EXPECT_TRUE(link.drain(0.3).empty());
}

TEST(SimTcp, ScanDeliversTheReplyAndFourBlocks) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    link.send(simtest::order(tsim::kOrdScan, 1, {1, 20, 1500, 1, 0}));
    // What the program collects: the 8-byte reply, then 4 x 266 bytes.
    const Bytes all = link.read(1072, 3.0);
    ASSERT_EQ(all.size(), 1072u);
    const auto frames = simtest::parseAll(all);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].order, tsim::kOrdScan);
    EXPECT_TRUE(frames[0].payload.empty());
    for (std::size_t b = 1; b < 5; ++b) {
        EXPECT_EQ(frames[b].status, tsim::FrameStatus::Ok);
        EXPECT_EQ(frames[b].payload.size(), 258u);
    }
    EXPECT_TRUE(link.drain(0.2).empty());

    // A break before the capture ends: only the break's reply comes.
    // The capture is long (seconds), so the break comes before its end also on a slow machine.
    link.send(simtest::order(tsim::kOrdScan, 1, {0, 0, 0, 60000, 0}));
    link.send(tsim::encodeFrame(tsim::kOrdScan, 0));
    const Bytes afterBreak = link.drain(0.6);
    EXPECT_EQ(afterBreak.size(), 16u);
}

TEST(SimTcp, StopsWithExitStatus0OnSigterm) {
    TcpSim sim;
    Link link(Link::connectTcp(sim.port));
    ASSERT_EQ(link.exchange(measureOrder()).size(), 48u);
    sim.process.signal(SIGTERM);
    EXPECT_EQ(sim.process.waitExit(10.0), std::optional<int>(0));
    EXPECT_TRUE(link.closedWithin(5.0));
}

TEST(SimTcp, StopsWhenTheControlInputCloses) {
    TcpSim sim;
    sim.process.closeStdin();
    EXPECT_EQ(sim.process.waitExit(2.0), std::optional<int>(0));
}

TEST(SimTcp, SigintAlsoStopsCleanly) {
    simtest::SimProcess process({"--tcp", "0"});
    const auto line = process.readLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->starts_with("TCP PORT "));
    process.signal(SIGINT);
    EXPECT_EQ(process.waitExit(2.0), std::optional<int>(0));
}

TEST(SimTcp, BadCommandLineExitsWith2) {
    simtest::SimProcess process({"--tcp", "0", "--rows", "12"});
    EXPECT_EQ(process.waitExit(2.0), std::optional<int>(2));
}
