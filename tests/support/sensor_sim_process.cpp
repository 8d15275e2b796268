/*
 * Runs the sensor simulator as a child process and talks to it line by line over pipes on its
 * stdin and stdout. The constructor spawns it and keeps its first stdout line, which TcpPort and
 * PtyPath parse. Command sends one control line with SendLine and reads its answer with ReadLine.
 * ReadLine keeps any bytes past a line end in buffered_ for later calls, and every wait is a poll
 * against a deadline taken from the steady clock. Stop sends SIGTERM, reads stdout until the child
 * closes it, then reaps it with waitpid and kills it if the deadline passes; the destructor calls
 * Stop before it closes the pipes.
 */
#include "support/sensor_sim_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sensor-sim/launch/spawn_with_pipes.h"

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Rounds up and adds one millisecond so that poll does not wake just short of the deadline: with
// 0.0004 s left this gives 1 ms. A deadline that has passed gives 0, so poll checks once and
// returns at once.
int MillisecondsUntil(double deadline) {
    const double left = deadline - Now();
    return left <= 0 ? 0 : static_cast<int>(left * 1000.0) + 1;
}

// Setting -1 makes a second call do nothing, and it lets ReadLine and Stop see that stdout is
// closed.
void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// ms goes into tv_nsec as nanoseconds, so it must stay below 1000.
void SleepMilliseconds(long ms) {
    timespec pause{0, ms * 1000000L};
    ::nanosleep(&pause, nullptr);
}

std::string SimulatorPath() {
    return std::string(TALVEX_BIN_DIR) + "/talvex-sensor-sim";
}

} // namespace

SensorSimProcess::SensorSimProcess(const std::vector<std::string>& arguments,
                                   double startTimeoutSeconds) {
    // A control line written after the simulator ended must fail, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    const tsim::ChildPipes child = tsim::spawnWithPipes(SimulatorPath(), arguments);
    pid_ = child.pid;
    toChild_ = child.toChild;
    fromChild_ = child.fromChild;
    // A failed spawn leaves pid_ at or below zero and firstLine_ empty, so Started() reports
    // false.
    if (pid_ > 0) {
        std::string line;
        if (ReadLine(line, startTimeoutSeconds)) {
            firstLine_ = line;
        }
    }
}

// Stop runs first because it reads the still open stdout pipe to see the child end.
SensorSimProcess::~SensorSimProcess() {
    Stop();
    CloseFd(toChild_);
    CloseFd(fromChild_);
}

std::vector<std::string> SensorSimProcess::TcpArguments(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments{"--tcp", "0", "--stdin-control"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

std::vector<std::string> SensorSimProcess::PtyArguments(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments{"--pty", "--stdin-control"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

int SensorSimProcess::TcpPort() const {
    const std::string prefix = "TCP PORT ";
    // Only a first line that starts with the prefix counts; any other line gives 0.
    if (firstLine_.rfind(prefix, 0) != 0) {
        return 0;
    }
    int port = 0;
    for (std::size_t i = prefix.size(); i < firstLine_.size(); ++i) {
        const char ch = firstLine_[i];
        // Any non-digit gives 0, including a trailing carriage return. Testing port before each
        // multiply keeps it from overflowing int. "TCP PORT 70000" passes the loop and gives 0 at
        // the end, and a prefix with no digits also gives 0.
        if (ch < '0' || ch > '9' || port > 65535) {
            return 0;
        }
        port = port * 10 + (ch - '0');
    }
    return port > 65535 ? 0 : port;
}

std::string SensorSimProcess::PtyPath() const {
    const std::string prefix = "PTY ";
    return firstLine_.rfind(prefix, 0) == 0 ? firstLine_.substr(prefix.size()) : std::string();
}

bool SensorSimProcess::ReadLine(std::string& line, double timeoutSeconds) {
    const double deadline = Now() + timeoutSeconds;
    for (;;) {
        // A complete line that is already buffered is returned without polling, even when the
        // deadline has passed or the pipe is closed.
        const std::size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return true;
        }
        if (fromChild_ < 0) {
            return false;
        }
        pollfd ready{fromChild_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, MillisecondsUntil(deadline));
        // A signal cut the wait short, so the next pass polls again for whatever time is left
        // before the same deadline.
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return false; // time-out
        }
        char chunk[512];
        const ssize_t got = ::read(fromChild_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // read returns 0 at end of file. Bytes after the last line end stay in buffered_ and are
        // never returned as a line.
        if (got <= 0) {
            CloseFd(fromChild_); // the simulator closed its stdout
            return false;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

bool SensorSimProcess::SendLine(const std::string& line) {
    if (toChild_ < 0) {
        return false;
    }
    const std::string text = line + "\n";
    std::size_t sent = 0;
    // write may take only part of the text, so the loop sends the rest. With SIGPIPE ignored, a
    // write to a child that has ended fails here instead of ending the test.
    while (sent < text.size()) {
        const ssize_t n = ::write(toChild_, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string SensorSimProcess::Command(const std::string& line, double timeoutSeconds) {
    std::string answer;
    // An empty string stands for both a failed send and no answer in time.
    if (!SendLine(line) || !ReadLine(answer, timeoutSeconds)) {
        return std::string();
    }
    return answer;
}

int SensorSimProcess::Stop(double timeoutSeconds) {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    const double deadline = Now() + timeoutSeconds;
    // Its stdout closes when it ends: wait for that in poll, dropping what it still says.
    std::string ignored;
    // Each pass reads until stdout closes or the time runs out, and the lines it reads are
    // dropped.
    while (fromChild_ >= 0 && Now() < deadline) {
        ReadLine(ignored, deadline - Now());
    }
    int status = 0;
    for (;;) {
        // With WNOHANG this returns 0 while the child still runs, so the loop goes on checking the
        // deadline.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            pid_ = -1; // not our child any more
            return -1;
        }
        // Past the deadline the child is killed and reaped with a blocking wait, and the result is
        // -1.
        if (Now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        SleepMilliseconds(5); // between its closed stdout and its exit status: moments
    }
    pid_ = -1;
    // A child ended by a signal also gives -1, for instance by the SIGTERM above if the child does
    // not catch it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
