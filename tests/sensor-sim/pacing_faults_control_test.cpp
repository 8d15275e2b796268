// Pacing arithmetic, fault shaping, and the command line and control lines.

#include <algorithm>

#include <gtest/gtest.h>

#include "sensor-sim/control.h"
#include "sensor-sim/crc8.h"
#include "sensor-sim/faults.h"
#include "sensor-sim/orders.h"
#include "sensor-sim/pacing.h"
#include "sim_harness.h"

using tsim::Bytes;

TEST(Pacer, BytesLeaveAtTenBitsPerByte) {
    tsim::Pacer pacer;
    pacer.setPaced(true);
    pacer.setBaudIndex(4);
    const Bytes frame(56, 0xA5);
    pacer.enqueue(frame, 1.0);
    // Ten bit times per byte, so one byte takes about 86.8 µs at 115200 baud and the 56-byte frame
    // frees the line about 4.86 ms after it was queued at t = 1.0.
    const double perByte = 10.0 / 115200.0;
    EXPECT_NEAR(pacer.lineFreeAt(1.0), 1.0 + 56 * perByte, 1e-12); // about 4.9 ms
    // At the moment of enqueueing no byte has finished, so nothing is due yet.
    EXPECT_EQ(pacer.dueCount(1.0), 0u);
    // After 10.5 byte times only ten whole bytes have left; the eleventh is still on the line and
    // is not counted.
    EXPECT_EQ(pacer.dueCount(1.0 + 10.5 * perByte), 10u);
    EXPECT_EQ(pacer.dueCount(2.0), 56u);
    // The next frame queues behind the first, at the new rate.
    pacer.setBaudIndex(0);
    // Queued at the same t = 1.0, but the line is busy until the first frame ends, so these 8
    // bytes follow it at 9600 baud, adding 8 × 10 / 9600 ≈ 8.33 ms.
    pacer.enqueue(Bytes(8, 1), 1.0);
    EXPECT_NEAR(pacer.lineFreeAt(1.0), 1.0 + 56 * perByte + 8 * 10.0 / 9600.0, 1e-12);
    // Wake-ups come in bursts of about a millisecond, not one per byte.
    EXPECT_NEAR(pacer.nextWake(1.0), 1.001, 1e-12);
    std::uint8_t out[64];
    // 56 + 8 = 64 bytes are queued, so a 64-byte peek fills the buffer exactly; dropping 60 of
    // them leaves 4.
    EXPECT_EQ(pacer.peek(out, 64), 64u);
    pacer.drop(60);
    EXPECT_EQ(pacer.size(), 4u);
    pacer.clear();
    // An empty queue answers with a negative time, meaning no wake-up is needed.
    EXPECT_LT(pacer.nextWake(1.0), 0.0);
}

TEST(Pacer, AnExchangeTakesTheLineTimeOfItsBytesFromTheOrdersFirstBit) {
    // An 8-byte order whose start byte is read at t = 1.0 began down the line one byte
    // time earlier; with its 48-byte reply the exchange is 56 bytes long.
    const double perByte = 10.0 / 115200.0;
    // The start byte is read at 1.0 at baud index 4, and 7 more order bytes are still coming, so
    // the reply may begin 7 byte times later.
    const double start = tsim::replyStart(1.0, 8, 4, 1.0);
    EXPECT_NEAR(start, 1.0 + 7 * perByte, 1e-12);
    tsim::Pacer pacer;
    pacer.setPaced(true);
    pacer.enqueue(Bytes(48, 0x5A), start);
    // The line is free at the order's first bit (one byte time before 1.0) plus 8 order bytes and
    // 48 reply bytes, 56 byte times in all.
    EXPECT_NEAR(pacer.lineFreeAt(1.0), (1.0 - perByte) + 56 * perByte, 1e-12);
    // Read late, the order is long in: the reply starts now. An empty frame adds nothing.
    EXPECT_DOUBLE_EQ(tsim::replyStart(1.0, 8, 4, 2.0), 2.0);
    // With a zero-length order no bytes are still coming, so the reply may start at the read time
    // itself.
    EXPECT_DOUBLE_EQ(tsim::replyStart(1.0, 0, 4, 1.0), 1.0);
    // At 9600 baud the seven bytes still coming take 7.3 ms.
    EXPECT_NEAR(tsim::replyStart(1.0, 8, 0, 1.0), 1.0 + 7 * 10.0 / 9600.0, 1e-12);
}

TEST(Pacer, UnpacedBytesAreDueAtOnce) {
    tsim::Pacer pacer;
    // A default pacer is unpaced: all 500 bytes are due at the time they were queued.
    pacer.enqueue(Bytes(500, 7), 3.0);
    EXPECT_EQ(pacer.dueCount(3.0), 500u);
    // Asked before the bytes were queued, the next wake-up is their queue time, 3.0.
    EXPECT_DOUBLE_EQ(pacer.nextWake(2.0), 3.0);
}

TEST(Pacer, BaudIndexTable) {
    EXPECT_EQ(tsim::baudRate(0), 9600);
    EXPECT_EQ(tsim::baudRate(1), 19200);
    EXPECT_EQ(tsim::baudRate(2), 38400);
    EXPECT_EQ(tsim::baudRate(3), 57600);
    EXPECT_EQ(tsim::baudRate(4), 115200);
    // Indexes beyond 4, here 7, fall back to the highest rate, 115200.
    EXPECT_EQ(tsim::baudRate(7), 115200);
}

TEST(Faults, EachKindShapesTheFrameAsDocumented) {
    // 20 measure words make a 40-byte payload behind the 8-byte header, 48 bytes in all.
    const Bytes withData = simtest::order(tsim::kOrdMeasure, 0, std::vector<std::uint16_t>(20, 3));
    const Bytes headerOnly = tsim::encodeFrame(tsim::kOrdParaWrite, 0);
    // Each row gives the expected output size, whether the header check passes, whether the
    // arriving payload matches the header's data checksum, whether the link is to be closed, and
    // whether one shaping spends the fault.
    struct Case {
        const char* kind;
        const Bytes& frame;
        std::size_t size;
        bool headerOk;
        bool dataOk;
        bool close;
        bool spent;
    };
    // Faults that need a payload leave a header-only frame untouched and stay armed; cut keeps 28
    // of 48 bytes, the header plus half the 40-byte payload; silence and close send nothing, and
    // close also asks for the link to be closed; status-1 does not touch frames at all.
    const Case cases[] = {
        {"bad-header", withData, 48, false, true, false, true},
        {"bad-header", headerOnly, 8, false, true, false, true},
        {"bad-data", withData, 48, true, false, false, true},
        {"bad-data", headerOnly, 8, true, true, false, false}, // waits for a payload
        {"silence", withData, 0, false, false, false, true},
        {"cut", withData, 28, true, false, false, true},
        {"cut", headerOnly, 8, true, true, false, false},
        {"close", withData, 0, false, false, true, true},
        {"status-1", withData, 48, true, true, false, false}, // acts before the order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " on " << c.frame.size() << " bytes");
        tsim::FaultInjector faults;
        auto request = tsim::parseFaultKind(c.kind);
        ASSERT_TRUE(request.has_value());
        faults.arm(*request);
        const auto out = faults.shape(c.frame);
        EXPECT_EQ(out.bytes.size(), c.size);
        EXPECT_EQ(out.close, c.close);
        // The header can only be checked when a whole 8-byte header arrived; silence and close
        // send none.
        if (out.bytes.size() >= 8) {
            EXPECT_EQ(tsim::headerValid(out.bytes), c.headerOk);
            // The header still announces the full payload.
            EXPECT_EQ(tsim::headerLength(out.bytes), c.frame.size() - 8);
            // Does the payload that arrives match the data checksum in the header?
            const std::span<const std::uint8_t> payload(out.bytes.data() + 8, out.bytes.size() - 8);
            // The payload matches only when every announced byte arrived and its crc8 equals
            // header byte 6, so a cut frame fails on length alone.
            const bool dataMatches = payload.size() == tsim::headerLength(out.bytes) &&
                                     tsim::crc8(payload) == out.bytes[6];
            EXPECT_EQ(dataMatches, c.dataOk);
        }
        // With the default count a fault that acted once resets the armed kind to None; one that
        // found nothing to do stays armed.
        EXPECT_EQ(faults.armed().kind == tsim::FaultKind::None, c.spent);
    }
}

// The garbage burst holds no frame start, and the frame behind it arrives whole; close-mid
// sends the first half of the frame (a header cut in two for a frame without payload).
TEST(Faults, GarbageAndCloseMidShapeTheFrameAsDocumented) {
    const Bytes withData = simtest::order(tsim::kOrdMeasure, 0, std::vector<std::uint16_t>(20, 3));
    const Bytes headerOnly = tsim::encodeFrame(tsim::kOrdParaWrite, 0);
    for (const Bytes* frame : {&withData, &headerOnly}) {
        SCOPED_TRACE(frame->size());
        tsim::FaultInjector faults;
        faults.arm(*tsim::parseFaultKind("garbage"));
        auto out = faults.shape(*frame);
        // The burst is placed in front of the frame, which follows unchanged.
        ASSERT_EQ(out.bytes.size(), tsim::kGarbageBurstSize + frame->size());
        EXPECT_FALSE(out.close);
        const Bytes burst(out.bytes.begin(), out.bytes.begin() + tsim::kGarbageBurstSize);
        // No start byte in the burst, so a reader that resynchronises on the start byte cannot
        // take garbage for the beginning of a frame.
        EXPECT_EQ(std::count(burst.begin(), burst.end(), tsim::kStartByte), 0);
        EXPECT_EQ(Bytes(out.bytes.begin() + tsim::kGarbageBurstSize, out.bytes.end()), *frame);
        EXPECT_EQ(faults.armed().kind, tsim::FaultKind::None);

        // The injector is reused: the garbage fault was spent above, so close-mid can be armed on
        // its own.
        faults.arm(*tsim::parseFaultKind("close-mid"));
        out = faults.shape(*frame);
        // Half the frame, rounded down: 24 of 48 bytes (header and 16 payload bytes), or 4 of the
        // 8 header bytes.
        EXPECT_EQ(out.bytes, Bytes(frame->begin(), frame->begin() + frame->size() / 2));
        EXPECT_TRUE(out.close);
        EXPECT_EQ(faults.armed().kind, tsim::FaultKind::None);
    }
    EXPECT_EQ(tsim::faultName(*tsim::parseFaultKind("garbage")), "garbage");
    EXPECT_EQ(tsim::faultName(*tsim::parseFaultKind("close-mid")), "close-mid");
}

TEST(Faults, CountLimitsTheFaultAndZeroMeansUntilCleared) {
    const Bytes frame = tsim::encodeFrame(tsim::kOrdIdent, 0);
    tsim::FaultInjector faults;
    // The request is kind, status code and count: a count of 2 silences two frames and the third
    // passes through.
    faults.arm({tsim::FaultKind::Silence, 0, 2});
    EXPECT_TRUE(faults.shape(frame).bytes.empty());
    EXPECT_TRUE(faults.shape(frame).bytes.empty());
    EXPECT_EQ(faults.shape(frame).bytes, frame);

    // A count of 0 keeps the fault active on every frame until clear() is called.
    faults.arm({tsim::FaultKind::BadHeader, 0, 0});
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(tsim::headerValid(faults.shape(frame).bytes));
    }
    faults.clear();
    EXPECT_EQ(faults.shape(frame).bytes, frame);

    faults.arm({tsim::FaultKind::Status, 2, 1});
    // A status fault hands its code out once per count; with a count of 1 the second call finds
    // nothing armed.
    EXPECT_EQ(faults.statusInstead(), std::optional<std::uint16_t>(2));
    EXPECT_EQ(faults.statusInstead(), std::nullopt);
}

TEST(Faults, ReplyOrderOverrideRewritesTheOrderByteOfTheNextReplies) {
    const std::vector<std::uint8_t> payload{1, 2, 3, 4};
    const Bytes reply = tsim::encodeFrame(tsim::kOrdMeasure, 7, payload);
    tsim::ReplyOrderOverride override;
    EXPECT_EQ(override.apply(reply), reply) << "nothing armed";
    // Override the order byte with 9 for the next two replies.
    override.arm(9, 2);
    for (int i = 0; i < 2; ++i) {
        const Bytes out = override.apply(reply);
        ASSERT_EQ(out.size(), reply.size());
        // The header check still passes, so the header checksum is recomputed after the order byte
        // is changed.
        EXPECT_TRUE(tsim::headerValid(out));
        EXPECT_EQ(tsim::headerOrder(out), 9);
        EXPECT_EQ(tsim::headerArgument(out), 7);
        EXPECT_EQ(tsim::headerLength(out), payload.size());
        EXPECT_TRUE(std::equal(out.begin() + 8, out.end(), payload.begin()));
        // Only the header changes; the payload and its checksum in byte 6 stay as they were.
        EXPECT_EQ(out[6], reply[6]) << "the data checksum still fits the payload";
    }
    EXPECT_EQ(override.apply(reply), reply) << "the count is spent";
    // A count of 0 rewrites every reply until clear() is called.
    override.arm(30, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tsim::headerOrder(override.apply(reply)), 30);
    }
    override.clear();
    EXPECT_EQ(override.apply(reply), reply);
}

TEST(Faults, KindNames) {
    for (const char* good : {"none", "bad-header", "bad-data", "silence", "cut", "close",
                             "status-1", "status2", "status-3"}) {
        const auto request = tsim::parseFaultKind(good);
        ASSERT_TRUE(request.has_value()) << good;
    }
    // The hyphen after "status" is optional when parsing, but faultName always writes it.
    EXPECT_EQ(tsim::parseFaultKind("status2")->status, 2);
    EXPECT_EQ(tsim::faultName(*tsim::parseFaultKind("status2")), "status-2");
    // Refused: empty text, unknown words, "status" with no code, a code that is not a number, a
    // code too large for 16 bits, and a word that only starts like a valid kind.
    for (const char* bad : {"", "bad", "status", "status-x", "status-70000", "closed"}) {
        EXPECT_FALSE(tsim::parseFaultKind(bad).has_value()) << bad;
    }
}

TEST(ControlLines, ParsedIntoCommands) {
    using K = tsim::Command::Kind;
    struct Case {
        const char* line;
        K kind;
    };
    // "status N" is a fault command; a trailing CR LF is ignored; a target value of 4096, an in0
    // value of 2, and reply-order 0 or 256 are refused.
    for (const Case c : {Case{"fault bad-header 1", K::Fault},
                         Case{"fault none", K::Fault},
                         Case{"status 1", K::Fault},
                         Case{"plausibility 2", K::Plausibility},
                         Case{"ident TALVEX X", K::Ident},
                         Case{"orders", K::Orders},
                         Case{"orders reset", K::OrdersReset},
                         Case{"target 1 2 3", K::Target},
                         Case{"target drift", K::TargetDrift},
                         Case{"in0 1", K::In0},
                         Case{"trigger-period 50", K::TriggerPeriod},
                         Case{"quit\r\n", K::Quit},
                         Case{"fault wobble", K::Invalid},
                         Case{"fault cut x", K::Invalid},
                         Case{"target 1 2 4096", K::Invalid},
                         Case{"in0 2", K::Invalid},
                         Case{"reply-order 9", K::ReplyOrder},
                         Case{"reply-order 30 0", K::ReplyOrder},
                         Case{"reply-order none", K::ReplyOrder},
                         Case{"reply-order 0", K::Invalid},
                         Case{"reply-order 256", K::Invalid},
                         Case{"reply-order 9 x", K::Invalid},
                         Case{"reply-order", K::Invalid},
                         Case{"", K::Invalid},
                         Case{"reboot", K::Invalid}}) {
        EXPECT_EQ(tsim::parseCommand(c.line).kind, c.kind) << c.line;
    }
    // The number after the kind is the fault's count.
    const tsim::Command fault = tsim::parseCommand("fault cut 3");
    EXPECT_EQ(fault.fault.kind, tsim::FaultKind::Cut);
    EXPECT_EQ(fault.fault.count, 3);
    const tsim::Command status = tsim::parseCommand("status 2 0");
    EXPECT_EQ(status.fault.kind, tsim::FaultKind::Status);
    EXPECT_EQ(status.fault.status, 2);
    EXPECT_EQ(status.fault.count, 0);
    // -1 marks a fault that is not held back behind an order.
    EXPECT_EQ(fault.afterOrder, -1);
    // A fault held back until an order has been answered N more times.
    const tsim::Command held = tsim::parseCommand("fault bad-data after 2 1");
    EXPECT_EQ(held.kind, tsim::Command::Kind::Fault);
    EXPECT_EQ(held.fault.kind, tsim::FaultKind::BadData);
    EXPECT_EQ(held.fault.count, 1);
    EXPECT_EQ(held.afterOrder, 2);
    EXPECT_EQ(held.afterCount, 1);
    const tsim::Command heldStatus = tsim::parseCommand("status 1 2 after 102 3");
    EXPECT_EQ(heldStatus.fault.status, 1);
    EXPECT_EQ(heldStatus.fault.count, 2);
    EXPECT_EQ(heldStatus.afterOrder, 102);
    EXPECT_EQ(heldStatus.afterCount, 3);
    // Refused: a missing count after the order, order 256, a count of 0, a non-numeric order, a
    // second number before "after", and a non-numeric status.
    for (const char* bad :
         {"fault silence after 2", "fault silence after 256 1", "fault silence after 2 0",
          "fault silence after x 1", "fault silence 1 2 after 2 1", "status x after 2 1"}) {
        EXPECT_EQ(tsim::parseCommand(bad).kind, tsim::Command::Kind::Invalid) << bad;
    }
    const tsim::Command p = tsim::parseCommand("plausibility 7 2");
    EXPECT_EQ(p.value, 7);
    EXPECT_EQ(p.count, 2);
    // Everything after the spaces that follow the keyword is kept, inner and trailing spaces
    // included.
    EXPECT_EQ(tsim::parseCommand("ident   A  B ").text, "A  B ");
    // A text that starts with the keyword's own letters is not confused with it.
    EXPECT_EQ(tsim::parseCommand("ident identity").text, "identity");
    // The period is given in milliseconds and stored in seconds: 250 becomes 0.25.
    EXPECT_EQ(tsim::parseCommand("trigger-period 250").seconds, 0.25);
    const tsim::Command replyOrder = tsim::parseCommand("reply-order 30 4");
    EXPECT_EQ(replyOrder.value, 30);
    EXPECT_EQ(replyOrder.count, 4);
    // Without a count the override applies to one reply.
    EXPECT_EQ(tsim::parseCommand("reply-order 9").count, 1);
    // "none" is carried as value 0, which a literal "reply-order 0" can never produce because it
    // is refused.
    EXPECT_EQ(tsim::parseCommand("reply-order none").value, 0);
}

TEST(CommandLine, OptionsAndErrors) {
    auto parse = [](std::vector<std::string> args) { return tsim::parseOptions(args); };
    // Fault and plausibility values take an optional ":count"; the trigger period of 50 ms is
    // stored as 0.05 s.
    const auto full = parse({"--tcp", "0", "--rows", "31", "--pace", "--baud", "2", "--fault",
                             "bad-data:3", "--plausibility", "4:2", "--ident", "X Y",
                             "--trigger-period", "50", "--cycle-us", "250", "--stdin-control"});
    ASSERT_TRUE(full.options.has_value()) << full.error;
    const tsim::Options& o = *full.options;
    EXPECT_EQ(o.transport, tsim::Options::Transport::Tcp);
    EXPECT_EQ(o.tcpPort, 0);
    EXPECT_EQ(o.rows, 31);
    EXPECT_TRUE(o.pace);
    EXPECT_EQ(o.baudIndex, 2);
    EXPECT_EQ(o.fault.kind, tsim::FaultKind::BadData);
    EXPECT_EQ(o.fault.count, 3);
    EXPECT_EQ(o.plausibility, 4);
    EXPECT_EQ(o.plausibilityCount, 2);
    EXPECT_EQ(o.ident, "X Y");
    EXPECT_DOUBLE_EQ(o.triggerPeriod, 0.05);
    EXPECT_EQ(o.cycleMicros, 250);
    EXPECT_TRUE(o.stdinControl);

    // "plausibility-N" given to --fault sets the plausibility override and arms no frame fault.
    const auto plaus = parse({"--pty", "--fault", "plausibility-3"});
    ASSERT_TRUE(plaus.options.has_value());
    EXPECT_EQ(plaus.options->plausibility, 3);
    EXPECT_EQ(plaus.options->fault.kind, tsim::FaultKind::None);

    // Refused, each with an error text: no transport, --tcp without a port, a port above 65535,
    // two transports, 32 rows, baud index 5, an unknown fault and an unknown option.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{},
                                                {"--tcp"},
                                                {"--tcp", "70000"},
                                                {"--tcp", "1", "--pty"},
                                                {"--pty", "--rows", "32"},
                                                {"--pty", "--baud", "5"},
                                                {"--pty", "--fault", "odd"},
                                                {"--pty", "--bogus"}}) {
        const auto r = parse(bad);
        EXPECT_FALSE(r.options.has_value());
        EXPECT_FALSE(r.error.empty());
    }
    // --help is accepted on its own, without a transport.
    EXPECT_TRUE(parse({"--help"}).options->help);
}

TEST(OrderCounter, FormatsCountsInOrderNumberOrder) {
    tsim::OrderCounter counter;
    // An empty counter formats as the bare keyword.
    EXPECT_EQ(counter.format(), "ORDERS");
    for (int i = 0; i < 120; ++i) {
        counter.count(tsim::kOrdMeasure);
    }
    for (int i = 0; i < 3; ++i) {
        counter.count(tsim::kOrdParaRead);
        counter.count(tsim::kOrdParaWrite);
    }
    counter.count(tsim::kOrdIdent);
    // Pairs are listed in order-number order, not in the order first counted: measure was counted
    // first but, as order 8, is printed last; orders never seen are left out.
    EXPECT_EQ(counter.format(), "ORDERS 1:3 2:3 7:1 8:120");
    counter.reset();
    EXPECT_EQ(counter.format(), "ORDERS");
}
