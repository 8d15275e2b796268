// Triggered recording against the simulator over TCP and over a paced pseudo-terminal:
// every frame the sensor sends becomes a row or is counted as dropped and reported, STOP
// RECORD sends ORD_TRIG_RECORD 0, frames that come faster than they are recorded end the
// recording once the receive backlog is full, and a damaged frame or a sensor that does not
// answer ends the recording with its message.

#include "link/frame_stream.h"
#include "platform/tcp.h"
#include "recorder/record_text.h"
#include "recorder_test_support.h"

namespace {

enum class Line { Tcp, Serial };

void PrintTo(Line line, std::ostream* out) {
    *out << (line == Line::Tcp ? "TCP" : "paced serial line");
}

// The receive backlog's limit lowered for one test, and put back whatever happens.
class BacklogLimitFor {
public:
    explicit BacklogLimitFor(long long bytes) : before_(TcpBacklogLimit()) {
        SetTcpBacklogLimit(bytes);
    }
    ~BacklogLimitFor() { SetTcpBacklogLimit(before_); }
    BacklogLimitFor(const BacklogLimitFor&) = delete;
    BacklogLimitFor& operator=(const BacklogLimitFor&) = delete;

private:
    long long before_;
};

int TriggeredSentBy(SensorSimProcess& sim) {
    const std::string line = sim.Command("triggered");
    return line.rfind("TRIGGERED ", 0) == 0 ? std::stoi(line.substr(10)) : -1;
}

// Every frame the sensor sent is accounted for: a row in the file and on the page, or a
// frame dropped that the end message names; "File has been saved!" only when none was.
void ExpectEveryFrameAccountedFor(int sent, const std::vector<std::string>& rows, double rowsShown,
                                  const std::string& endMessage) {
    const RecordingTally& tally = Recorder().tally;
    EXPECT_GT(sent, 0);
    EXPECT_EQ(static_cast<long long>(rows.size()) + static_cast<long long>(tally.framesDropped),
              sent)
        << rows.size() << " rows, " << tally.framesDropped << " dropped";
    EXPECT_EQ(rowsShown, static_cast<double>(rows.size()));
    EXPECT_EQ(tally.rowsTried, rows.size());
    if (tally.framesDropped == 0) {
        EXPECT_EQ(endMessage, kSavedMessage);
    } else {
        EXPECT_NE(endMessage.find(std::to_string(tally.framesDropped) + kTextFramesDropped),
                  std::string::npos)
            << endMessage;
        EXPECT_EQ(endMessage.find("saved"), std::string::npos) << endMessage;
    }
}

class TriggeredRecordingTest : public RecorderTest, public testing::WithParamInterface<Line> {
protected:
    // A simulator on the line of the test; extra options for its triggered frames.
    static std::vector<std::string> SimArguments(const std::vector<std::string>& extra) {
        std::vector<std::string> args = extra;
        if (GetParam() == Line::Serial) {
            args.push_back("--pace");
            return SensorSimProcess::PtyArguments(args);
        }
        return SensorSimProcess::TcpArguments(args);
    }
    void StartConnected(SensorSimProcess& sim) {
        ConnectThenRecorderPage(sim, GetParam() == Line::Serial);
        ChooseMode(RECORD_TRIGGERED);
    }
    static void PressStartTriggered() {
        QueueConfirm(true);
        ASSERT_TRUE(Press(REC_BUTTON_START_TRIG_REC));
    }
    static double RowsShown() { return RecNumber(REC_NUM_ROWS); }
    static int TriggeredSent(SensorSimProcess& sim) { return TriggeredSentBy(sim); }
    static void ExpectIdleLook() {
        EXPECT_EQ(RecAttribute(REC_BUTTON_START_TRIG_REC, ATTR_CMD_BUTTON_COLOR), 0xE0E0E0);
        EXPECT_EQ(RecAttribute(REC_BUTTON_START_TRIG_REC, ATTR_DIMMED), 0);
        EXPECT_EQ(GoFlags().goRunning, 0);
    }
    // STOP RECORD with the sensor armed to answer it with a status reply.
    void ExpectStatusReplyToTheStopReported(const char* status, const char* text) {
        SensorSimProcess sim(SimArguments({"--trigger-rate", "100"}));
        StartConnected(sim);
        GoScript script({[&] {
            return RowsShown() >= 3 && sim.Command(status) == "OK" && Press(REC_BUTTON_STOP_RECORD);
        }});
        PressStartTriggered();
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
        EXPECT_NE(Log().find(text), std::string::npos) << Log();
        EXPECT_EQ(Orders(sim)[ORD_TRIG_RECORD], 2);
        ExpectIdleLook();
    }
};

// The sensor sends as fast as the line takes frames (over TCP they arrive batched and split
// across reads); each one becomes a row, and STOP RECORD stops the sensor.
TEST_P(TriggeredRecordingTest, EveryFrameTheSensorSendsBecomesARow) {
    const int frames = GetParam() == Line::Serial ? 60 : 600;
    SensorSimProcess sim(
        SimArguments({"--trigger-rate", "0", "--trigger-frames", std::to_string(frames)}));
    StartConnected(sim);
    ASSERT_EQ(sim.Command("target 2000 1000 400"), "OK");
    int colourWhile = -1;
    int startRecordDimmed = -1;
    GoScript script({[&] {
        if (RowsShown() < frames) {
            return false;
        }
        colourWhile = RecAttribute(REC_BUTTON_START_TRIG_REC, ATTR_CMD_BUTTON_COLOR);
        startRecordDimmed = RecAttribute(REC_BUTTON_START_RECORD, ATTR_DIMMED);
        return Press(REC_BUTTON_STOP_RECORD);
    }});
    PressStartTriggered();

    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(colourWhile, 0xFF0000);
    EXPECT_EQ(startRecordDimmed, 1);
    EXPECT_EQ(TriggeredSent(sim), frames);
    const auto rows = Rows(RecordPath());
    ASSERT_EQ(static_cast<int>(rows.size()), frames);
    for (const std::string& row : rows) {
        const auto f = Fields(row);
        ASSERT_EQ(f.size(), 13u) << row;
        ASSERT_EQ(f[2], "1000") << row;
        ASSERT_EQ(f[11], "1") << "TRIGGER word of a triggered frame: " << row;
    }
    EXPECT_EQ(RowsShown(), frames);
    EXPECT_EQ(Orders(sim)[ORD_TRIG_RECORD], 2) << "ORD_TRIG_RECORD 1 and 0";
    EXPECT_FALSE(sim.Command("triggered").empty());
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    EXPECT_EQ(ShownPopups()[0].message,
              "Are you sure, that you have selected the right file name?");
    EXPECT_EQ(Messages(), (std::vector<std::string>{kOtherProgramsMessage, kSavedMessage}));
    ExpectIdleLook();
    ExpectBusyStateLeft();
}

// STOP RECORD while the sensor is still sending (over the paced line as fast as it takes
// frames): the frames it sent before it read ORD_TRIG_RECORD 0 are all taken, and the frame
// in the middle of which an exchange would have cut is not taken for a damaged one. Those
// taken within the reply's waiting time become rows, any beyond are counted and reported:
// how many of each depends on the machine's speed, their sum does not.
TEST_P(TriggeredRecordingTest, StopWhileTheSensorSendsAccountsForEveryFrameItSent) {
    const int stopAt = GetParam() == Line::Serial ? 30 : 1000;
    SensorSimProcess sim(
        SimArguments({"--trigger-rate", GetParam() == Line::Serial ? "0" : "2000"}));
    StartConnected(sim);
    GoScript script({[&] { return RowsShown() >= stopAt && Press(REC_BUTTON_STOP_RECORD); }});
    PressStartTriggered();
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Log();
    const int sent = TriggeredSent(sim);
    EXPECT_GE(sent, stopAt);
    ExpectEveryFrameAccountedFor(sent, Rows(RecordPath()), RowsShown(), LastMessage());
    EXPECT_FALSE(Recorder().tally.overloaded);
    EXPECT_EQ(Orders(sim)[ORD_TRIG_RECORD], 2);
    ExpectIdleLook();
    // The link is in step: the next exchange gets its own reply.
    EXPECT_EQ(SendOrder(ORD_IDENT), 1);
    EXPECT_EQ(FrameAreas().reply.order, ORD_IDENT);
}

// A status reply 1 or 2 in place of the reply to ORD_TRIG_RECORD 0 is reported with the
// link's text, as after any exchange.
TEST_P(TriggeredRecordingTest, StatusReply1ToTheStopIsReported) {
    ExpectStatusReplyToTheStopReported("status 1", kTextInvalidOrder);
}

TEST_P(TriggeredRecordingTest, StatusReply2ToTheStopIsReported) {
    ExpectStatusReplyToTheStopReported("status 2", kTextControlUnitError);
}

TEST_P(TriggeredRecordingTest, DamagedHeaderEndsTheRecordingWithItsMessage) {
    SensorSimProcess sim(SimArguments({"--trigger-rate", "100"}));
    StartConnected(sim);
    GoScript script({[&] { return RowsShown() >= 3 && sim.Command("fault bad-header") == "OK"; }});
    PressStartTriggered();
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_GT(Connection().failuresShown, failuresBefore_);
    EXPECT_NE(Log().find(kTextBadHeader), std::string::npos) << Log();
    EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
    // The rows before the damaged frame are all there, and the sensor was told to stop.
    EXPECT_EQ(static_cast<double>(Rows(RecordPath()).size()), RowsShown());
    EXPECT_GE(RowsShown(), 3);
    EXPECT_EQ(Orders(sim)[ORD_TRIG_RECORD], 2);
    EXPECT_EQ(LastMessage(), kSavedMessage);
    ExpectIdleLook();
}

// A sensor that does not answer ORD_TRIG_RECORD 1 ends the recording at once; it is still
// told to stop.
TEST_P(TriggeredRecordingTest, UnansweredStartEndsAtOnceAndStillSendsTheStop) {
    SensorSimProcess sim(SimArguments({}));
    StartConnected(sim);
    // Silent until cleared: also the frames it would send (the order is carried out).
    ASSERT_EQ(sim.Command("fault silence 0"), "OK");
    GoScript watchdog({[] { return false; }}, 15.0);
    PressStartTriggered();
    EXPECT_FALSE(watchdog.TimedOut());
    EXPECT_NE(Log().find(kTextTimeout), std::string::npos) << Log();
    EXPECT_EQ(Orders(sim)[ORD_TRIG_RECORD], 2);
    EXPECT_TRUE(Rows(RecordPath()).empty());
    EXPECT_EQ(LastMessage(), kSavedMessage);
    ExpectIdleLook();
}

// A status reply to ORD_TRIG_RECORD 1 has been reported as a failure: nothing to wait for.
TEST_P(TriggeredRecordingTest, StatusReplyToTheStartEndsAtOnce) {
    SensorSimProcess sim(SimArguments({}));
    StartConnected(sim);
    ASSERT_EQ(sim.Command("status 1"), "OK");
    GoScript watchdog({[] { return false; }}, 5.0);
    PressStartTriggered();
    EXPECT_FALSE(watchdog.TimedOut()) << "the recording waited for frames that never come";
    EXPECT_NE(Log().find(kTextInvalidOrder), std::string::npos) << Log();
    EXPECT_EQ(Orders(sim)[ORD_TRIG_RECORD], 2);
    EXPECT_EQ(LastMessage(), kSavedMessage);
}

// Frames that come faster than they are recorded: once the receive backlog is at its limit
// (lowered here to 50 frames, the sensor sending a burst of 4000 as fast as the connection
// takes them) the recording ends, the sensor is stopped, and what was waiting is counted:
// rows and reported dropped frames add up to what the sensor sent.
TEST_F(RecorderTest, OverloadEndsTheRecordingAndCountsEveryDroppedFrame) {
    const BacklogLimitFor test(50 * 48);
    SensorSimProcess sim(
        SensorSimProcess::TcpArguments({"--trigger-rate", "0", "--trigger-frames", "4000"}));
    ConnectThenRecorderPage(sim, false);
    ChooseMode(RECORD_TRIGGERED);
    GoScript watchdog({[] { return false; }}, 20.0);
    QueueConfirm(true);
    ASSERT_TRUE(Press(REC_BUTTON_START_TRIG_REC));
    EXPECT_FALSE(watchdog.TimedOut());
    EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Log();
    EXPECT_TRUE(Recorder().tally.overloaded);
    EXPECT_GT(Recorder().tally.framesDropped, 0u);
    const std::string shown = LastMessage();
    EXPECT_NE(shown.find(std::string("ATTENTION!|") + kTextOverloadStopped), std::string::npos)
        << shown;
    ExpectEveryFrameAccountedFor(TriggeredSentBy(sim), Rows(RecordPath()), RecNumber(REC_NUM_ROWS),
                                 shown);
    EXPECT_EQ(Orders(sim)[ORD_TRIG_RECORD], 2);
    EXPECT_EQ(GoFlags().goRunning, 0);
    // The link is in step: the next exchange gets its own reply.
    EXPECT_EQ(SendOrder(ORD_IDENT), 1);
    EXPECT_EQ(FrameAreas().reply.order, ORD_IDENT);
}

INSTANTIATE_TEST_SUITE_P(Lines, TriggeredRecordingTest, testing::Values(Line::Tcp, Line::Serial),
                         [](const testing::TestParamInfo<Line>& info) {
                             return info.param == Line::Tcp ? "Tcp" : "Serial";
                         });

TEST(UnaskedFrames, DropFrontFrameKeepsTheBytesAfterIt) {
    struct Case {
        const char* name;
        std::size_t received, frame, left;
    };
    const Case cases[] = {
        {"two frames and a piece", 48 * 2 + 5, 48, 48 + 5},
        {"exactly one frame", 48, 48, 0},
        {"a header-only reply before a frame", 8 + 48, 8, 48},
        {"fewer bytes than the frame", 20, 48, 0},
        {"a count beyond the area", 5000, 48, 2048 - 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t area[2048];
        for (std::size_t i = 0; i < sizeof area; ++i) {
            area[i] = static_cast<uint8_t>(i * 7);
        }
        const std::size_t left = DropFrontFrame(area, sizeof area, c.received, c.frame);
        ASSERT_EQ(left, c.left);
        for (std::size_t i = 0; i < left; ++i) {
            ASSERT_EQ(area[i], static_cast<uint8_t>((i + c.frame) * 7)) << "byte " << i;
        }
    }
}

} // namespace
