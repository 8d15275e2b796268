// The matrix's rows of the measuring operations: GO, the interval recording, the manual
// and the triggered recording, and teaching by capture (TEACH MEAN VALUES) and by recording
// (START on teach panel 2). Each polling one is stopped by the operator once it has measured
// twice; a fault on its first reply ends it first.

#include <string>

#include "fault_matrix_support.h"
#include "link/orders.h"
#include "recorder/recorder.h"

namespace fault_matrix {
namespace {

class FaultMatrixLiveRecording : public FaultMatrixTest {
protected:
    // Runs the press; once two measurements were answered, `stop` ends the operation.
    void PollTwiceThen(std::function<void()> press, std::function<bool()> stop) {
        SensorSimProcess& sim = Sim();
        GoScript script({[&] { return Orders(sim)[ORD_MEASURE] >= 2 && stop(); }});
        press();
        EXPECT_FALSE(script.TimedOut());
    }

    // A record file is whole: empty, or every line ends.
    void ExpectRecordFileWhole() {
        const std::string text = FileText(RecordPath());
        if (text == "<unreadable>" || text.empty()) {
            return;
        }
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << text;
    }

    std::vector<MatrixOperation> Operations() {
        std::vector<MatrixOperation> ops;
        ops.push_back({"GO", Meets::MeasurementReply, nullptr,
                       [this] { PollTwiceThen([] { PressGo(); }, [] { return PressStop(); }); }});
        ops.push_back({"counted recording of one value", Meets::MeasurementReply,
                       [] {
                           SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_RECORDER);
                           ChooseMode(RECORD_COUNTED);
                           TypeValues("1");
                           QueueConfirm(true);
                       },
                       [] { PressOnPage(PAGE_RECORDER, REC_BUTTON_START_RECORD); },
                       [this](const char*) { ExpectRecordFileWhole(); }});
        // Recorded by hand from the last measurement: nothing goes to the sensor, so no
        // fault changes anything.
        ops.push_back({"manual recording", Meets::Nothing,
                       [] {
                           SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_RECORDER);
                           ChooseMode(RECORD_MANUAL);
                       },
                       [] { PressOnPage(PAGE_RECORDER, REC_BUTTON_MANUAL_RECORD); },
                       [this](const char*) {
                           EXPECT_EQ(Sim().Command("orders"), "ORDERS");
                           ExpectRecordFileWhole();
                       }});
        // The fault meets the reply to the start order; bad data and a short frame meet the
        // first triggered frame.
        ops.push_back({"triggered recording",
                       Meets::PayloadReply,
                       [] {
                           SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_RECORDER);
                           ChooseMode(RECORD_TRIGGERED);
                           QueueConfirm(true);
                       },
                       [this] {
                           GoScript script(
                               {[] { return Recorder().openEndedCounter >= 2 && PressStop(); }});
                           PressOnPage(PAGE_RECORDER, REC_BUTTON_START_TRIG_REC);
                           EXPECT_FALSE(script.TimedOut());
                       },
                       [this](const char*) { ExpectRecordFileWhole(); },
                       "",
                       // The frames follow the start order at once: when its reply is lost,
                       // the first frame answers the order (any order byte but 0 does), and
                       // the recording goes on with the next. A shorter frame is taken as
                       // far as it goes, as every measurement is. On the serial line half a
                       // start reply runs into the first frame: the header read across them
                       // fails.
                       {{"silence", nullptr},
                        {"short reply", nullptr},
                        {"server closes mid-frame@serial", kTextBadHeader}}});
        ops.push_back(
            {"teach by capture (TEACH MEAN VALUES)", Meets::MeasurementReply, nullptr, [this] {
                 PollTwiceThen([] { PressOnPage(PAGE_TEACH, TEACH_BUTTON_TEACH_MEAN_VAL); },
                               [] {
                                   return OperatorClickCtrl(Panels().teach1, TP1_BUTTON_CLOSE,
                                                            CLICK_LEFT) == 0;
                               });
             }});
        ops.push_back(
            {"teach by recording (START on teach panel 2)", Meets::MeasurementReply,
             [] { PressOnPage(PAGE_TEACH, TEACH_BUTTON_TEACH_REC_VAL); },
             [this] {
                 PollTwiceThen(
                     [] {
                         ASSERT_EQ(OperatorClickCtrl(Panels().teach2, TP2_BUTTON_START, CLICK_LEFT),
                                   0);
                     },
                     [] {
                         return OperatorClickCtrl(Panels().teach2, TP2_BUTTON_CLOSE, CLICK_LEFT) ==
                                0;
                     });
             }});
        return ops;
    }
};

TEST_F(FaultMatrixLiveRecording, EveryFaultOverTcp) {
    ASSERT_NO_FATAL_FAILURE(Start(Line::Tcp, {"--trigger-period", "10"}));
    RunMatrix(Operations());
}

TEST_F(FaultMatrixLiveRecording, EveryFaultOverThePacedSerialLine) {
    ASSERT_NO_FATAL_FAILURE(Start(Line::Serial, {"--trigger-period", "10"}));
    RunMatrix(Operations());
}

} // namespace
} // namespace fault_matrix
