// Pure reply handling and the link's small pure rules: room in the receive area, the
// identification text, payload words, open-error texts, baud rates, port text, server
// history.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/reply.h"
#include "link/server_history.h"

namespace {

TEST(ReceiveRoom, NeverBeyondTheArea) {
    struct Case {
        int received;
        int room;
    };
    // The room is the area size minus the bytes already received, clamped to at least 0. For
    // example, 8 received leaves 2040. A count past the area (5000) or a negative one (-1) gives
    // 0, never more room than the area has.
    const Case cases[] = {{0, 2048}, {8, 2040}, {2047, 1}, {2048, 0}, {5000, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        EXPECT_EQ(ReceiveRoom(c.received, kReceiveAreaSize), c.room);
    }
}

TEST(ReplyText, StopsAtTheFirstZeroAndAtTheLength) {
    uint8_t area[kReceiveAreaSize] = {};
    // The payload starts at offset 8, after the header. Of the 11 bytes given, the copy stops at
    // the zero after "TALVEX" and returns 6.
    std::memcpy(area + 8, "TALVEX\0REST", 11);
    char out[72];
    EXPECT_EQ(CopyReplyText(area, sizeof area, 11, out, sizeof out), 6u);
    EXPECT_STREQ(out, "TALVEX");
    // A length shorter than the text cuts it there, and the result is still terminated.
    EXPECT_EQ(CopyReplyText(area, sizeof area, 3, out, sizeof out), 3u);
    EXPECT_STREQ(out, "TAL");
    EXPECT_EQ(CopyReplyText(area, sizeof area, 0, out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
}

TEST(ReplyText, LongTextIsCutAndBothCopiesStayTerminated) {
    // A full payload without any zero byte: the area itself holds no terminator.
    uint8_t area[kReceiveAreaSize];
    std::memset(area, 'A', sizeof area);
    char message[kMessageAreaSize];
    char firmware[kFirmwareIdSize];
    // The destinations are prefilled with 'x', so a missing terminator would show up as extra
    // letters in the string compare.
    std::memset(message, 'x', sizeof message);
    std::memset(firmware, 'x', sizeof firmware);
    // A length far beyond the area is bounded by the destination, which keeps one byte for the
    // terminator: 256 bytes give 255 characters and 72 bytes give 71.
    EXPECT_EQ(CopyReplyText(area, sizeof area, 65535, message, sizeof message), 255u);
    EXPECT_EQ(CopyReplyText(area, sizeof area, 65535, firmware, sizeof firmware), 71u);
    EXPECT_EQ(std::string(message), std::string(255, 'A'));
    EXPECT_EQ(std::string(firmware), std::string(71, 'A'));
    // An area too small for a payload gives an empty text.
    EXPECT_EQ(CopyReplyText(area, 8, 100, firmware, sizeof firmware), 0u);
    EXPECT_STREQ(firmware, "");
}

TEST(ReplyWords, LittleEndianAndBoundedByAreaAndDestination) {
    uint8_t area[16] = {};
    const uint8_t payload[8] = {0x34, 0x12, 0xFF, 0x00, 0x01, 0x80, 0xAA, 0xBB};
    std::memcpy(area + 8, payload, 8);
    uint16_t words[8] = {};
    // Each word is the low byte first, then the high byte: 0x34, 0x12 becomes 0x1234. Eight
    // payload bytes give 4 words.
    EXPECT_EQ(CopyReplyWords(area, sizeof area, 8, words, 8), 4u);
    EXPECT_EQ(words[0], 0x1234);
    EXPECT_EQ(words[1], 0x00FF);
    EXPECT_EQ(words[2], 0x8001);
    EXPECT_EQ(words[3], 0xBBAA);
    // An odd length leaves the last byte out; a long length stops at the area's end.
    EXPECT_EQ(CopyReplyWords(area, sizeof area, 5, words, 8), 2u);
    // A length of 5 gives 5 / 2 = 2 words. A length of 4000 is limited to the 8 bytes after the
    // header, which give 4 words.
    EXPECT_EQ(CopyReplyWords(area, sizeof area, 4000, words, 8), 4u);
    // The destination bounds it as well.
    uint16_t two[2] = {};
    EXPECT_EQ(CopyReplyWords(area, sizeof area, 8, two, 2), 2u);
}

TEST(OpenErrorTexts, EachCodeItsTextOthersTheCommonOne) {
    struct Case {
        int code;
        const char* serial;
        const char* tcp;
    };
    // A code without its own text falls back to a shared text: "RS-232 error!" for serial,
    // "Connection to server failed" for TCP. Code -99 has its own serial text but takes the shared
    // TCP text.
    const Case cases[] = {
        {-1, "Unknown system error", "UnableToRegisterService"},
        {-2, "Invalid port number", "UnableToEstablishConnection"},
        {-4, "Unknown I/0 error", "FailedToConnect"},
        {-5, "RS-232 error!", "ServerNotRegistered"},
        {-7, "Cannot open port", "ReadFailed"},
        {-9, "RS-232 error!", "InvalidParameter"},
        {-11, "RS-232 error!", "TimeOutError"},
        {-14, "Invalid Baudrate", "ConnectionClosed"},
        {-20, "RS-232 error!", "InfoNotAvailable"},
        {-21, "RS-232 error!", "Connection to server failed"},
        {-99, "Timeout", "Connection to server failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_STREQ(SerialOpenErrorText(c.code), c.serial);
        EXPECT_STREQ(TcpConnectErrorText(c.code), c.tcp);
    }
}

TEST(BaudRates, IndexToRateAndAnyOtherIndexIsTheFastest) {
    // Indices 0 to 4 map to rising rates, and every index from 5 up, including 65535, gives
    // 115200.
    const long expected[] = {9600, 19200, 38400, 57600, 115200, 115200, 115200, 115200};
    for (uint16_t index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(BaudRateForIndex(index), expected[index]);
    }
    EXPECT_EQ(BaudRateForIndex(65535), 115200);
}

TEST(PortText, LeadingDecimalInteger) {
    struct Case {
        const char* text;
        uint32_t port;
    };
    // Leading spaces are skipped and parsing stops at the first non-digit. No leading digit,
    // including a minus sign, gives 0. A number past 32 bits stays at 4294967295.
    const Case cases[] = {
        {"502abc", 502},
        {"", 0},
        {"10001", 10001},
        {"abc502", 0},
        {"  8080", 8080},
        {"12 34", 12},
        {"4294967295", 4294967295u},
        {"99999999999", 4294967295u},
        {"-5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PortNumberFromText(c.text), c.port);
    }
}

TEST(ServerHistory, NewestFirstAtMostTenNoDuplicates) {
    // After 11 commits only the newest 10 remain, newest first, so host1 drops out.
    std::vector<std::string> history;
    for (int i = 1; i <= 11; ++i) {
        CommitToServerHistory(history, "host" + std::to_string(i));
    }
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), "host11");
    EXPECT_EQ(history.back(), "host2"); // host1, the oldest, is gone

    // An address already third moves to the top; the length stays.
    CommitToServerHistory(history, "host9");
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history[0], "host9");
    EXPECT_EQ(history[1], "host11");
    EXPECT_EQ(history[2], "host10");
    EXPECT_EQ(history[3], "host8");

    // The first one committed again changes nothing.
    const std::vector<std::string> before = history;
    CommitToServerHistory(history, "host9");
    EXPECT_EQ(history, before);
}

} // namespace
