#pragma once

// Test support for the simulator: frames to send, replies read back, and the simulator
// binary started as a child process with pipes on its stdin and stdout, talked to over a
// TCP socket on 127.0.0.1 or over its pseudo-terminal.

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "sensor-sim/frame.h"
#include "sensor-sim/frame_parser.h"
#include "sensor-sim/sensor.h"

namespace simtest {

using tsim::Bytes;

Bytes order(std::uint8_t ord, std::uint16_t argument = 0,
            const std::vector<std::uint16_t>& words = {});

// One order through a sensor object; its single reply, parsed.
tsim::ParsedFrame exchange(tsim::Sensor& sensor, std::uint8_t ord, std::uint16_t argument = 0,
                           const std::vector<std::uint16_t>& words = {}, double now = 1.0);

// Parse bytes that hold exactly whole frames.
std::vector<tsim::ParsedFrame> parseAll(const Bytes& bytes);

double monotonicSeconds();

// The simulator as a child process.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& args);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // One line of its stdout, without the line end; nothing after timeout seconds.
    std::optional<std::string> readLine(double timeout = 5.0);
    void sendLine(const std::string& line);
    // A control line and its one-line answer.
    std::string command(const std::string& line);
    void closeStdin();
    void signal(int sig);
    // Exit status once it has ended within timeout seconds, else nothing.
    std::optional<int> waitExit(double timeout);

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffered_;
};

// A simulator started with --tcp 0 --stdin-control plus extra arguments, and its port.
struct TcpSim {
    explicit TcpSim(const std::vector<std::string>& extra = {});
    SimProcess process;
    int port = 0;
};

// The client end of a link (socket or pty slave), with time-outs on every read.
class Link {
public:
    explicit Link(int fd) : fd_(fd) {}
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    static int connectTcp(int port); // 127.0.0.1 only
    static int openPty(const std::string& path);

    int fd() const { return fd_; }
    void send(const Bytes& bytes);
    // Exactly n bytes, or what arrived before the time-out.
    Bytes read(std::size_t n, double timeout = 3.0);
    // Everything that arrives within timeout seconds.
    Bytes drain(double timeout);
    // true when the peer closed (read returns 0) within timeout.
    bool closedWithin(double timeout);
    // Send one order and read its reply: header, then the payload it announces.
    Bytes exchange(const Bytes& frame, double timeout = 3.0);

private:
    int fd_;
};

std::string simBinary();

} // namespace simtest
