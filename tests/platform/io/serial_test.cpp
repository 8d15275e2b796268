// RS-232 ports against a pseudo-terminal: the test holds the master side, the layer
// opens the slave as a port number.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/event_wait.h"
#include "platform/serial.h"

namespace {

constexpr int kPort = 7;

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The far end of the line: a pseudo-terminal master in raw mode.
class PtyMaster {
public:
    PtyMaster() {
        fd_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ < 0 || grantpt(fd_) != 0 || unlockpt(fd_) != 0) {
            return;
        }
        const char* name = ptsname(fd_);
        if (name != nullptr) {
            slaveName_ = name;
        }
        termios mode{};
        if (tcgetattr(fd_, &mode) == 0) {
            cfmakeraw(&mode);
            tcsetattr(fd_, TCSANOW, &mode);
        }
    }
    ~PtyMaster() { Close(); }
    PtyMaster(const PtyMaster&) = delete;
    PtyMaster& operator=(const PtyMaster&) = delete;

    bool Ok() const { return fd_ >= 0 && !slaveName_.empty(); }
    const std::string& SlaveName() const { return slaveName_; }

    void Write(const std::string& bytes) const {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                return;
            }
            done += static_cast<size_t>(n);
        }
    }

    // Reads until count bytes came or timeoutMs passed.
    std::string Read(size_t count, int timeoutMs) const {
        std::string bytes;
        const double end = Now() + timeoutMs / 1000.0;
        while (bytes.size() < count) {
            const int left = static_cast<int>((end - Now()) * 1000.0);
            if (left <= 0) {
                break;
            }
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, left) <= 0) {
                break;
            }
            char chunk[256];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0) {
                break;
            }
            bytes.append(chunk, static_cast<size_t>(n));
        }
        return bytes;
    }

    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
    std::string slaveName_;
};

int OpenDefault(int port) {
    return OpenComConfig(port, "", 115200, 0, 8, 1, 1024, 1024);
}

// Waits (sleeping, without event processing) until the input queue holds at least
// count bytes; returns the last length seen.
int WaitForInQLen(int port, int count, double seconds) {
    const double end = Now() + seconds;
    int length = GetInQLen(port);
    while (length >= 0 && length < count && Now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        length = GetInQLen(port);
    }
    return length;
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(master_.Ok()) << "no pseudo-terminal available";
        ASSERT_EQ(AttachComPortDevice(kPort, master_.SlaveName()), 0);
    }
    void TearDown() override {
        CloseCom(kPort);
        AttachComPortDevice(kPort, "");
    }

    PtyMaster master_;
};

TEST(SerialPortNames, FixedTableAndAttachment) {
    struct Case {
        int port;
        const char* device;
    };
    const Case cases[] = {
        {1, "/dev/ttyS0"},
        {16, "/dev/ttyS15"},
        {17, "/dev/ttyUSB0"},
        {32, "/dev/ttyUSB15"},
        {33, "/dev/ttyACM0"},
        {48, "/dev/ttyACM15"},
        {0, ""},
        {49, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComPortDeviceName(c.port), c.device) << "port " << c.port;
    }
    ASSERT_EQ(AttachComPortDevice(20, "/dev/pts/99"), 0);
    EXPECT_EQ(ComPortDeviceName(20), "/dev/pts/99");
    ASSERT_EQ(AttachComPortDevice(20, ""), 0);
    EXPECT_EQ(ComPortDeviceName(20), "/dev/ttyUSB3");
    EXPECT_EQ(AttachComPortDevice(0, "/dev/pts/1"), COM_INVALID_PORT);
    EXPECT_EQ(AttachComPortDevice(49, "/dev/pts/1"), COM_INVALID_PORT);
}

TEST_F(SerialPortTest, OpenRefusesBadArgumentsAndLeavesThePortClosed) {
    struct Case {
        int port;
        long baud;
        int parity;
        int dataBits;
        int stopBits;
        int inQueue;
        int outQueue;
        int expected;
    };
    const Case cases[] = {
        {0, 9600, 0, 8, 1, 1024, 1024, COM_INVALID_PORT},
        {49, 9600, 0, 8, 1, 1024, 1024, COM_INVALID_PORT},
        {kPort, 0, 0, 8, 1, 1024, 1024, COM_INVALID_BAUD_RATE},
        {kPort, -9600, 0, 8, 1, 1024, 1024, COM_INVALID_BAUD_RATE},
        {kPort, 9600, 3, 8, 1, 1024, 1024, COM_INVALID_PARAMETER},
        {kPort, 9600, -1, 8, 1, 1024, 1024, COM_INVALID_PARAMETER},
        {kPort, 9600, 0, 4, 1, 1024, 1024, COM_INVALID_PARAMETER},
        {kPort, 9600, 0, 9, 1, 1024, 1024, COM_INVALID_PARAMETER},
        {kPort, 9600, 0, 8, 0, 1024, 1024, COM_INVALID_PARAMETER},
        {kPort, 9600, 0, 8, 3, 1024, 1024, COM_INVALID_PARAMETER},
        {kPort, 9600, 0, 8, 1, -1, 1024, COM_INVALID_PARAMETER},
        {kPort, 9600, 0, 8, 1, 1024, -1, COM_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenComConfig(c.port, "", c.baud, c.parity, c.dataBits, c.stopBits, c.inQueue,
                                c.outQueue),
                  c.expected)
            << "port " << c.port << " baud " << c.baud << " parity " << c.parity << " bits "
            << c.dataBits << " stop " << c.stopBits;
        EXPECT_EQ(GetInQLen(kPort), COM_PORT_NOT_OPEN);
    }
}

TEST(SerialPortOpen, MissingOrUnsuitableDeviceCannotBeOpened) {
    char folder[] = "/tmp/talvex-serial-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string regularFile = std::string(folder) + "/not-a-tty";
    {
        const int fd = ::open(regularFile.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    const std::string devices[] = {std::string(folder) + "/no-such-tty", regularFile};
    for (const std::string& device : devices) {
        ASSERT_EQ(AttachComPortDevice(9, device), 0);
        EXPECT_EQ(OpenDefault(9), COM_CANNOT_OPEN_PORT) << device;
        EXPECT_EQ(GetInQLen(9), COM_PORT_NOT_OPEN) << device;
    }
    // A device name given to the open call wins over the port's own.
    EXPECT_EQ(OpenComConfig(9, devices[0], 9600, 0, 8, 1, 512, 512), COM_CANNOT_OPEN_PORT);
    AttachComPortDevice(9, "");
    ::unlink(regularFile.c_str());
    ::rmdir(folder);
}

TEST(SerialPortOpen, PortsThatAreNotOpenRefuseEveryOperation) {
    char byte = 0;
    const int port = 11;
    EXPECT_EQ(CloseCom(port), 0);
    EXPECT_EQ(SetComTime(port, 1.0), COM_PORT_NOT_OPEN);
    EXPECT_EQ(SetCTSMode(port, 0), COM_PORT_NOT_OPEN);
    EXPECT_EQ(FlushInQ(port), COM_PORT_NOT_OPEN);
    EXPECT_EQ(FlushOutQ(port), COM_PORT_NOT_OPEN);
    EXPECT_EQ(ComWrt(port, &byte, 1), COM_PORT_NOT_OPEN);
    EXPECT_EQ(ComRd(port, &byte, 1), COM_PORT_NOT_OPEN);
    EXPECT_EQ(GetInQLen(port), COM_PORT_NOT_OPEN);
    EXPECT_EQ(GetComStat(port), COM_PORT_NOT_OPEN);
    // Numbers outside the table are invalid rather than closed.
    EXPECT_EQ(ComRd(0, &byte, 1), COM_INVALID_PORT);
    EXPECT_EQ(GetInQLen(kMaxComPort + 1), COM_INVALID_PORT);
}

TEST_F(SerialPortTest, InputQueueCountsBytesTheDriverStillHoldsAndFlushEmptiesIt) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    EXPECT_EQ(GetInQLen(kPort), 0);
    master_.Write("0123456789AB");
    // No event processing happens here: the bytes are still in the driver, not in Qt.
    EXPECT_EQ(WaitForInQLen(kPort, 12, 2.0), 12);
    ASSERT_EQ(FlushInQ(kPort), 0);
    EXPECT_EQ(GetInQLen(kPort), 0);
    ASSERT_EQ(SetComTime(kPort, 0.2), 0);
    char buffer[16] = {};
    EXPECT_EQ(ComRd(kPort, buffer, 12), 0);
}

TEST_F(SerialPortTest, WritesReachTheFarEndByteForByte) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    const std::string frame("\x02\x00\r\n\xff\x10payload\n", 15);
    EXPECT_EQ(ComWrt(kPort, frame.data(), static_cast<int>(frame.size())),
              static_cast<int>(frame.size()));
    EXPECT_EQ(master_.Read(frame.size(), 2000), frame);
    // Without a time-out the bytes still go out.
    ASSERT_EQ(SetComTime(kPort, 0.0), 0);
    EXPECT_EQ(ComWrt(kPort, "now", 3), 3);
    EXPECT_EQ(master_.Read(3, 2000), "now");
    EXPECT_EQ(ComWrt(kPort, frame.data(), 0), 0);
    EXPECT_EQ(ComWrt(kPort, nullptr, 3), COM_INVALID_PARAMETER);
    EXPECT_EQ(FlushOutQ(kPort), 0);
}

TEST_F(SerialPortTest, ReadReturnsEveryByteWhetherWaitingOrArrivingLater) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    ASSERT_EQ(SetComTime(kPort, 3.0), 0);
    const std::string header("\xAA\x55\x01\x02\x03\x04\x05\x06", 8);
    master_.Write(header);
    ASSERT_EQ(WaitForInQLen(kPort, 8, 2.0), 8);
    char buffer[64] = {};
    ASSERT_EQ(ComRd(kPort, buffer, 8), 8);
    EXPECT_EQ(std::string(buffer, 8), header);
    EXPECT_EQ(GetInQLen(kPort), 0);

    // The second half comes while the read already waits.
    std::thread writer([this] {
        master_.Write("first-");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        master_.Write("second");
    });
    const int got = ComRd(kPort, buffer, 12);
    writer.join();
    ASSERT_EQ(got, 12);
    EXPECT_EQ(std::string(buffer, 12), "first-second");
}

TEST_F(SerialPortTest, ReadReturnsFewerBytesAfterTheTimeOut) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    ASSERT_EQ(SetComTime(kPort, 0.4), 0);
    master_.Write("abc");
    char buffer[8] = {};
    // How long the read waits, and that it sleeps meanwhile: bench/io_wait_bench.cpp.
    const int got = ComRd(kPort, buffer, 8);
    ASSERT_EQ(got, 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(SetComTime(kPort, -1.0), COM_INVALID_PARAMETER);
}

TEST_F(SerialPortTest, DefaultTimeOutOutlastsASlowSender) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    // No SetComTime: the default time-out is long enough for a reply after 1.5 s.
    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        master_.Write("late");
    });
    char buffer[4] = {};
    const int got = ComRd(kPort, buffer, 4);
    writer.join();
    ASSERT_EQ(got, 4);
    EXPECT_EQ(std::string(buffer, 4), "late");
}

TEST_F(SerialPortTest, FarEndClosingIsReportedNotWaitedOut) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    // A time-out far beyond the test's own limit: a read that sat it out would end the
    // test as a failure.
    ASSERT_EQ(SetComTime(kPort, 100000.0), 0);
    EXPECT_EQ(GetComStat(kPort), 0);
    master_.Close();
    EXPECT_NE(GetComStat(kPort) & COM_STAT_READ_ERROR, 0);
    char buffer[8] = {};
    // The read gives up on the dead line rather than sitting out its time-out.
    EXPECT_LT(ComRd(kPort, buffer, 8), 0);
    EXPECT_NE(GetComStat(kPort) & COM_STAT_READ_ERROR, 0);
    EXPECT_EQ(CloseCom(kPort), 0);
    EXPECT_EQ(GetComStat(kPort), COM_PORT_NOT_OPEN);
}

TEST_F(SerialPortTest, AWaitForAWholeReplySleepsThroughItsPiecesAndWakesWhenItIsThere) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    ASSERT_EQ(ExpectComInput(kPort, 10), 0);
    // Nine bytes one by one: none of them wakes the event processing, yet all are counted.
    std::thread writer([this] {
        for (int i = 0; i < 9; ++i) {
            master_.Write(std::string(1, static_cast<char>('a' + i)));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const double end = Now() + 0.3;
    int rounds = 0;
    while (Now() < end) {
        ProcessSystemEventsFor(end - Now());
        ++rounds;
    }
    writer.join();
    EXPECT_LE(rounds, 3); // the wait's own bound, not one wake-up per byte
    EXPECT_EQ(GetInQLen(kPort), 9);

    // The tenth byte wakes a wait with a bound far beyond it.
    master_.Write("j");
    const double start = Now();
    for (int i = 0; i < 5 && GetInQLen(kPort) < 10; ++i) {
        ProcessSystemEventsFor(1.0);
    }
    EXPECT_LT(Now() - start, 4.0);
    char buffer[16] = {};
    ASSERT_EQ(ComRd(kPort, buffer, 10), 10);
    EXPECT_EQ(std::string(buffer, 10), "abcdefghij");

    // The wait is over: every byte wakes again.
    ASSERT_EQ(ExpectComInput(kPort, 0), 0);
    ProcessSystemEventsFor(0.01);
    master_.Write("k");
    const double again = Now();
    ProcessSystemEventsFor(1.0);
    EXPECT_LT(Now() - again, 0.9);
    EXPECT_EQ(GetInQLen(kPort), 1);
    EXPECT_EQ(ExpectComInput(kPort, -1), COM_INVALID_PARAMETER);
    EXPECT_EQ(ExpectComInput(kPort + 1, 4), COM_PORT_NOT_OPEN);
}

TEST_F(SerialPortTest, ReadsAndHangUpsAreNotHeldUpByAWaitThatExpectedMore) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    ASSERT_EQ(SetComTime(kPort, 2.0), 0);
    ASSERT_EQ(ExpectComInput(kPort, 40), 0);
    ProcessSystemEventsFor(0.01); // the event processing sleeps once with it
    // A read for fewer bytes than the wait expected gets them as they come.
    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        master_.Write("abc");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        master_.Write("de");
    });
    char buffer[8] = {};
    const int got = ComRd(kPort, buffer, 5);
    writer.join();
    ASSERT_EQ(got, 5);
    EXPECT_EQ(std::string(buffer, 5), "abcde");

    // The far end hanging up wakes a wait that expects more.
    ASSERT_EQ(ExpectComInput(kPort, 40), 0);
    ProcessSystemEventsFor(0.01);
    master_.Close();
    const double start = Now();
    ProcessSystemEventsFor(1.0);
    EXPECT_LT(Now() - start, 0.9);
    EXPECT_NE(GetComStat(kPort) & COM_STAT_READ_ERROR, 0);
}

TEST_F(SerialPortTest, ReopeningClosesFirstAndAFailedOpenLeavesNothingOpen) {
    ASSERT_EQ(OpenDefault(kPort), 0);
    ASSERT_EQ(OpenDefault(kPort), 0);
    master_.Write("xy");
    EXPECT_EQ(WaitForInQLen(kPort, 2, 2.0), 2);
    EXPECT_EQ(SetCTSMode(kPort, 1), 0);
    EXPECT_EQ(SetCTSMode(kPort, 0), 0);
    EXPECT_EQ(SetCTSMode(kPort, 2), COM_INVALID_PARAMETER);

    // A pseudo-terminal has no parity: the settings fail after the device opened, and
    // the port must not stay half open.
    EXPECT_EQ(OpenComConfig(kPort, "", 9600, 2, 8, 1, 1024, 1024), COM_INVALID_PARAMETER);
    EXPECT_EQ(GetInQLen(kPort), COM_PORT_NOT_OPEN);
    EXPECT_EQ(OpenDefault(kPort), 0);
}

TEST_F(SerialPortTest, PresentPortsIncludeAttachedDevicesThatExist) {
    const std::string present = " " + ComPortsPresent() + " ";
    EXPECT_NE(present.find(" " + std::to_string(kPort) + " "), std::string::npos) << present;
    ASSERT_EQ(AttachComPortDevice(kPort, "/dev/talvex-no-such-device"), 0);
    const std::string without = " " + ComPortsPresent() + " ";
    EXPECT_EQ(without.find(" " + std::to_string(kPort) + " "), std::string::npos) << without;
}

} // namespace
