// How a talvexctl recording ends, against the simulator over TCP and over a
// pseudo-terminal: by its count, by Ctrl-C, SIGTERM or SIGHUP, or because the reader of its
// rows went away, always with the sensor told to stop; and by a link failure or a status
// reply, with status 1 and the rows written before it. Each step waits for the simulator's
// counters or the rows written, not for the clock.

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ctl_process.h"
#include "ctl_run_support.h"
#include "ctl_targets_support.h"
#include "link/orders.h"
#include "support/sensor_sim_process.h"

namespace {

enum class StopBy { Count, CtrlC, Term, Hangup, ReaderGone };

struct StopCase {
    StopBy by;
    const char* name;
    int status;
};

const StopCase kStopCases[] = {
    {StopBy::Count, "count reached", 0},
    {StopBy::CtrlC, "Ctrl-C", 128 + SIGINT},
    {StopBy::Term, "SIGTERM", 128 + SIGTERM},
    {StopBy::Hangup, "SIGHUP", 128 + SIGHUP},
    {StopBy::ReaderGone, "reader gone", 128 + SIGPIPE},
};

constexpr long kRowsFirst = 5;

class CtlRecordStopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    // The triggered recording ran and was stopped: ORD_TRIG_RECORD 1 and 0 reached the
    // sensor, and it sends no more frames.
    static void ExpectSensorStopped(SensorSimProcess& sim) {
        EXPECT_EQ(SimOrderCounts(sim)[ORD_TRIG_RECORD], 2) << sim.Command("orders");
        const long sent = SimTriggered(sim);
        // At 200 frames per second a sensor still sending would add some meanwhile.
        usleep(200000);
        EXPECT_EQ(SimTriggered(sim), sent);
    }

    TempFolder folder_;
};

// Runs `record LINK EXTRA` (with --count `count` when stopped by its count, else an
// endless one) and stops it the case's way once rows have come: the exit status is the
// case's, nothing is said on standard error, and the rows are in the file. With --count the
// file holds exactly that many.
void RecordAndStop(const TempFolder& folder, const std::string& linkAndMode, long count,
                   const StopCase& stop) {
    const std::string rows = folder.file("rows.dat");
    unlink(rows.c_str());
    const bool counted = stop.by == StopBy::Count;
    const bool piped = stop.by == StopBy::ReaderGone;
    const std::string countOption = counted ? " --count " + std::to_string(count) : "";
    CtlProcess ctl("record " + linkAndMode + countOption, piped ? "" : rows,
                   folder.file("err.txt"));
    ASSERT_TRUE(ctl.Started());
    if (piped) {
        // The reader takes the header and a few rows, then goes.
        std::string line;
        for (long i = 0; i < 4 + kRowsFirst; ++i) {
            ASSERT_TRUE(ctl.ReadOutputLine(line)) << i;
        }
        ctl.CloseOutput();
    } else if (!counted) {
        ASSERT_TRUE(WaitForRows(rows, kRowsFirst));
        ctl.Signal(stop.by == StopBy::CtrlC ? SIGINT : stop.by == StopBy::Term ? SIGTERM : SIGHUP);
    }
    EXPECT_EQ(ctl.Wait(), stop.status);
    // Stopped by its reader or a signal, it has nothing to say.
    EXPECT_EQ(ReadWholeFile(folder.file("err.txt")), "");
    if (!piped) {
        const long written = RowsAfterHeader(ReadWholeFile(rows));
        if (counted) {
            EXPECT_EQ(written, count);
        } else {
            EXPECT_GE(written, kRowsFirst);
        }
    }
}

TEST_F(CtlRecordStopTest, EveryWayATriggeredRecordingEndsStopsTheSensor) {
    for (const bool serial : {true, false}) {
        for (const StopCase& stop : kStopCases) {
            SCOPED_TRACE(std::string(serial ? "serial: " : "TCP: ") + stop.name);
            SensorSimProcess sim(serial
                                     ? SensorSimProcess::PtyArguments({"--trigger-rate", "200"})
                                     : SensorSimProcess::TcpArguments({"--trigger-rate", "200"}));
            ASSERT_TRUE(sim.Started());
            const std::string link = serial ? SerialLink(sim.PtyPath()) : TcpLink(sim.TcpPort());
            RecordAndStop(folder_, link + " --triggered", 20, stop);
            ExpectSensorStopped(sim);
        }
    }
}

TEST_F(CtlRecordStopTest, AStoppedPolledRecordingEndsWithTheSignalsStatus) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    for (const StopCase& stop : kStopCases) {
        SCOPED_TRACE(stop.name);
        const bool counted = stop.by == StopBy::Count;
        RecordAndStop(folder_,
                      TcpLink(sim.TcpPort()) + " --interval 0.02" +
                          (counted ? "" : " --count 100000"),
                      12, stop);
    }
}

// A link failure or a status reply in the middle of a polled recording: status 1, the rows
// before it whole in the file, no row for the reply, and not one exchange more than needed.
TEST_F(CtlRecordStopTest, ALinkFailureEndsAPolledRecordingWithStatusOneAndItsRows) {
    struct Case {
        const char* fault;
        int extraExchanges; // ORD_MEASURE frames the sensor saw beyond the rows
        const char* text;
    };
    const Case cases[] = {
        {"fault silence", 1, "TIMEOUT!"},
        {"status 1", 1, ""},
        // A status 3 makes no row; the recording goes on, and ten in a row end it.
        {"status 3 0", 10, "status reply 3 instead of a measurement"},
        {"fault close", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SensorSimProcess sim(SensorSimProcess::TcpArguments());
        ASSERT_TRUE(sim.Started());
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        const std::string rows = folder_.file("rows.dat");
        unlink(rows.c_str());
        CtlProcess ctl("record " + TcpLink(sim.TcpPort()) + " --interval 0.02 --count 100000 -o " +
                           rows,
                       "", folder_.file("err.txt"));
        ASSERT_TRUE(WaitForRows(rows, kRowsFirst));
        ASSERT_EQ(sim.Command(c.fault), "OK");
        EXPECT_EQ(ctl.Wait(), 1);
        const std::string err = ReadWholeFile(folder_.file("err.txt"));
        const std::string prefix = "talvexctl: 127.0.0.1:" + std::to_string(sim.TcpPort()) + ": ";
        EXPECT_EQ(err.rfind(prefix, 0), 0u) << err;
        EXPECT_NE(err.find(c.text), std::string::npos) << err;
        const std::string text = ReadWholeFile(rows);
        const long written = RowsAfterHeader(text);
        EXPECT_GE(written, kRowsFirst);
        EXPECT_EQ(text.size() >= 2 ? text.substr(text.size() - 2) : "", "\r\n");
        if (std::string(c.fault) != "fault close") {
            EXPECT_EQ(SimOrderCounts(sim)[ORD_MEASURE], written + c.extraExchanges);
        }
    }
}

// A triggered recording whose start is refused or lost: status 1, the header and no row.
// The start is held back until the failure is armed: the rows go to a FIFO, which
// talvexctl opens (and waits on for its reader) after the identification.
TEST_F(CtlRecordStopTest, ATriggeredRecordingThatCannotStartEndsWithStatusOne) {
    const char* faults[] = {"status 1", "status 3", "fault close"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        SensorSimProcess sim(SensorSimProcess::TcpArguments({"--trigger-rate", "200"}));
        ASSERT_TRUE(sim.Started());
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        const std::string fifo = folder_.file("rows.fifo");
        unlink(fifo.c_str());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        CtlProcess ctl("record " + TcpLink(sim.TcpPort()) + " --triggered -o " + fifo,
                       folder_.file("out.txt"), folder_.file("err.txt"));
        ASSERT_TRUE(WaitForOrders(sim, ORD_IDENT, 1));
        ASSERT_EQ(sim.Command(fault), "OK");
        const std::string text = ReadWholeFile(fifo); // the reader comes: the start goes out
        EXPECT_EQ(ctl.Wait(), 1);
        EXPECT_EQ(text, RecordHeader());
        EXPECT_EQ(SimTriggered(sim), 0);
        const std::string err = ReadWholeFile(folder_.file("err.txt"));
        EXPECT_EQ(err.rfind("talvexctl: 127.0.0.1:", 0), 0u) << err;
    }
}

// A silent sensor: a lost reply to the start would not do (the sensor carried the order
// out and its frames stand in for the reply), so the identification goes unanswered.
TEST_F(CtlRecordStopTest, ASilentSensorEndsATriggeredRecordingWithStatusOneAndNoRow) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--trigger-rate", "200"}));
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(sim.Command("fault silence 0"), "OK");
    const std::string rows = folder_.file("rows.dat");
    const CtlRun run =
        RunCtl(folder_, "record " + TcpLink(sim.TcpPort()) + " --triggered -o " + rows);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("TIMEOUT!"), std::string::npos) << run.err;
    EXPECT_LE(RowsAfterHeader(ReadWholeFile(rows)), 0);
    EXPECT_EQ(SimTriggered(sim), 0);
}

// A triggered recording that loses its link while frames come: status 1, the rows before.
TEST_F(CtlRecordStopTest, ALinkFailureEndsATriggeredRecordingWithStatusOneAndItsRows) {
    for (const char* fault : {"fault close", "fault bad-header"}) {
        SCOPED_TRACE(fault);
        SensorSimProcess sim(SensorSimProcess::TcpArguments({"--trigger-rate", "200"}));
        ASSERT_TRUE(sim.Started());
        const std::string rows = folder_.file("rows.dat");
        unlink(rows.c_str());
        CtlProcess ctl("record " + TcpLink(sim.TcpPort()) + " --triggered -o " + rows,
                       folder_.file("out.txt"), folder_.file("err.txt"));
        ASSERT_TRUE(WaitForRows(rows, kRowsFirst));
        ASSERT_EQ(sim.Command(fault), "OK");
        EXPECT_EQ(ctl.Wait(), 1);
        const std::string text = ReadWholeFile(rows);
        EXPECT_GE(RowsAfterHeader(text), kRowsFirst);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        EXPECT_NE(ReadWholeFile(folder_.file("err.txt")).find("talvexctl: 127.0.0.1:"),
                  std::string::npos);
    }
}

} // namespace

namespace {

// A pseudo-terminal for the program's standard error (and maybe its output), as a person
// at a terminal would have it; what was written to it is read from the master side.
class Terminal {
public:
    Terminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            path_ = ptsname(master_);
            // Kept open so that what the program wrote stays readable after it ended.
            slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
            termios raw{};
            tcgetattr(slave_, &raw);
            cfmakeraw(&raw);
            tcsetattr(slave_, TCSANOW, &raw);
        }
    }
    ~Terminal() {
        close(slave_);
        close(master_);
    }
    const std::string& Path() const { return path_; }
    std::string Written() const {
        std::string text;
        char bytes[4096];
        pollfd ready{master_, POLLIN, 0};
        while (poll(&ready, 1, 100) > 0) {
            const ssize_t got = read(master_, bytes, sizeof bytes);
            if (got <= 0) {
                break;
            }
            text.append(bytes, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

TEST(CtlProgressLine, OnlyWhenStandardErrorIsATerminalAndTheRowsGoElsewhere) {
    TempFolder folder;
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    const std::string record = "record " + TcpLink(sim.TcpPort()) + " --count 3";
    {
        Terminal terminal;
        ASSERT_FALSE(terminal.Path().empty());
        CtlProcess ctl(record, folder.file("rows.dat"), terminal.Path());
        ASSERT_EQ(ctl.Wait(), 0);
        EXPECT_EQ(terminal.Written(), "\rrows: 1\rrows: 2\rrows: 3\n");
        EXPECT_EQ(RowsAfterHeader(ReadWholeFile(folder.file("rows.dat"))), 3);
    }
    {
        // The rows on the same terminal: no progress line runs into them.
        Terminal terminal;
        CtlProcess ctl(record, terminal.Path(), terminal.Path());
        ASSERT_EQ(ctl.Wait(), 0);
        const std::string written = terminal.Written();
        EXPECT_EQ(written.find("rows:"), std::string::npos) << written;
        EXPECT_EQ(RowsAfterHeader(written), 3) << written;
    }
}

} // namespace
