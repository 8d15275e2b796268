/*
 * Implements the test helpers: order frames built from words, one order pushed through an
 * in-process sensor and its reply parsed, and the simulator binary driven as a child process.
 * SimProcess owns the child's pid and both pipe descriptors, keeps the bytes it has read past a
 * newline for the next readLine, and kills and reaps the child when destroyed. TcpSim starts such
 * a process and takes its port from the first stdout line. Link wraps a socket or pty descriptor;
 * each of its waits computes one deadline from monotonicSeconds and polls with whatever time is
 * left.
 */
#include "sim_harness.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "sensor-sim/launch/spawn_with_pipes.h"

namespace simtest {

Bytes order(std::uint8_t ord, std::uint16_t argument, const std::vector<std::uint16_t>& words) {
    return tsim::encodeFrame(ord, argument, tsim::wordsToBytes(words));
}

// The order goes through a fresh FrameParser so the sensor gets the same ParsedFrame a link would
// produce; if no reply comes, at(0) throws instead of reading past the end.
tsim::ParsedFrame exchange(tsim::Sensor& sensor, std::uint8_t ord, std::uint16_t argument,
                           const std::vector<std::uint16_t>& words, double now) {
    tsim::FrameParser in;
    in.feed(order(ord, argument, words), now);
    const auto frame = in.next();
    EXPECT_TRUE(frame.has_value());
    const std::vector<Bytes> replies = sensor.handle(*frame, now);
    EXPECT_EQ(replies.size(), 1u);
    const auto parsed = parseAll(replies.at(0));
    EXPECT_EQ(parsed.size(), 1u);
    return parsed.at(0);
}

// All bytes are fed at once and frames are taken until next() has none; a trailing partial frame
// fails the test.
std::vector<tsim::ParsedFrame> parseAll(const Bytes& bytes) {
    tsim::FrameParser parser;
    parser.feed(bytes, 0.0);
    std::vector<tsim::ParsedFrame> frames;
    while (auto f = parser.next()) {
        frames.push_back(*f);
    }
    EXPECT_TRUE(parser.empty()) << "bytes left after the last whole frame";
    return frames;
}

// steady_clock, so deadlines do not move when the wall clock is set.
double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string simBinary() {
    return std::string(TALVEX_BIN_DIR) + "/talvex-sensor-sim";
}

SimProcess::SimProcess(const std::vector<std::string>& args) {
    const tsim::ChildPipes child = tsim::spawnWithPipes(simBinary(), args);
    pid_ = child.pid;
    in_ = child.toChild;
    out_ = child.fromChild;
}

// SIGKILL then waitpid, so no zombie is left; waitExit sets pid_ to -1 once it has reaped the
// child, which skips this step.
SimProcess::~SimProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (in_ >= 0) {
        ::close(in_);
    }
    if (out_ >= 0) {
        ::close(out_);
    }
}

// The buffer is checked first, so a line already read is returned without waiting; a partial line
// stays in buffered_ when the time runs out.
std::optional<std::string> SimProcess::readLine(double timeout) {
    const double end = monotonicSeconds() + timeout;
    for (;;) {
        const std::size_t nl = buffered_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        const double left = end - monotonicSeconds();
        if (left <= 0 || out_ < 0) {
            return std::nullopt;
        }
        pollfd p{out_, POLLIN, 0};
        // One millisecond is added so a remaining fraction such as 0.0004 s polls for 1 ms instead
        // of 0; a time-out or an interrupted poll loops back to the deadline check.
        if (::poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) {
            continue;
        }
        char buf[512];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        // End of file or a read error ends the wait at once, with no line.
        if (n <= 0) {
            return std::nullopt;
        }
        buffered_.append(buf, static_cast<std::size_t>(n));
    }
}

void SimProcess::sendLine(const std::string& line) {
    const std::string text = line + "\n";
    // A short write fails the assertion and returns from sendLine.
    ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

std::string SimProcess::command(const std::string& line) {
    sendLine(line);
    // The placeholder text makes a missing answer show up in the failed comparison.
    return readLine().value_or("<no answer>");
}

void SimProcess::closeStdin() {
    if (in_ >= 0) {
        ::close(in_);
        // Marked closed so the destructor does not close it again; the child then sees end of file
        // on stdin.
        in_ = -1;
    }
}

void SimProcess::signal(int sig) {
    if (pid_ > 0) {
        ::kill(pid_, sig);
    }
}

std::optional<int> SimProcess::waitExit(double timeout) {
    const double end = monotonicSeconds() + timeout;
    while (pid_ > 0) {
        int status = 0;
        // WNOHANG, checked every 10 ms until the deadline; a child killed by signal 9 gives 128 +
        // 9 = 137.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (monotonicSeconds() >= end) {
            return std::nullopt;
        }
        ::usleep(10000); // a child's exit cannot be polled on a descriptor here
    }
    return std::nullopt;
}

TcpSim::TcpSim(const std::vector<std::string>& extra)
    : process([&] {
          std::vector<std::string> args{"--tcp", "0", "--stdin-control"};
          args.insert(args.end(), extra.begin(), extra.end());
          return args;
      }()) {
    const auto line = process.readLine();
    // "TCP PORT 40123" yields 40123, since substr(9) skips the nine characters of the prefix; any
    // other first line leaves port at 0.
    if (line && line->starts_with("TCP PORT ")) {
        port = std::stoi(line->substr(9));
    }
}

Link::~Link() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int Link::connectTcp(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    // Returns -1 when the connection fails; otherwise the caller owns the descriptor, usually by
    // handing it to a Link.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int Link::openPty(const std::string& path) {
    // O_NOCTTY keeps the pty from becoming the test process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio); // 8 data bits, no parity, 1 stop bit, no translation
    // CLOCAL ignores modem control lines and CREAD turns the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

void Link::send(const Bytes& bytes) {
    std::size_t sent = 0;
    // write may take only part of the buffer, so it loops until every byte is out; an error or a
    // zero write stops it through ASSERT_GT.
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
        ASSERT_GT(n, 0);
        sent += static_cast<std::size_t>(n);
    }
}

Bytes Link::read(std::size_t n, double timeout) {
    Bytes out;
    const double end = monotonicSeconds() + timeout;
    while (out.size() < n) {
        const double left = end - monotonicSeconds();
        if (left <= 0) {
            break;
        }
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) {
            continue;
        }
        std::uint8_t buf[4096];
        // Only the bytes still missing are read, so bytes after them stay queued for the next
        // call; with n = 8 and 3 bytes in hand, at most 5 are read.
        const ssize_t got = ::read(fd_, buf, std::min(sizeof buf, n - out.size()));
        if (got <= 0) {
            break;
        }
        out.insert(out.end(), buf, buf + got);
    }
    return out;
}

// Keeps reading until the whole timeout has passed, so it always waits that long unless the peer
// closes or read fails.
Bytes Link::drain(double timeout) {
    Bytes out;
    const double end = monotonicSeconds() + timeout;
    for (;;) {
        const double left = end - monotonicSeconds();
        if (left <= 0) {
            return out;
        }
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) {
            continue;
        }
        std::uint8_t buf[4096];
        const ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got <= 0) {
            return out;
        }
        out.insert(out.end(), buf, buf + got);
    }
}

bool Link::closedWithin(double timeout) {
    const double end = monotonicSeconds() + timeout;
    for (;;) {
        const double left = end - monotonicSeconds();
        if (left <= 0) {
            return false;
        }
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) {
            continue;
        }
        std::uint8_t buf[256];
        // Data that arrives is discarded; a reset counts as closed, and any other read error gives
        // false.
        const ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            return errno == ECONNRESET;
        }
    }
}

Bytes Link::exchange(const Bytes& frame, double timeout) {
    send(frame);
    Bytes reply = read(tsim::kHeaderSize, timeout);
    // The payload is read only when a whole, valid header arrived; otherwise whatever came is
    // returned as it is.
    if (reply.size() == tsim::kHeaderSize && tsim::headerValid(reply)) {
        const Bytes payload = read(tsim::headerLength(reply), timeout);
        reply.insert(reply.end(), payload.begin(), payload.end());
    }
    return reply;
}

} // namespace simtest
