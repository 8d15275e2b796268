// TCP client connections against small servers made here with POSIX sockets, always
// on 127.0.0.1.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/panels.h"
#include "platform/tcp.h"

namespace {

double SecondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

sockaddr_in Loopback(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Reads the port the system actually assigned after a bind to port 0. If getsockname fails, the
// zeroed address leaves the result at 0.
unsigned short BoundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A listening socket on 127.0.0.1 with a port chosen by the system.
class LocalServer {
public:
    // backlog goes straight to listen, and one test passes 0 to get the smallest accept queue. If
    // socket, bind or listen fails, the constructor returns early and port_ stays 0, so Port()
    // reports 0.
    explicit LocalServer(int backlog = 8) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = Loopback(0);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) ||
            ::listen(fd_, backlog) != 0) {
            return;
        }
        port_ = BoundPort(fd_);
    }
    // Closes only a descriptor that socket() really returned. Copying is deleted so that no two
    // objects close the same descriptor.
    ~LocalServer() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    unsigned Port() const { return port_; }

    // The next connection waiting in the backlog, or -1 after timeoutMs.
    int Accept(int timeoutMs = 2000) const {
        // Polls first, so a client that never connects makes Accept return -1 after timeoutMs
        // instead of blocking the test thread in accept forever.
        pollfd entry{fd_, POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) <= 0) {
            return -1;
        }
        // A failed accept also returns -1, which Peer then reports through Ok() as false.
        return ::accept(fd_, nullptr, nullptr);
    }

private:
    int fd_ = -1;
    unsigned short port_ = 0;
};

// The server's end of one accepted connection.
class Peer {
public:
    // Takes ownership of fd, which is -1 when Accept gave up. Ok() is how callers tell the two
    // cases apart.
    explicit Peer(int fd) : fd_(fd) {}
    ~Peer() { Close(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool Ok() const { return fd_ >= 0; }

    // Loops because send may take only part of the buffer. MSG_NOSIGNAL makes a send to a closed
    // connection return an error instead of raising SIGPIPE. Any error or zero return ends the
    // send, and the remaining bytes are left unsent.
    void Send(const std::string& bytes) const {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            done += static_cast<size_t>(n);
        }
    }

    // Receives until count bytes came, the client closed, or timeoutMs passed.
    std::string Receive(size_t count, int timeoutMs) const {
        std::string bytes;
        // Sets one absolute deadline for the whole receive rather than per poll. For example, with
        // timeoutMs 2000, if the first chunks take 1500 ms, the next poll gets only about 500 ms.
        const double end = SecondsNow() + timeoutMs / 1000.0;
        while (bytes.size() < count) {
            const int left = static_cast<int>((end - SecondsNow()) * 1000.0);
            pollfd entry{fd_, POLLIN, 0};
            if (left <= 0 || ::poll(&entry, 1, left) <= 0) {
                break;
            }
            // Asks for no more than is still missing, capped at 64 KiB per recv. Bytes sent beyond
            // count stay queued in the socket.
            std::vector<char> chunk(std::min<size_t>(count - bytes.size(), 65536));
            const ssize_t n = ::recv(fd_, chunk.data(), chunk.size(), 0);
            // 0 means the client closed and a negative value is an error. Both end the loop and
            // return whatever arrived so far, possibly fewer than count bytes.
            if (n <= 0) {
                break;
            }
            bytes.append(chunk.data(), static_cast<size_t>(n));
        }
        return bytes;
    }

    // True when the client has closed its end within timeoutMs.
    bool SeesEndOfStream(int timeoutMs) const {
        // An orderly close and a reset both make the socket readable; recv then returns 0 or -1.
        // If a data byte arrives instead, it is consumed and the answer is false.
        pollfd entry{fd_, POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) <= 0) {
            return false;
        }
        char byte = 0;
        return ::recv(fd_, &byte, 1, 0) <= 0;
    }

    // Setting fd_ to -1 stops the destructor from closing a descriptor that an explicit Close or
    // Reset already closed.
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    // Closes with a reset instead of an orderly end of stream.
    void Reset() {
        if (fd_ >= 0) {
            // SO_LINGER with the option on and a zero time makes close discard unsent data and
            // send a reset rather than a normal end of stream.
            const linger hard{1, 0};
            ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            Close();
        }
    }

private:
    int fd_ = -1;
};

// Runs event processing until done() holds or seconds pass; returns done().
bool PumpUntil(const std::function<bool()>& done, double seconds) {
    // ProcessSystemEvents is where the layer runs its callbacks on this thread. This loop is
    // therefore the only place the callbacks happen, and it spins without sleeping. done() is
    // asked once more at the end so that a condition met on the last pass still counts.
    const double end = SecondsNow() + seconds;
    while (!done() && SecondsNow() < end) {
        ProcessSystemEvents();
    }
    return done();
}

void PumpFor(double seconds) {
    // Pumps for the whole time, which lets tests show that no further callback arrives in that
    // window.
    PumpUntil([] { return false; }, seconds);
}

// What the callback saw, and what it should do.
struct Recorder {
    // handles and events grow together, one entry per callback, so the same index in each
    // describes one call.
    std::vector<unsigned> handles;
    std::vector<int> events;
    std::string data;
    // One entry per read done inside the callback, including zero and negative results.
    std::vector<int> readResults;
    int chunk = 2048;              // bytes asked for per read
    bool disconnectOnData = false; // close the handle from the data-ready callback
    int disconnectResult = 1;      // what that close returned

    // Counts how many callbacks carried the given event code.
    int Count(int event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

// Registered with ConnectToTCPServer, with a Recorder as callbackData. On data-ready it reads at
// most chunk bytes, waiting up to 5 s, and keeps only positive results. If asked, it then
// disconnects the handle from inside its own callback. It always returns 0.
int RecordingCallback(unsigned handle, int event, int /*error*/, void* callbackData) {
    auto* recorder = static_cast<Recorder*>(callbackData);
    recorder->handles.push_back(handle);
    recorder->events.push_back(event);
    if (event == TCP_DATAREADY) {
        std::vector<char> buffer(static_cast<size_t>(recorder->chunk));
        const int n = ClientTCPRead(handle, buffer.data(), recorder->chunk, 5000);
        recorder->readResults.push_back(n);
        if (n > 0) {
            recorder->data.append(buffer.data(), static_cast<size_t>(n));
        }
        if (recorder->disconnectOnData) {
            recorder->disconnectResult = DisconnectFromTCPServer(handle);
        }
    }
    return 0;
}

// A connected client (through the layer) and its server-side peer.
struct Link {
    // Declared first so the server is listening before the constructor body connects to it.
    LocalServer server;
    unsigned handle = 0;
    // Starts at 1 so that a Link whose connect never ran or failed does not pass Ok(); a
    // successful ConnectToTCPServer returns 0.
    int connectResult = 1;
    std::unique_ptr<Peer> peer;

    // Connects before accepting. A loopback connect completes into the listener's queue without
    // accept, so a single thread can do both. With a null recorder no callback is registered, and
    // the test reads by polling.
    explicit Link(Recorder* recorder) {
        connectResult =
            ConnectToTCPServer(handle, server.Port(), "127.0.0.1",
                               recorder != nullptr ? RecordingCallback : nullptr, recorder, 5000);
        peer = std::make_unique<Peer>(server.Accept());
    }
    // Tests that have already closed or lost the handle set it to 0, so the destructor does not
    // disconnect it a second time.
    ~Link() {
        if (handle != 0) {
            DisconnectFromTCPServer(handle);
        }
    }
    // Needs all three: a 0 result, a nonzero handle and an accepted server end.
    bool Ok() const { return connectResult == 0 && handle > 0 && peer->Ok(); }
};

TEST(TcpConnect, RefusesBadArguments) {
    struct Case {
        unsigned port;
        const char* server;
        int timeoutMs;
    };
    // The cases are an empty server name, port 0, port 65536 (one past the 16-bit range), a zero
    // time-out and a negative time-out.
    const Case cases[] = {
        {5000, "", 1000},       {0, "127.0.0.1", 1000},  {65536, "127.0.0.1", 1000},
        {5000, "127.0.0.1", 0}, {5000, "127.0.0.1", -5},
    };
    for (const Case& c : cases) {
        // Starts at 77 to show that a refused connect resets the handle to 0.
        unsigned handle = 77;
        EXPECT_EQ(ConnectToTCPServer(handle, c.port, c.server, nullptr, nullptr, c.timeoutMs),
                  TCP_INVALID_PARAMETER)
            << "port " << c.port << " server '" << c.server << "' time-out " << c.timeoutMs;
        EXPECT_EQ(handle, 0u);
    }
}

TEST(TcpConnect, GivesFreshHandlesThatAreNeverReused) {
    LocalServer server;
    std::vector<unsigned> seen;
    for (int i = 0; i < 3; ++i) {
        unsigned handle = 0;
        // "localhost" goes through name resolution, unlike the literal address used elsewhere.
        ASSERT_EQ(ConnectToTCPServer(handle, server.Port(), "localhost", nullptr, nullptr, 5000),
                  0);
        ASSERT_GT(handle, 0u);
        // Each new handle must differ from every earlier one, even though those were already
        // disconnected.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), handle), seen.end());
        seen.push_back(handle);
        Peer peer(server.Accept());
        EXPECT_TRUE(peer.Ok());
        EXPECT_EQ(DisconnectFromTCPServer(handle), 0);
        // Disconnecting the same handle a second time is refused rather than ignored.
        EXPECT_EQ(DisconnectFromTCPServer(handle), TCP_NO_CONNECTION_ESTABLISHED);
    }
}

TEST(TcpConnect, ClosedPortIsRefused) {
    // Bound but not listening: the port is ours and nobody accepts on it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const unsigned port = BoundPort(fd);
    unsigned handle = 0;
    // With no listener, the loopback connect is answered at once with a refusal. That case has its
    // own error, distinct from the name-lookup failure below.
    EXPECT_EQ(ConnectToTCPServer(handle, port, "127.0.0.1", nullptr, nullptr, 5000),
              TCP_UNABLE_TO_ESTABLISH_CONNECTION);
    EXPECT_EQ(handle, 0u);
    ::close(fd);
}

// The .invalid top-level domain never resolves, so this fails at name lookup.
TEST(TcpConnect, UnknownHostFails) {
    unsigned handle = 0;
    EXPECT_EQ(ConnectToTCPServer(handle, 5000, "no-such-host.invalid", nullptr, nullptr, 5000),
              TCP_FAILED_TO_CONNECT);
    EXPECT_EQ(handle, 0u);
}

// callbackData points at an int counter.
void CountDeferredCall(void* callbackData) {
    ++*static_cast<int*>(callbackData);
}

TEST(TcpConnect, TimesOutOnAServerThatNeverAnswersWhileEventsStillRun) {
    // A listener whose accept queue is full drops further connection requests, so a
    // connect to it hangs, without any traffic leaving the machine.
    LocalServer server(0);
    std::vector<int> fillers;
    // Non-blocking, so each filler connect returns at once even when its handshake cannot finish.
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        const sockaddr_in address = Loopback(static_cast<unsigned short>(server.Port()));
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    // Gives the kernel time to settle the filler handshakes before the measured connect starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    int deferredCalls = 0;
    // Posted before the connect. It can only run if the connect's wait processes events, and
    // deferredCalls == 1 checks exactly that.
    ASSERT_EQ(PostDeferredCall(CountDeferredCall, &deferredCalls), 0);
    unsigned handle = 0;
    // How long the wait lasts is measured by bench/io_wait_bench.cpp.
    const int result =
        ConnectToTCPServer(handle, server.Port(), "127.0.0.1", nullptr, nullptr, 400);
    EXPECT_EQ(result, TCP_TIMEOUT);
    EXPECT_EQ(handle, 0u);
    // The user interface was served during the wait.
    EXPECT_EQ(deferredCalls, 1);
    for (const int fd : fillers) {
        ::close(fd);
    }
}

TEST(TcpData, ArrivesThroughTheCallbackDuringEventProcessing) {
    Recorder recorder;
    Link link(&recorder);
    ASSERT_TRUE(link.Ok());
    // The explicit length 8 keeps the embedded NUL, along with CR and LF, so binary bytes must
    // pass through untouched.
    link.peer->Send(std::string("\x01\x02\0\r\nabc", 8));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Nothing is delivered outside event processing.
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_TRUE(PumpUntil([&] { return recorder.data.size() >= 8; }, 5.0));
    EXPECT_EQ(recorder.data, std::string("\x01\x02\0\r\nabc", 8));
    // Every callback so far was a data-ready, and each one named this link's handle.
    EXPECT_EQ(recorder.Count(TCP_DATAREADY), static_cast<int>(recorder.events.size()));
    for (const unsigned handle : recorder.handles) {
        EXPECT_EQ(handle, link.handle);
    }
}

TEST(TcpData, ABulkTransferArrivesWholeInSmallReads) {
    Recorder recorder;
    // 1000-byte reads split the 300000 bytes over at least 300 callbacks.
    recorder.chunk = 1000;
    Link link(&recorder);
    ASSERT_TRUE(link.Ok());
    std::string bulk(300000, '\0');
    for (size_t i = 0; i < bulk.size(); ++i) {
        // A pattern computed from each byte's position, so a lost, repeated or misplaced chunk is
        // likely to fail the comparison.
        bulk[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    }
    // Sent from another thread because the peer's send blocks once the socket buffers fill. The
    // main thread must keep pumping events to drain them.
    std::thread sender([&] { link.peer->Send(bulk); });
    const bool done = PumpUntil([&] { return recorder.data.size() >= bulk.size(); }, 10.0);
    sender.join();
    ASSERT_TRUE(done) << recorder.data.size() << " of " << bulk.size();
    EXPECT_TRUE(recorder.data == bulk);
}

// The backlog is held at its limit: while nobody reads, the connection takes no more than
// the limit from the system and says so; reading makes room, and every byte the server sent
// arrives in order, none discarded.
TEST(TcpData, BacklogStopsAtItsLimitAndLosesNothing) {
    // The limit is put back whatever happens below.
    struct LimitFor {
        // A default member initializer runs before the constructor body, so the old limit is saved
        // before SetTcpBacklogLimit changes it.
        long long before = TcpBacklogLimit();
        explicit LimitFor(long long bytes) { SetTcpBacklogLimit(bytes); }
        ~LimitFor() { SetTcpBacklogLimit(before); }
    } limit(5000);
    Link link(nullptr); // no callback: the program polls
    ASSERT_TRUE(link.Ok());
    std::string bulk(2000000, '\0');
    for (size_t i = 0; i < bulk.size(); ++i) {
        bulk[i] = static_cast<char>((i * 13 + i / 241) & 0xff);
    }
    std::thread sender([&] { link.peer->Send(bulk); });
    // The connects hand out handles greater than 0, so handle 0 is unknown and counts as not full.
    EXPECT_FALSE(ClientTCPBacklogFull(0)) << "an unknown handle";
    const bool full = PumpUntil([&] { return ClientTCPBacklogFull(link.handle); }, 5.0);
    EXPECT_TRUE(full);
    // Left alone for a while, it stays at the limit rather than taking more.
    PumpFor(0.2);
    EXPECT_TRUE(ClientTCPBacklogFull(link.handle));
    std::string got;
    // The buffer is larger than the 5000-byte limit, so the read size cannot be what keeps each
    // result at or below 5000.
    std::vector<char> buffer(7000);
    int largestRead = 0;
    const double end = SecondsNow() + 20.0;
    while (got.size() < bulk.size() && SecondsNow() < end) {
        // Each read waits up to 100 ms. A 0 result only means nothing came yet and the loop
        // continues; a negative result ends it.
        const int n =
            ClientTCPRead(link.handle, buffer.data(), static_cast<int>(buffer.size()), 100);
        if (n < 0) {
            break;
        }
        largestRead = std::max(largestRead, n);
        got.append(buffer.data(), static_cast<size_t>(n));
    }
    sender.join();
    EXPECT_LE(largestRead, 5000) << "no read finds more than the limit waiting";
    ASSERT_EQ(got.size(), bulk.size());
    EXPECT_TRUE(got == bulk);
    // Once everything has been read, the backlog is empty and no longer full.
    EXPECT_FALSE(ClientTCPBacklogFull(link.handle));
}

TEST(TcpData, ReadWaitsForTheFirstByteOnlyUpToItsTimeOut) {
    Link link(nullptr); // no callback: the program polls
    ASSERT_TRUE(link.Ok());
    char buffer[16] = {};
    // Nothing comes: the read ends with nothing (its duration: bench/io_wait_bench.cpp).
    EXPECT_EQ(ClientTCPRead(link.handle, buffer, sizeof buffer, 300), 0);

    // Sends after 150 ms, well within the 3000 ms time-out, so the read must wait for its first
    // byte and then return.
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        link.peer->Send("hello");
    });
    const int got = ClientTCPRead(link.handle, buffer, sizeof buffer, 3000);
    sender.join();
    ASSERT_EQ(got, 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // Only what is there, never more than asked for.
    link.peer->Send("0123456789");
    ASSERT_EQ(ClientTCPRead(link.handle, buffer, 4, 3000), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Processing events between the two reads must not lose the 6 buffered bytes when no callback
    // is registered.
    PumpFor(0.1);
    ASSERT_EQ(ClientTCPRead(link.handle, buffer, sizeof buffer, 3000), 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // A negative length is refused before any wait.
    EXPECT_EQ(ClientTCPRead(link.handle, buffer, -1, 10), TCP_INVALID_PARAMETER);
}

TEST(TcpData, BytesLeftByAWaitingReadAreOfferedToTheCallbackAfterwards) {
    Recorder recorder;
    Link link(&recorder);
    ASSERT_TRUE(link.Ok());
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        link.peer->Send("0123456789");
    });
    char buffer[4] = {};
    // Blocks on the test thread until bytes come. The 6 bytes beyond the 4 asked for stay queued
    // for the callback.
    const int got = ClientTCPRead(link.handle, buffer, 4, 3000);
    sender.join();
    ASSERT_EQ(got, 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // The waiting read took the bytes; the callback was not run inside it.
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_TRUE(PumpUntil([&] { return recorder.data.size() >= 6; }, 5.0));
    EXPECT_EQ(recorder.data, "456789");
}

// On its first data-ready, while data is still empty, it loops until 4 bytes are in, asking only
// for what is missing. After "ab" arrives it asks for 4 - 2 = 2 and waits for "cd". Later
// data-ready events return at once because data is no longer empty.
int ReadMoreInsideCallback(unsigned handle, int event, int /*error*/, void* callbackData) {
    auto* recorder = static_cast<Recorder*>(callbackData);
    recorder->events.push_back(event);
    if (event != TCP_DATAREADY || !recorder->data.empty()) {
        return 0;
    }
    // Inside its own data-ready callback the program waits for the rest of a frame.
    char buffer[16] = {};
    while (recorder->data.size() < 4) {
        const int n =
            ClientTCPRead(handle, buffer, 4 - static_cast<int>(recorder->data.size()), 3000);
        recorder->readResults.push_back(n);
        if (n <= 0) {
            break;
        }
        recorder->data.append(buffer, static_cast<size_t>(n));
    }
    return 0;
}

TEST(TcpData, ACallbackCanWaitForMoreBytesOfItsOwnConnection) {
    Recorder recorder;
    LocalServer server;
    unsigned handle = 0;
    ASSERT_EQ(ConnectToTCPServer(handle, server.Port(), "127.0.0.1", ReadMoreInsideCallback,
                                 &recorder, 5000),
              0);
    Peer peer(server.Accept());
    ASSERT_TRUE(peer.Ok());
    std::thread sender([&] {
        peer.Send("ab");
        // The 200 ms gap makes "cd" arrive while the callback is already waiting inside its read.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        peer.Send("cd");
    });
    const bool done = PumpUntil([&] { return recorder.data.size() >= 4; }, 5.0);
    sender.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(recorder.data, "abcd");
    EXPECT_EQ(DisconnectFromTCPServer(handle), 0);
}

TEST(TcpWrite, BytesReachTheServerWhole) {
    Link link(nullptr);
    ASSERT_TRUE(link.Ok());
    // 11 bytes that include NUL, CR, LF and 0xff, so any text handling would corrupt them.
    const std::string frame("\x02\0\r\n\xff order", 11);
    EXPECT_EQ(ClientTCPWrite(link.handle, frame.data(), static_cast<int>(frame.size()), 2000),
              static_cast<int>(frame.size()));
    EXPECT_EQ(link.peer->Receive(frame.size(), 2000), frame);

    // More than the socket buffers hold at once, read by the server as it comes: what the
    // system takes at once and what waits in the socket's queue arrive whole and in order.
    std::string bulk(4 * 1024 * 1024, '\0');
    for (size_t i = 0; i < bulk.size(); ++i) {
        bulk[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    std::string received;
    // The server must read at the same time. Otherwise the 4 MiB cannot all be taken, and the
    // write would stall until its 10 s time-out.
    std::thread receiver([&] { received = link.peer->Receive(bulk.size(), 10000); });
    const int written =
        ClientTCPWrite(link.handle, bulk.data(), static_cast<int>(bulk.size()), 10000);
    receiver.join();
    EXPECT_EQ(written, static_cast<int>(bulk.size()));
    EXPECT_EQ(received.size(), bulk.size());
    EXPECT_TRUE(received == bulk);
    // The next order follows the bulk.
    EXPECT_EQ(ClientTCPWrite(link.handle, frame.data(), static_cast<int>(frame.size()), 2000),
              static_cast<int>(frame.size()));
    EXPECT_EQ(link.peer->Receive(frame.size(), 2000), frame);
    // A null buffer with a positive length is refused.
    EXPECT_EQ(ClientTCPWrite(link.handle, nullptr, 5, 100), TCP_INVALID_PARAMETER);
}

TEST(TcpClose, ServerCloseIsReportedOnceAndKillsTheHandle) {
    // Both an orderly close and a reset must give exactly one disconnect report.
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "orderly close");
        Recorder recorder;
        Link link(&recorder);
        ASSERT_TRUE(link.Ok());
        if (reset) {
            link.peer->Reset();
        } else {
            link.peer->Close();
        }
        ASSERT_TRUE(PumpUntil([&] { return recorder.Count(TCP_DISCONNECT) > 0; }, 5.0));
        // Pumps a little longer so that a duplicate disconnect report would be caught.
        PumpFor(0.3);
        EXPECT_EQ(recorder.Count(TCP_DISCONNECT), 1);
        EXPECT_EQ(recorder.handles.back(), link.handle);
        char buffer[4] = {};
        EXPECT_EQ(ClientTCPRead(link.handle, buffer, 4, 100), TCP_NO_CONNECTION_ESTABLISHED);
        EXPECT_EQ(ClientTCPWrite(link.handle, buffer, 4, 100), TCP_NO_CONNECTION_ESTABLISHED);
        EXPECT_EQ(DisconnectFromTCPServer(link.handle), TCP_NO_CONNECTION_ESTABLISHED);
        // The handle is already dead; setting it to 0 keeps ~Link from disconnecting it again.
        link.handle = 0;
    }
}

TEST(TcpClose, LastBytesBeforeTheCloseAreDeliveredFirst) {
    Recorder recorder;
    Link link(&recorder);
    ASSERT_TRUE(link.Ok());
    // The data and the close are sent back to back, so both may reach the client together.
    link.peer->Send("last words");
    link.peer->Close();
    ASSERT_TRUE(PumpUntil([&] { return recorder.Count(TCP_DISCONNECT) > 0; }, 5.0));
    EXPECT_EQ(recorder.data, "last words");
    // The disconnect report comes after the data callback, not before.
    EXPECT_EQ(recorder.events.back(), TCP_DISCONNECT);
    EXPECT_EQ(recorder.Count(TCP_DISCONNECT), 1);
    link.handle = 0;
}

TEST(TcpClose, TheProgramsOwnCloseGivesNoCallback) {
    Recorder recorder;
    Link link(&recorder);
    ASSERT_TRUE(link.Ok());
    ASSERT_EQ(DisconnectFromTCPServer(link.handle), 0);
    // The server sees an orderly end of stream, yet the program's own close must not report a
    // disconnect to its callback.
    EXPECT_TRUE(link.peer->SeesEndOfStream(2000));
    PumpFor(0.3);
    EXPECT_TRUE(recorder.events.empty());
    char buffer[4] = {};
    EXPECT_EQ(ClientTCPRead(link.handle, buffer, 4, 100), TCP_NO_CONNECTION_ESTABLISHED);
    link.handle = 0;
}

TEST(TcpClose, ACallbackMayCloseItsOwnConnection) {
    Recorder recorder;
    recorder.disconnectOnData = true;
    Link link(&recorder);
    ASSERT_TRUE(link.Ok());
    link.peer->Send("bye");
    // disconnectResult starts at 1, so any change shows the callback ran DisconnectFromTCPServer.
    ASSERT_TRUE(PumpUntil([&] { return recorder.disconnectResult != 1; }, 5.0));
    EXPECT_EQ(recorder.disconnectResult, 0);
    EXPECT_EQ(recorder.data, "bye");
    // Whatever the server does next, the forgotten handle gets no more callbacks.
    link.peer->Send("more");
    link.peer->Close();
    PumpFor(0.3);
    // Only one event: the data-ready that closed the connection.
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(DisconnectFromTCPServer(link.handle), TCP_NO_CONNECTION_ESTABLISHED);
    link.handle = 0;
}

TEST(TcpClose, UnknownHandlesAreRefused) {
    char buffer[4] = {};
    // Neither 0 nor 123456 is a handle of an open connection here; all three calls must refuse it.
    for (const unsigned handle : {0u, 123456u}) {
        EXPECT_EQ(ClientTCPRead(handle, buffer, 4, 10), TCP_NO_CONNECTION_ESTABLISHED);
        EXPECT_EQ(ClientTCPWrite(handle, buffer, 4, 10), TCP_NO_CONNECTION_ESTABLISHED);
        EXPECT_EQ(DisconnectFromTCPServer(handle), TCP_NO_CONNECTION_ESTABLISHED);
    }
}

} // namespace
