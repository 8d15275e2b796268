/*
 * Runs the simulator's event loop over a TCP listener or a pseudo-terminal. Each pass lets the
 * sensor emit due frames, writes paced output, drops stale partial input, then sleeps in ppoll
 * until the earliest deadline or activity on stdin, the listener or the link. Received bytes go
 * through the frame parser to the sensor. The fault injector and the reply-order shaper may alter
 * or replace replies before the pacer queues them. Control commands arrive as stdin lines and are
 * answered on stdout.
 */
#include "sensor-sim/server.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "sensor-sim/calibration_info.h"
#include "sensor-sim/orders.h"

namespace tsim {

namespace {

// This flag is set only by the signal handler and is read by the run loop's condition.
volatile std::sig_atomic_t g_stop = 0;
sigset_t g_waitMask; // the mask ppoll() waits with: stop signals let through

void onStopSignal(int) {
    g_stop = 1;
}

// A partly received frame is dropped when the line stays quiet this long.
constexpr double kStaleInput = 1.0;
// Output that nobody reads (a pty with the port closed) is not kept beyond this.
constexpr std::size_t kMaxQueued = 64 * 1024;

std::int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// SIGINT and SIGTERM stay blocked while the loop works and are let through only inside ppoll by
// g_waitMask, which is the previous mask minus those two. A signal arriving mid-pass stays pending
// and ends the next wait at once with EINTR. SIGPIPE is ignored, so a write to a vanished peer
// returns an error instead of ending the process.
void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigprocmask(SIG_BLOCK, &block, &g_waitMask);
    sigdelset(&g_waitMask, SIGINT);
    sigdelset(&g_waitMask, SIGTERM);
}

bool stopRequested() {
    return g_stop != 0;
}

// The pacer starts at the sensor's configured baud rate. A fault from the options is armed from
// the start, and a nonzero plausibility option installs the override.
Server::Server(const Options& options, Sensor& sensor)
    : options_(options), sensor_(sensor), startNs_(monotonicNs()) {
    pacer_.setPaced(options.pace);
    pacer_.setBaudIndex(sensor.baudIndex());
    if (options.fault.kind != FaultKind::None) {
        faults_.arm(options.fault);
    }
    if (options.plausibility != 0) {
        sensor_.setPlausibilityOverride(options.plausibility, options.plausibilityCount);
    }
}

// Seconds since the server was built. This one clock drives the sensor, the pacer and the parser's
// stale check.
double Server::now() const {
    return static_cast<double>(monotonicNs() - startNs_) * 1e-9;
}

// On TCP this is the accepted client, negative while none is connected; otherwise it is the pty
// master.
int Server::linkFd() const {
    return options_.transport == Options::Transport::Tcp ? client_ : pty_.fd();
}

// Each line is flushed at once, so the controlling side can read it as soon as it is written.
void Server::say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Server::log(const std::string& line) const {
    if (options_.verbose) {
        std::fprintf(stderr, "talvex-sensor-sim: %s\n", line.c_str());
    }
}

int Server::run() {
    // Paced bytes are written when they are due: the kernel's default timer slack (50 us)
    // would make every paced wake-up late by that much, and the last byte of each reply
    // with it.
    if (options_.pace) {
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    }
    std::string error;
    if (options_.transport == Options::Transport::Tcp) {
        if (!listener_.open(options_.tcpPort, error)) {
            std::fprintf(stderr, "talvex-sensor-sim: %s\n", error.c_str());
            return 1;
        }
        // The first stdout line tells the controlling side where to connect.
        say("TCP PORT " + std::to_string(listener_.port()));
    } else {
        if (!pty_.open(error)) {
            std::fprintf(stderr, "talvex-sensor-sim: %s\n", error.c_str());
            return 1;
        }
        say("PTY " + pty_.slavePath());
    }

    std::vector<pollfd> fds;
    while (!stopRequested() && !quit_ && !failed_) {
        double t = now();
        if (linkUp()) {
            // The queued size is passed along so an unpaced trigger stream can hold back while
            // output is still pending.
            for (const Bytes& frame : sensor_.poll(t, pacer_.size())) {
                emit(frame, t);
            }
        }
        flushOutput(t);
        // A fault close waits until every queued byte has gone, so the client receives the shaped
        // frame before the connection drops.
        if (closePending_ && pacer_.empty()) {
            log("closing the connection (fault)");
            dropClient();
        }
        // A partial frame whose last byte is older than kStaleInput is discarded, so the next
        // order starts cleanly.
        if (!parser_.empty() && t - parser_.lastFeedTime() >= kStaleInput) {
            log("dropping an incomplete frame");
            parser_.clear();
        }

        // Sleep until the earliest thing that needs doing.
        double deadline = -1.0;
        auto consider = [&deadline](double when) {
            if (when >= 0.0 && (deadline < 0.0 || when < deadline)) {
                deadline = when;
            }
        };
        if (linkUp()) {
            // While writes are blocked, the pacer's wake time is not considered; POLLOUT wakes the
            // loop instead.
            if (!writeBlocked_) {
                consider(pacer_.nextWake(t));
            }
            consider(sensor_.nextEventTime());
            // An unpaced triggered recording goes on as soon as its output has run low.
            if (!writeBlocked_ && sensor_.streamWaitsForOutput() &&
                pacer_.size() < TriggerStream::kLowWater) {
                consider(t);
            }
        }
        if (!parser_.empty()) {
            consider(parser_.lastFeedTime() + kStaleInput);
        }

        fds.clear();
        const bool watchStdin = options_.stdinControl && stdinOpen_;
        if (watchStdin) {
            fds.push_back({STDIN_FILENO, POLLIN, 0});
        }
        // The listener is watched only while no client is connected, so at most one client is
        // served.
        const bool watchListener = options_.transport == Options::Transport::Tcp && client_ < 0;
        if (watchListener) {
            fds.push_back({listener_.fd(), POLLIN, 0});
        }
        if (linkUp()) {
            // While a fault close is pending no more input is read. POLLOUT is asked for only
            // after a write returned EAGAIN.
            const short events =
                static_cast<short>((closePending_ ? 0 : POLLIN) | (writeBlocked_ ? POLLOUT : 0));
            fds.push_back({linkFd(), events, 0});
        }
        timespec timeout{};
        timespec* timeoutPtr = nullptr;
        if (deadline >= 0.0) {
            // Example: a wait of 1.25 s becomes tv_sec 1 and tv_nsec 250000000.
            const double wait = std::max(0.0, deadline - now());
            timeout.tv_sec = static_cast<time_t>(wait);
            timeout.tv_nsec = static_cast<long>((wait - static_cast<double>(timeout.tv_sec)) * 1e9);
            timeoutPtr = &timeout;
        }
        const int ready = ::ppoll(fds.data(), fds.size(), timeoutPtr, &g_waitMask);
        if (ready < 0) {
            // After EINTR the loop condition sees the stop flag the handler set.
            if (errno == EINTR) {
                continue;
            }
            std::fprintf(stderr, "talvex-sensor-sim: ppoll: %s\n", std::strerror(errno));
            return 1;
        }
        t = now();
        std::size_t i = 0;
        // The entries of fds are in push order, so i steps through stdin, listener and link in
        // turn. In a pass that watched the listener there was no link entry; the descriptor
        // comparison guards that case.
        if (watchStdin && fds[i++].revents != 0) {
            readStdin();
        }
        if (watchListener && (fds[i++].revents & POLLIN) != 0) {
            client_ = listener_.accept();
            if (client_ >= 0) {
                log("client connected");
            }
        } else if (linkUp() && i < fds.size() && fds[i].fd == linkFd()) {
            const short revents = fds[i].revents;
            if ((revents & POLLOUT) != 0) {
                writeBlocked_ = false;
            }
            if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                readLink(t);
            }
        }
        // With stdin control on, closing stdin ends the simulator.
        if (options_.stdinControl && !stdinOpen_) {
            break; // the controlling side has gone: stop
        }
    }
    dropClient();
    listener_.close();
    pty_.close();
    return failed_ ? 1 : 0;
}

// Resets everything tied to one connection: partial input, queued output, running streams and the
// fault-close state. On the pty path no descriptor is closed.
void Server::dropClient() {
    if (options_.transport == Options::Transport::Tcp && client_ >= 0) {
        ::close(client_);
        client_ = -1;
        log("client gone");
    }
    parser_.clear();
    pacer_.clear();
    sensor_.stopStreams();
    closePending_ = false;
    writeBlocked_ = false;
}

// Reads until EAGAIN, because the link descriptors are non-blocking, then hands every complete
// frame to handleFrames. On TCP a zero-byte read means the client closed.
void Server::readLink(double t) {
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(linkFd(), buffer, sizeof buffer);
        if (n > 0) {
            parser_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)), t);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of stream or a hard error.
        if (options_.transport == Options::Transport::Tcp) {
            dropClient();
            return;
        }
        // The pseudo-terminal cannot end while we hold its slave open: it is broken.
        std::fprintf(stderr, "talvex-sensor-sim: the pseudo-terminal failed\n");
        failed_ = true;
        break;
    }
    handleFrames(t);
}

void Server::handleFrames(double t) {
    while (auto frame = parser_.next()) {
        // Damaged frames are counted too; the count follows the order byte as received.
        orders_.count(frame->order);
        // The stop of a triggered recording has to go out while frames stream: no overlap.
        const bool stopsStream = frame->order == kOrdTrigRecord && frame->argument == 0;
        // An order arriving while reply bytes are still queued is counted as an overlap, except
        // the stop of a triggered recording.
        if (!pacer_.empty() && !stopsStream) {
            orders_.countOverlap();
            log("the order came before the end of the previous frame");
        }
        log("order " + std::to_string(frame->order) + " argument " +
            std::to_string(frame->argument) + " payload " + std::to_string(frame->payload.size()) +
            (frame->status == FrameStatus::Ok ? "" : " (damaged)"));
        // Once a fault close is scheduled, further orders are counted and logged but not answered.
        if (closePending_) {
            continue;
        }
        // A reply cannot start before the order has come down the line.
        const double earliest = pacer_.paced() ? replyStart(frame->firstByteTime, frame->wireSize,
                                                            pacer_.baudIndex(), t)
                                               : t;
        // When the injector substitutes a status, the sensor never sees the order, so none of its
        // state changes.
        if (const auto status = faults_.statusInstead()) {
            emit(statusReply(*status), earliest);
        } else {
            for (Bytes& reply : sensor_.handle(*frame, t)) {
                emit(replyOrder_.apply(std::move(reply)), earliest);
            }
            // A baud-rate change applies after its reply, which still goes at the old rate.
            pacer_.setBaudIndex(sensor_.baudIndex());
        }
        // A held fault is armed after its trigger order has been seen the given number of times.
        // The count goes down only on matching orders, and the arming happens after that order's
        // reply was queued, so only later frames are affected.
        if (heldAfterOrder_ == frame->order && --heldAfterCount_ == 0) {
            faults_.arm(heldFault_);
            heldAfterOrder_ = -1;
        }
    }
}

// Every outgoing frame, reply or unsolicited, passes the fault injector. A close outcome marks the
// connection for closing only on TCP. A frame that would push the queue past 64 KiB is dropped
// whole rather than cut.
void Server::emit(const Bytes& frame, double earliest) {
    FaultInjector::Outcome out = faults_.shape(frame);
    if (out.close && options_.transport == Options::Transport::Tcp) {
        closePending_ = true;
    }
    if (out.close && out.bytes.empty()) {
        return;
    }
    if (out.bytes.empty()) {
        return;
    }
    if (pacer_.size() + out.bytes.size() > kMaxQueued) {
        log("nobody reads: frame dropped");
        return;
    }
    pacer_.enqueue(out.bytes, earliest);
}

// Only the bytes the pacer reports as due are written, in chunks of up to 4096, and the pacer
// drops what the descriptor accepted. EAGAIN marks the link blocked until POLLOUT. A hard error
// drops the TCP client, while on the pty only the queue is discarded.
void Server::flushOutput(double t) {
    if (!linkUp() || writeBlocked_) {
        return;
    }
    std::size_t due = pacer_.dueCount(t);
    std::uint8_t buffer[4096];
    while (due > 0) {
        const std::size_t n = pacer_.peek(buffer, std::min(due, sizeof buffer));
        const ssize_t written = options_.transport == Options::Transport::Tcp
                                    ? ::send(client_, buffer, n, MSG_NOSIGNAL)
                                    : ::write(pty_.fd(), buffer, n);
        if (written > 0) {
            pacer_.drop(static_cast<std::size_t>(written));
            due -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            writeBlocked_ = true;
            return;
        }
        if (options_.transport == Options::Transport::Tcp) {
            dropClient();
        } else {
            pacer_.clear();
        }
        return;
    }
}

// Partial lines wait in stdinBuffer_ for their newline, and blank lines are skipped. End of input,
// or an error other than EINTR and EAGAIN, marks stdin closed.
void Server::readStdin() {
    char buffer[1024];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            return;
        }
        stdinOpen_ = false;
        return;
    }
    stdinBuffer_.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = stdinBuffer_.find('\n')) != std::string::npos) {
        const std::string line = stdinBuffer_.substr(0, end);
        stdinBuffer_.erase(0, end + 1);
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // After Quit the rest of the buffered lines is left unprocessed.
        if (!runCommand(line)) {
            return;
        }
    }
}

// Query commands answer with their own line and return early, while setting commands fall through
// to a single OK. Only Quit returns false.
bool Server::runCommand(const std::string& line) {
    const Command c = parseCommand(line);
    switch (c.kind) {
    case Command::Kind::Invalid:
        say("ERROR " + c.error);
        return true;
    case Command::Kind::Fault:
        // Any fault command cancels a held fault. A fault with an order condition also clears the
        // armed one, so nothing is armed until that order has been seen.
        heldAfterOrder_ = -1;
        if (c.fault.kind == FaultKind::None) {
            faults_.clear();
        } else if (c.afterOrder >= 0) {
            faults_.clear();
            heldFault_ = c.fault;
            heldAfterOrder_ = c.afterOrder;
            heldAfterCount_ = c.afterCount;
        } else {
            faults_.arm(c.fault);
        }
        break;
    case Command::Kind::ReplyOrder:
        // Value 0 turns reply-order shaping off; any other value arms it for the given count.
        if (c.value == 0) {
            replyOrder_.clear();
        } else {
            replyOrder_.arm(static_cast<std::uint8_t>(c.value), c.count);
        }
        break;
    case Command::Kind::Plausibility:
        sensor_.setPlausibilityOverride(c.value, c.count);
        break;
    case Command::Kind::Ident:
        sensor_.setIdent(c.text);
        break;
    case Command::Kind::Orders:
        say(orders_.format());
        return true;
    case Command::Kind::Overlaps:
        say("OVERLAPS " + std::to_string(orders_.overlaps()));
        return true;
    case Command::Kind::OrdersReset:
        orders_.reset();
        break;
    case Command::Kind::Target:
        sensor_.optics().setTarget(c.rgb);
        break;
    case Command::Kind::TargetDrift:
        sensor_.optics().setTarget(std::nullopt);
        break;
    case Command::Kind::In0:
        sensor_.setIn0(c.value != 0);
        break;
    case Command::Kind::TriggerPeriod:
        sensor_.setTriggerPeriod(c.seconds);
        break;
    case Command::Kind::TriggerFrames:
        sensor_.setTriggerLimit(static_cast<std::uint64_t>(c.count));
        break;
    case Command::Kind::Triggered:
        say("TRIGGERED " + std::to_string(sensor_.triggerFramesSent()));
        return true;
    case Command::Kind::HwInfo:
        say(hardwareInfoLine(sensor_.hardwareInfo()));
        return true;
    case Command::Kind::Calibration:
        say(calibrationLine(sensor_.calibration()));
        return true;
    case Command::Kind::Quit:
        say("OK");
        quit_ = true;
        return false;
    }
    say("OK");
    return true;
}

} // namespace tsim
