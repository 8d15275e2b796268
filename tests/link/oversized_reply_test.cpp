// Replies no real sensor sends, from a scripted server on 127.0.0.1: a payload longer than
// the receive area holds, and an identification text without end. The link refuses or cuts
// them without reading or writing past its areas, and the next exchange works again.

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "link/frame.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "link_test_support.h"
#include "params/parameter_block.h"
#include "platform/serial.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReplyFrame(uint8_t order, uint16_t argument, const Bytes& payload, uint16_t length) {
    Bytes frame = {0x55,
                   order,
                   static_cast<uint8_t>(argument & 0xFF),
                   static_cast<uint8_t>(argument >> 8),
                   static_cast<uint8_t>(length & 0xFF),
                   static_cast<uint8_t>(length >> 8),
                   Crc8(payload.data(), 0, payload.size())};
    frame.push_back(Crc8(frame.data(), 0, 7));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

Bytes ReplyFrame(uint8_t order, const Bytes& payload) {
    return ReplyFrame(order, 0, payload, static_cast<uint16_t>(payload.size()));
}

// The words a GET of parameter set 0 reads after each identification (64 teach rows): the
// parameter block, then teach rows 0-31 and 32-63 (256 words each). Every word differs from
// its neighbours and from the other frames, so a word stored in a wrong place shows.
std::vector<uint16_t> ScriptedParameterWords() {
    std::vector<uint16_t> words(kParameterWordCount);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<uint16_t>(100 + i);
    }
    return words;
}
std::vector<uint16_t> ScriptedTeachWords() {
    std::vector<uint16_t> words(kTeachBlockWordCount);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<uint16_t>(i < 256 ? 1000 + i : 2000 + (i - 256));
    }
    return words;
}

Bytes WordPayload(const std::vector<uint16_t>& words, std::size_t first, std::size_t count) {
    Bytes payload;
    for (std::size_t i = first; i < first + count; ++i) {
        payload.push_back(static_cast<uint8_t>(words[i] & 0xFF));
        payload.push_back(static_cast<uint8_t>(words[i] >> 8));
    }
    return payload;
}

// An identification reply followed by the three replies of the GET that a connect runs.
std::vector<Bytes> ConnectReplies(const Bytes& identification) {
    const std::vector<uint16_t> parameters = ScriptedParameterWords();
    const std::vector<uint16_t> teach = ScriptedTeachWords();
    return {ReplyFrame(ORD_IDENT, identification),
            ReplyFrame(ORD_PARA_READ, WordPayload(parameters, 0, kParameterWordCount)),
            ReplyFrame(ORD_PARA_READ, WordPayload(teach, 0, 256)),
            ReplyFrame(ORD_PARA_READ, WordPayload(teach, 256, 256))};
}
// The orders a connect sends: the identification and the GET's three frames.
constexpr int kConnectOrders = 4;

// The GET's scripted words arrived in the blocks, every one at its place.
void ExpectScriptedSetLoaded() {
    const ParameterBlocks& b = Blocks();
    // The layout the GET ends with applies its rule: an EXTERN TEACH other than 0 (109 here)
    // allows only CONT and SELF as TRIGGER, so the TRIGGER of 108 becomes CONT (0).
    std::vector<uint16_t> expected = ScriptedParameterWords();
    expected[PW_TRIGGER] = 0;
    EXPECT_EQ(std::vector<uint16_t>(b.parameters, b.parameters + kParameterWordCount), expected);
    EXPECT_EQ(std::vector<uint16_t>(b.teachRows, b.teachRows + kTeachBlockWordCount),
              ScriptedTeachWords());
}

// A scripted sensor: answers each 8-byte order with the next scripted reply, as a
// one-client server on 127.0.0.1 or on the far end of a pseudo-terminal. Its thread blocks
// in poll() with short time-outs and checks for the end of the test, so it always ends.
class ScriptedSensor {
public:
    enum Transport { OVER_TCP, OVER_PTY };

    ScriptedSensor(Transport transport, std::vector<Bytes> replies) : replies_(std::move(replies)) {
        if (transport == OVER_TCP ? OpenListener() : OpenPseudoTerminal()) {
            thread_ = std::thread([this] { Serve(); });
        }
    }
    ~ScriptedSensor() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        for (int fd : {listener_, master_, slaveHolder_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    ScriptedSensor(const ScriptedSensor&) = delete;
    ScriptedSensor& operator=(const ScriptedSensor&) = delete;

    bool Ready() const { return thread_.joinable(); }
    int Port() const { return port_; }
    const std::string& DevicePath() const { return devicePath_; }
    int OrdersSeen() const { return ordersSeen_; }

private:
    bool OpenListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return false;
        }
        port_ = ntohs(address.sin_port);
        return true;
    }

    bool OpenPseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = {};
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
            ::ptsname_r(master_, name, sizeof name) != 0) {
            return false;
        }
        devicePath_ = name;
        // Held open so that the far end never sees a hang-up between the program's opens;
        // raw, so that bytes pass unchanged.
        slaveHolder_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        if (slaveHolder_ < 0 || ::tcgetattr(slaveHolder_, &settings) != 0) {
            return false;
        }
        ::cfmakeraw(&settings);
        return ::tcsetattr(slaveHolder_, TCSANOW, &settings) == 0;
    }

    bool WaitFor(int fd, short events) const {
        while (!stop_) {
            pollfd ready{fd, events, 0};
            if (::poll(&ready, 1, 100) > 0) {
                return (ready.revents & events) != 0;
            }
        }
        return false;
    }

    bool ReadOrder(int fd) {
        uint8_t order[kHeaderSize];
        std::size_t got = 0;
        while (got < sizeof order && WaitFor(fd, POLLIN)) {
            const ssize_t n = ::read(fd, order + got, sizeof order - got);
            if (n <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        return got == sizeof order;
    }

    bool WriteAll(int fd, const Bytes& bytes) const {
        std::size_t sent = 0;
        while (sent < bytes.size() && WaitFor(fd, POLLOUT)) {
            const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return sent == bytes.size();
    }

    void Serve() {
        int fd = master_;
        if (listener_ >= 0) {
            if (!WaitFor(listener_, POLLIN)) {
                return;
            }
            fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                return;
            }
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        for (const Bytes& reply : replies_) {
            if (!ReadOrder(fd)) {
                break;
            }
            ++ordersSeen_;
            if (!WriteAll(fd, reply)) {
                break;
            }
        }
        // Stay there until the test ends, as a sensor would.
        uint8_t drain[256];
        while (WaitFor(fd, POLLIN) && ::read(fd, drain, sizeof drain) > 0) {
        }
        if (fd != master_) {
            ::close(fd);
        }
    }

    std::vector<Bytes> replies_;
    int listener_ = -1;
    int master_ = -1;
    int slaveHolder_ = -1;
    int port_ = 0;
    std::string devicePath_;
    std::atomic<bool> stop_{false};
    std::atomic<int> ordersSeen_{0};
    std::thread thread_;
};

// A COM port number that the serial variant attaches the pseudo-terminal to.
constexpr int kTestComPort = 7;

class OversizedReplyTest : public LinkPanelsTest,
                           public ::testing::WithParamInterface<ScriptedSensor::Transport> {
protected:
    void TearDown() override {
        LinkPanelsTest::TearDown();
        AttachComPortDevice(kTestComPort, "");
    }

    static bool OverTcp() { return GetParam() == ScriptedSensor::OVER_TCP; }

    // The operator connects to the scripted sensor over the transport under test.
    static void Connect(const ScriptedSensor& sensor) {
        ASSERT_TRUE(sensor.Ready());
        if (OverTcp()) {
            SelectTcp("127.0.0.1", std::to_string(sensor.Port()));
        } else {
            ASSERT_EQ(AttachComPortDevice(kTestComPort, sensor.DevicePath()), 0);
            SelectSerial(kTestComPort);
        }
        PressTryToConnect();
    }

    // Gives bytes that trail a reply time to come in, as time passes between two exchanges.
    static void LetTrailingBytesArrive() {
        const double until = Timer() + 0.3;
        PumpUntil([until] { return Timer() > until; }, 1.0);
    }
};

TEST_P(OversizedReplyTest, PayloadLongerThanTheReceiveAreaIsRefused) {
    const Bytes identification = {'O', 'K', 0};
    struct Case {
        uint16_t length;
        int result;
    };
    // 2040 bytes fill the receive area exactly and pass; one byte more is refused.
    const Case cases[] = {{2041, -1}, {2040, 1}, {65535, -1}};
    std::vector<Bytes> replies = ConnectReplies(identification);
    for (const Case& c : cases) {
        Bytes payload(c.length);
        for (std::size_t i = 0; i < payload.size(); ++i) {
            payload[i] = static_cast<uint8_t>(i * 7 + 1);
        }
        replies.push_back(ReplyFrame(ORD_HW_INFO, payload));
        replies.push_back(ReplyFrame(ORD_IDENT, identification));
    }
    ScriptedSensor sensor(GetParam(), replies);
    Connect(sensor);
    ASSERT_EQ(Connection().linkOk, 1) << Log();
    ExpectScriptedSetLoaded();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ClearLog();
        EXPECT_EQ(SendOrder(ORD_HW_INFO, kHwInfoKey), c.result);
        EXPECT_EQ(FrameAreas().reply.length, c.length);
        if (c.result == 1) {
            EXPECT_EQ(Log(), "");
            EXPECT_EQ(FrameAreas().receive[kReceiveAreaSize - 1],
                      static_cast<uint8_t>((c.length - 1) * 7 + 1));
            if (OverTcp()) {
                EXPECT_EQ(Connection().receivedCount, static_cast<int>(kReceiveAreaSize));
            }
        } else {
            EXPECT_EQ(Log(), std::string(kTextBadData) + "\n\n");
            if (OverTcp()) {
                EXPECT_LE(Connection().receivedCount, static_cast<int>(kReceiveAreaSize));
            }
        }
        // What the refused reply still sends is not taken for the next reply.
        LetTrailingBytesArrive();
        ClearLog();
        EXPECT_EQ(SendOrder(ORD_IDENT), 1) << Log();
        EXPECT_EQ(FrameAreas().reply.order, ORD_IDENT);
        EXPECT_STREQ(reinterpret_cast<const char*>(FrameAreas().receive + kHeaderSize), "OK");
    }
    EXPECT_EQ(sensor.OrdersSeen(), kConnectOrders + 6);
}

TEST_P(OversizedReplyTest, EndlessIdentificationTextIsCutAndTerminated) {
    // A full receive area of text without any zero byte.
    const Bytes text(kReceivePayloadMax, 'Z');
    ScriptedSensor sensor(GetParam(), ConnectReplies(text));
    Connect(sensor);

    const ConnectionState& c = Connection();
    EXPECT_EQ(std::string(c.firmwareId), std::string(kFirmwareIdSize - 1, 'Z'));
    EXPECT_EQ(std::string(c.message), std::string(kMessageAreaSize - 1, 'Z'));
    EXPECT_EQ(Status(), std::string(kMessageAreaSize - 1, 'Z'));
    EXPECT_EQ(Log(), "TRY TO CONNECT!\n" + std::string(kMessageAreaSize - 1, 'Z') + "\n\n");
    EXPECT_EQ(c.linkOk, 1);
    // The cut text does not disturb the GET that follows it.
    ExpectScriptedSetLoaded();
    EXPECT_EQ(sensor.OrdersSeen(), kConnectOrders);
}

TEST_P(OversizedReplyTest, EmptyIdentificationStillCountsAsIdentified) {
    ScriptedSensor sensor(GetParam(), ConnectReplies(Bytes{}));
    Connect(sensor);

    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Log(), "TRY TO CONNECT!\n\n\n");
    EXPECT_EQ(Connection().linkOk, 1);
    EXPECT_EQ(IdentifiedButtonsDimmed(), 0);
    ExpectScriptedSetLoaded();
}

INSTANTIATE_TEST_SUITE_P(BothInterfaces, OversizedReplyTest,
                         ::testing::Values(ScriptedSensor::OVER_TCP, ScriptedSensor::OVER_PTY),
                         [](const auto& info) {
                             return std::string(info.param == ScriptedSensor::OVER_TCP ? "Tcp"
                                                                                       : "Serial");
                         });

} // namespace
