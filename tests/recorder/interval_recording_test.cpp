// Counted and continuous recording against the simulator over TCP, as the operator runs
// them: the questions, the locked fields and red button, one row per measurement, the
// ways a recording ends, and rows that can no longer be written.

#include <filesystem>
#include <unistd.h>

#include "recorder_test_support.h"

namespace {

class IntervalRecordingTest : public RecorderTest {
protected:
    void StartConnected(SensorSimProcess& sim) { ConnectThenRecorderPage(sim, false); }
    // Connected, the light held still, three values at 0.25 s in the counted mode.
    void StartCountedOfThree(SensorSimProcess& sim) {
        StartConnected(sim);
        ASSERT_EQ(sim.Command("target 2000 1000 400"), "OK");
        ChooseMode(RECORD_COUNTED);
        TypeInterval("0.25");
        TypeValues("3");
    }
    // START RECORD with yes to the file name question; the recording runs inside the press.
    static void PressStartRecord() {
        QueueConfirm(true);
        ASSERT_TRUE(Press(REC_BUTTON_START_RECORD));
    }

    // What the page shows while a recording runs, taken from inside it.
    struct RunningLook {
        int intervalMode = -1, valuesMode = -1, startMode = -1, startColour = -1;
        int modeDimmed = -1, goDimmed = -1;
    };
    static RunningLook LookNow() {
        RunningLook l;
        l.intervalMode = RecAttribute(REC_NUM_INTERVAL, ATTR_CTRL_MODE);
        l.valuesMode = RecAttribute(REC_NUM_VALUES, ATTR_CTRL_MODE);
        l.startMode = RecAttribute(REC_BUTTON_START_RECORD, ATTR_CTRL_MODE);
        l.startColour = RecAttribute(REC_BUTTON_START_RECORD, ATTR_CMD_BUTTON_COLOR);
        l.modeDimmed = RecAttribute(REC_RING_MODE, ATTR_DIMMED);
        l.goDimmed = Attribute(Main(), MAINP_BUTTON_GO, ATTR_DIMMED);
        return l;
    }
    static void ExpectIdleLook() {
        EXPECT_EQ(RecAttribute(REC_NUM_INTERVAL, ATTR_CTRL_MODE), VAL_HOT);
        EXPECT_EQ(RecAttribute(REC_NUM_VALUES, ATTR_CTRL_MODE), VAL_HOT);
        EXPECT_EQ(RecAttribute(REC_BUTTON_START_RECORD, ATTR_CTRL_MODE), VAL_HOT);
        EXPECT_EQ(RecAttribute(REC_BUTTON_START_RECORD, ATTR_CMD_BUTTON_COLOR), 0xE0E0E0);
        EXPECT_EQ(RecAttribute(REC_RING_MODE, ATTR_DIMMED), 0);
        ExpectBusyStateLeft();
    }

    // Makes the record file unwritable: read-only, and, since the superuser writes to
    // read-only files all the same, replaced by a folder of its name when running as one.
    static void MakeUnwritable(const std::string& path) {
        namespace fs = std::filesystem;
        fs::permissions(path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        if (geteuid() == 0) {
            fs::rename(path, path + ".written");
            fs::create_directory(path);
        }
    }
    static std::vector<std::string> RowsWritten(const std::string& path) {
        return geteuid() == 0 ? Rows(path + ".written") : Rows(path);
    }
};

TEST_F(IntervalRecordingTest, CountedRecordingWritesEachValueAndEndsByItself) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    StartCountedOfThree(sim);
    RunningLook during;
    GoScript script({[&] {
        if (Recorder().rowCounter < 1) {
            return false;
        }
        during = LookNow();
        return true;
    }});
    const double start = Timer();
    PressStartRecord();
    const double took = Timer() - start;

    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(during.intervalMode, VAL_INDICATOR);
    EXPECT_EQ(during.valuesMode, VAL_INDICATOR);
    EXPECT_EQ(during.startMode, VAL_INDICATOR);
    EXPECT_EQ(during.startColour, 0xFF0000);
    EXPECT_EQ(during.modeDimmed, 1);
    EXPECT_EQ(during.goDimmed, 1);
    ExpectIdleLook();
    // Two full intervals lie between the first and the last of three rows.
    EXPECT_GE(took, 0.5);
    EXPECT_EQ(Orders(sim)[ORD_MEASURE], 3);
    const auto rows = Rows(RecordPath());
    ASSERT_EQ(rows.size(), 3u);
    for (const std::string& row : rows) {
        const auto f = Fields(row);
        ASSERT_EQ(f.size(), 13u) << row;
        EXPECT_EQ(f[2], "1000") << "RED of the held light";
        EXPECT_EQ(f[3], "500");
        EXPECT_EQ(f[4], "200");
    }
    EXPECT_EQ(RecNumber(REC_NUM_RECORDED), 3);
    EXPECT_EQ(RecNumber(REC_NUM_REMAINING), 0);
    EXPECT_EQ(ShownPopups()[0].message,
              "Are you sure, that you have selected the right file name?");
    EXPECT_EQ(Messages(), (std::vector<std::string>{kOtherProgramsMessage, kSavedMessage}));
    EXPECT_EQ(GoFlags().goRunning, 0);
}

TEST_F(IntervalRecordingTest, NoToTheFileNameQuestionRecordsNothing) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    StartConnected(sim);
    QueueConfirm(false);
    ASSERT_TRUE(Press(REC_BUTTON_START_RECORD));
    EXPECT_EQ(Orders(sim)[ORD_MEASURE], 0);
    EXPECT_EQ(FileText(RecordPath()), "<unreadable>");
    EXPECT_TRUE(Messages().empty());
    ExpectIdleLook();
}

// Every way a recording is stopped from outside ends it after the current row, with its
// end message.
TEST_F(IntervalRecordingTest, StoppedFromOutsideEndsWithItsMessage) {
    struct Way {
        const char* name;
        int mode;
        std::function<bool()> stop;
    };
    const Way ways[] = {
        {"GO's STOP in the counted mode", RECORD_COUNTED, [] { return PressStop(); }},
        {"STOP RECORD in the continuous mode", RECORD_CONTINUOUS,
         [] { return Press(REC_BUTTON_STOP_RECORD); }},
    };
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    StartConnected(sim);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        RemoveFile(RecordPath());
        ClearShownPopups();
        ChooseMode(way.mode);
        TypeInterval("0.25");
        TypeValues("1000");
        GoScript script({[&] {
            const double rows =
                way.mode == RECORD_COUNTED ? Recorder().rowCounter : Recorder().openEndedCounter;
            return rows >= 2 && way.stop();
        }});
        PressStartRecord();
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.TimedOut());
        const int shown = static_cast<int>(
            RecNumber(way.mode == RECORD_COUNTED ? REC_NUM_RECORDED : REC_NUM_ROWS));
        EXPECT_GE(shown, 2);
        EXPECT_LE(shown, 3);
        EXPECT_EQ(static_cast<int>(Rows(RecordPath()).size()), shown);
        EXPECT_EQ(LastMessage(), kSavedMessage);
        ExpectIdleLook();
    }
}

TEST_F(IntervalRecordingTest, RowsThatCannotBeWrittenAreReportedWithTheFile) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    StartConnected(sim);
    ChooseMode(RECORD_COUNTED);
    TypeInterval("0.25");
    TypeValues("5");
    GoScript script({[&] {
        if (Recorder().rowCounter < 2) {
            return false;
        }
        MakeUnwritable(RecordPath());
        return true;
    }});
    PressStartRecord();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(RowsWritten(RecordPath()).size(), 2u);
    const std::string shown = LastMessage();
    EXPECT_NE(shown.find("ATTENTION!|3 OF 5 ROWS COULD NOT BE WRITTEN"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find(RecordPath()), std::string::npos) << shown;
    EXPECT_EQ(shown.find("saved!"), std::string::npos) << shown;
}

// A status reply stands in for a measurement but carries no record: it makes no row (one
// repeating the previous record would claim a frame that was never measured), the recording
// goes on, and the end message says how many rows are missing.
TEST_F(IntervalRecordingTest, StatusReplyMakesNoRowAndIsReported) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    StartConnected(sim);
    ChooseMode(RECORD_CONTINUOUS);
    TypeInterval("0.25");
    GoScript script({
        [&] { return Recorder().openEndedCounter >= 1 && sim.Command("status 3") == "OK"; },
        [&] { return Recorder().openEndedCounter >= 3 && Press(REC_BUTTON_STOP_RECORD); },
    });
    PressStartRecord();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Log();
    const int iterations = static_cast<int>(RecNumber(REC_NUM_ROWS));
    EXPECT_GE(iterations, 3);
    EXPECT_EQ(static_cast<int>(Rows(RecordPath()).size()), iterations - 1);
    EXPECT_EQ(Recorder().tally.statusReplies, 1u);
    EXPECT_EQ(LastMessage(), std::string("ATTENTION!|1") + kTextStatusRows);
}

// The reply's order byte: any non-zero one answers the measurement and makes a row, also one
// other than the order sent; order 0 is a status reply, which makes none. A counted recording
// of three values with the first reply so answered.
TEST_F(IntervalRecordingTest, ReplyOrderByteDecidesBetweenRowAndStatusReply) {
    struct Case {
        const char* arm;
        int rows;
        const char* message;
    };
    const std::string statusMessage = std::string("ATTENTION!|1") + kTextStatusRows;
    const Case cases[] = {
        {"reply-order 8", 3, kSavedMessage},
        {"reply-order 9", 3, kSavedMessage},
        {"reply-order 30", 3, kSavedMessage},
        {"status 3", 2, statusMessage.c_str()},
    };
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    StartCountedOfThree(sim);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arm);
        RemoveFile(RecordPath());
        ClearShownPopups();
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        // Armed for the first reply of the recording.
        ASSERT_EQ(sim.Command(c.arm), "OK");
        GoScript watchdog({[] { return false; }}, 10.0);
        PressStartRecord();
        EXPECT_FALSE(watchdog.TimedOut());
        EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Log();
        EXPECT_EQ(Orders(sim)[ORD_MEASURE], 3);
        EXPECT_EQ(RecNumber(REC_NUM_RECORDED), 3);
        const auto rows = Rows(RecordPath());
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        for (const std::string& row : rows) {
            EXPECT_EQ(Fields(row)[2], "1000") << row;
        }
        EXPECT_EQ(LastMessage(), c.message);
        ExpectIdleLook();
    }
}

// A failed exchange ends the recording through the link's report; its row is not written.
TEST_F(IntervalRecordingTest, LinkFailureEndsTheRecording) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    StartConnected(sim);
    ChooseMode(RECORD_CONTINUOUS);
    TypeInterval("0.25");
    GoScript script({[&] {
        return Recorder().openEndedCounter >= 1 && sim.Command("fault bad-data") == "OK";
    }});
    PressStartRecord();
    EXPECT_TRUE(script.Finished());
    EXPECT_GT(Connection().failuresShown, failuresBefore_);
    EXPECT_NE(Log().find(kTextBadData), std::string::npos) << Log();
    EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
    EXPECT_EQ(Rows(RecordPath()).size(), 1u);
    EXPECT_EQ(LastMessage(), kSavedMessage);
}

} // namespace
