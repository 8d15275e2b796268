#pragma once

// The simulator's event loop: one thread, one ppoll() that sleeps until a byte arrives,
// a control line comes in, a paced byte is due or the sensor has a frame of its own to
// send. SIGINT and SIGTERM are only delivered inside ppoll(), so a stop request is seen
// at once and never lost.

#include <cstdint>
#include <string>

#include "sensor-sim/control.h"
#include "sensor-sim/faults.h"
#include "sensor-sim/frame_parser.h"
#include "sensor-sim/pacing.h"
#include "sensor-sim/pty_port.h"
#include "sensor-sim/sensor.h"
#include "sensor-sim/tcp_listener.h"

namespace tsim {

class Server {
public:
    Server(const Options& options, Sensor& sensor);

    // Open the transport, print its line, serve until stopped; the process exit code.
    int run();

private:
    double now() const;
    int linkFd() const;
    bool linkUp() const { return linkFd() >= 0; }
    void dropClient();
    void readLink(double t);
    void readStdin();
    bool runCommand(const std::string& line);
    void handleFrames(double t);
    void emit(const Bytes& frame, double earliest);
    void flushOutput(double t);
    void say(const std::string& line);
    void log(const std::string& line) const;

    Options options_;
    Sensor& sensor_;
    TcpListener listener_;
    PtyPort pty_;
    int client_ = -1;
    FrameParser parser_;
    Pacer pacer_;
    FaultInjector faults_;
    ReplyOrderOverride replyOrder_;
    // A fault held back until an order has been answered so many more times.
    FaultRequest heldFault_;
    int heldAfterOrder_ = -1;
    int heldAfterCount_ = 0;
    OrderCounter orders_;
    std::string stdinBuffer_;
    bool stdinOpen_ = true;
    bool quit_ = false;
    bool failed_ = false;
    bool closePending_ = false;
    bool writeBlocked_ = false;
    std::int64_t startNs_ = 0;
};

// Set by the SIGINT/SIGTERM handler.
void installStopSignals();
bool stopRequested();

} // namespace tsim
