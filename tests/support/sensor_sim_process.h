#pragma once

// The sensor simulator (talvex-sensor-sim) as a child process of a test.
//
// The simulator is started from the build's program folder with pipes on its stdin and
// stdout. Its first line names where it serves ("TCP PORT n" or "PTY path"); with
// --stdin-control every control line sent to it ("fault silence", "ident TEXT", "orders" ...)
// is answered by one line. The destructor stops it with SIGTERM (SIGKILL if it does not end
// within a few seconds) and reaps it.
//
//     SensorSimProcess sim({"--tcp", "0", "--stdin-control"});
//     ASSERT_TRUE(sim.Started()) << sim.FirstLine();
//     ... connect to 127.0.0.1:sim.TcpPort() ...
//     EXPECT_EQ(sim.Command("fault bad-header"), "OK");
//
// Every wait here blocks in poll() with a time-out; none spins. Creating one makes the test
// process ignore SIGPIPE, so that a line written to a simulator that has ended fails instead
// of ending the test. Not for concurrent use from several threads.

#include <string>
#include <sys/types.h>
#include <vector>

class SensorSimProcess {
public:
    // Starts the simulator with these arguments and reads its first line (waiting at most
    // startTimeoutSeconds).
    explicit SensorSimProcess(const std::vector<std::string>& arguments,
                              double startTimeoutSeconds = 10.0);
    ~SensorSimProcess();
    SensorSimProcess(const SensorSimProcess&) = delete;
    SensorSimProcess& operator=(const SensorSimProcess&) = delete;

    // A simulator serving TCP on a free port of 127.0.0.1, steered by control lines.
    static std::vector<std::string> TcpArguments(const std::vector<std::string>& extra = {});
    // A simulator serving a pseudo-terminal, steered by control lines.
    static std::vector<std::string> PtyArguments(const std::vector<std::string>& extra = {});

    // The child runs and its first line has come.
    bool Started() const { return pid_ > 0 && !firstLine_.empty(); }
    const std::string& FirstLine() const { return firstLine_; }
    // The port of "TCP PORT n", or 0.
    int TcpPort() const;
    // The device of "PTY path", or "".
    std::string PtyPath() const;

    // Sends a control line and returns its one-line answer ("" when none came in time).
    std::string Command(const std::string& line, double timeoutSeconds = 5.0);
    // One line of its stdout without the line end; false when none came in time or the
    // simulator closed its stdout.
    bool ReadLine(std::string& line, double timeoutSeconds);
    // Sends one line to its stdin; false when it cannot be written (the simulator ended).
    bool SendLine(const std::string& line);

    // Stops it with SIGTERM and waits for its end: its exit status, or -1 when it had to be
    // killed or was not running.
    int Stop(double timeoutSeconds = 5.0);

    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
    std::string firstLine_;
};
