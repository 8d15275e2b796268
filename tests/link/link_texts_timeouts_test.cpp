// The link's operator texts written out letter for letter, checked once against the
// constants every other test uses; and the link's real time-outs, which the test programs
// shorten, pinned here.

#include <string>

#include <gtest/gtest.h>

#include "link/frame_stream.h"
#include "link/link.h"
#include "link/link_texts.h"
#include "link/link_timeouts.h"
#include "support/test_link_times.h"

namespace {

// Each case pairs a constant with its text typed out in full, so any change to a constant fails
// here, even a space before a line break, and the failure names the case.
TEST(LinkTexts, AreTheOperatorTextsLetterForLetter) {
    struct Case {
        const char* name;
        const char* constant;
        const char* literal;
    };
    const Case cases[] = {
        {"time-out", kTextTimeout,
         "TIMEOUT! \nNO DATA RECEIVED! \nCOMMUNICATION ERROR! \nCHECK POWER SUPPLY AND COM "
         "SETTINGS. \nTRY TO CONNECT AGAIN!"},
        {"line error while frames stream in", kTextLineError,
         "TIMEOUT! \nCOMMUNICATION ERROR! \nCHECK POWER SUPPLY AND COM SETTINGS. \nTRY TO "
         "CONNECT AGAIN!"},
        {"bad header", kTextBadHeader, "ATTENTION! \nRECEIVED HEADER FRAME IS INCORRECT!"},
        {"bad data", kTextBadData, "ATTENTION! \nRECEIVED DATA FRAME IS INCORRECT!"},
        {"invalid order", kTextInvalidOrder,
         "INVALIDE ORDER NUMBER!\nVERIFY PC AND SENSOR SOFTWARE!"},
        {"control unit error", kTextControlUnitError,
         "COMMUNICATION ERROR ON CONTROL UNIT!\nYOU MAY HAVE TO REDUCE THE BAUDRATE!"},
        {"closed connection", kTextServerClosed, "SERVER HAS CLOSED CONNECTION!"},
        {"status time-out", kStatusTimeout, "TIMEOUT!"},
        {"status try to connect", kStatusTryToConnect, "TRY TO CONNECT!"},
        {"log try to connect", kLogTryToConnect, "TRY TO CONNECT!\n"},
        {"log try to change baud rate", kLogTryToChangeBaudrate, "TRY TO CHANGE BAUDRATE!\n"},
        {"log success", kLogSuccess, "SUCCESS!\n"},
        {"log confirm baud rate", kLogConfirmBaudrate,
         "ATTENTION!!!   CONFIRM NEW BAUDRATE WITH EEPROM AND SEND!\n\n"},
        {"log blank line", kLogBlankLine, "\n\n"},
    };
    for (const Case& c : cases) {
        // The streamed name tells the cases apart, since every case fails on this one line.
        EXPECT_EQ(std::string(c.constant), std::string(c.literal)) << c.name;
    }
}

TEST(LinkTimeouts, RealValuesArePinned) {
    EXPECT_EQ(kRealLinkTimeouts.headerWaitSeconds, 3.0);
    EXPECT_EQ(kRealLinkTimeouts.payloadWaitSeconds, 3.0);
    EXPECT_EQ(kRealLinkTimeouts.serialIoSeconds, 2.0);
    EXPECT_EQ(kRealLinkTimeouts.tcpWriteMs, 2000);
    EXPECT_EQ(kRealLinkTimeouts.tcpReadMs, 5000);
    EXPECT_EQ(kRealLinkTimeouts.tcpConnectMs, 5000);
    // The separate constants must carry the same real values as the struct fields above, so
    // changing only one of the two fails here.
    EXPECT_EQ(kHeaderWaitSeconds, 3.0);
    EXPECT_EQ(kPayloadWaitSeconds, 3.0);
    EXPECT_EQ(kSerialIoTimeoutSeconds, 2.0);
    EXPECT_EQ(kTcpReadTimeoutMs, 5000);
}

TEST(LinkTimeouts, ShortenedOnlyInTestsAndOnlyByASensibleFactor) {
    struct Case {
        const char* testFlag;
        const char* scale;
        double headerSeconds;
        int tcpReadMs;
    };
    // Only flag "1" together with a scale that is wholly a number above 0 and at most 1 changes
    // the times. A missing flag, flag "0", a missing or empty scale, trailing letters, zero,
    // negatives, values above 1 and nan all keep the real times. For example, scale 0.1 gives a
    // header wait of 3.0 × 0.1 = 0.3 s and a TCP read of 5000 × 0.1 = 500 ms.
    const Case cases[] = {
        {nullptr, nullptr, 3.0, 5000}, {nullptr, "0.1", 3.0, 5000}, {"0", "0.1", 3.0, 5000},
        {"1", nullptr, 3.0, 5000},     {"1", "", 3.0, 5000},        {"1", "abc", 3.0, 5000},
        {"1", "0.1x", 3.0, 5000},      {"1", "0", 3.0, 5000},       {"1", "-1", 3.0, 5000},
        {"1", "2", 3.0, 5000},         {"1", "nan", 3.0, 5000},     {"1", "0.1", 0.3, 500},
        {"1", "1", 3.0, 5000},         {"1", "0.01", 0.03, 50},
    };
    for (const Case& c : cases) {
        // A null pointer is shown as "(none)" because a null char pointer cannot be streamed into
        // the trace; the two traces together show both inputs of a failing case.
        SCOPED_TRACE(c.testFlag != nullptr ? c.testFlag : "(none)");
        SCOPED_TRACE(c.scale != nullptr ? c.scale : "(none)");
        const LinkTimeouts t = LinkTimeoutsFor(c.testFlag, c.scale);
        EXPECT_DOUBLE_EQ(t.headerWaitSeconds, c.headerSeconds);
        EXPECT_DOUBLE_EQ(t.payloadWaitSeconds, c.headerSeconds);
        // The serial wait stays at two thirds of the header wait: 3.0 s gives 2.0 s, and 0.3 s
        // gives 0.2 s.
        EXPECT_DOUBLE_EQ(t.serialIoSeconds, c.headerSeconds * 2.0 / 3.0);
        EXPECT_EQ(t.tcpReadMs, c.tcpReadMs);
        EXPECT_EQ(t.tcpConnectMs, c.tcpReadMs);
        // The write time-out stays at two fifths of the read time-out: 5000 ms gives 2000 ms, and
        // 50 ms gives 20 ms. These products divide evenly, so integer division loses nothing here.
        EXPECT_EQ(t.tcpWriteMs, c.tcpReadMs * 2 / 5);
    }
}

TEST(LinkTimeouts, TheTestProgramsRunWithTheShortenedTimes) {
    const LinkTimeouts expected = ScaledLinkTimeouts(kTestLinkTimeFactor);
    EXPECT_DOUBLE_EQ(CurrentLinkTimeouts().headerWaitSeconds, expected.headerWaitSeconds);
    EXPECT_DOUBLE_EQ(CurrentLinkTimeouts().headerWaitSeconds, 0.75);
    EXPECT_EQ(CurrentLinkTimeouts().tcpReadMs, 1250);
}

} // namespace
