// The matrix's rows of the calibration and service pages: SEND CF, GET CF, SELF
// CALIBRATION, CALCULATE CALIBRATION FACTORS (its polls, then SEND CF and GO until STOP),
// and GET OFFSET, DETECT and SEND OFFSET.

#include <string>

#include "fault_matrix_support.h"
#include "link/orders.h"

namespace fault_matrix {
namespace {

// Each operation is given as a MatrixOperation: its name, the kind of reply it meets, an optional
// preparation run before it and the press that starts it; RunMatrix takes the whole list.
class FaultMatrixCalibration : public FaultMatrixTest {
protected:
    static int CalPage() { return Panels().pages[PAGE_CALIBRATION]; }
    static int ServicePage() { return Panels().pages[PAGE_SERVICE]; }

    // The tab is made visible and then active before the values are typed. An ASSERT here returns
    // only from this helper, not from the test that called it.
    static void TypeThree(int page, const int (&controls)[3], const int (&values)[3]) {
        SetTabPageAttribute(Main(), MAINP_TAB_MAIN, page, ATTR_TAB_VISIBLE, 1);
        SetActiveTabPage(Main(), MAINP_TAB_MAIN, page);
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(OperatorType(Panels().pages[page], controls[c], std::to_string(values[c])),
                      0);
        }
    }
    static void TypeFactors() {
        // Each of the three factors is typed as 1024.
        TypeThree(PAGE_CALIBRATION, {CAL_NUM_CF_RED, CAL_NUM_CF_GREEN, CAL_NUM_CF_BLUE},
                  {1024, 1024, 1024});
    }
    static void TypeOffsets() {
        TypeThree(PAGE_SERVICE,
                  {SERVICE_NUM_RED_OFFSET, SERVICE_NUM_GREEN_OFFSET, SERVICE_NUM_BLUE_OFFSET},
                  {11, 14, 9});
    }

    // CALCULATE runs its polls, sends the factors, and GO follows: STOP ends it once it
    // measures after the factors went out.
    void Calculate() {
        SensorSimProcess& sim = Sim();
        // The script's first step waits until the simulator has seen at least one ORD_CAL_WRITE,
        // meaning the factors went out. Its second step presses STOP, and only while a measurement
        // is running. TimedOut is true when the script did not get through both steps.
        GoScript script({[&] { return Orders(sim)[ORD_CAL_WRITE] >= 1; },
                         [] { return MeasuringNow() && PressStop(); }});
        PressOnPage(PAGE_CALIBRATION, CAL_BUTTON_CALC_CF);
        EXPECT_FALSE(script.TimedOut());
    }

    std::vector<MatrixOperation> Operations() {
        std::vector<MatrixOperation> ops;
        ops.push_back({"SEND CF", Meets::Reply, [] { TypeFactors(); },
                       [] { PressOnPage(PAGE_CALIBRATION, CAL_BUTTON_SEND_CF); }});
        ops.push_back({"GET CF", Meets::PayloadReply, nullptr,
                       [] { PressOnPage(PAGE_CALIBRATION, CAL_BUTTON_GET_CF); }});
        // The confirmation the operation asks for is answered ahead of the press, so the press
        // does not wait on a popup.
        ops.push_back({"SELF CALIBRATION", Meets::PayloadReply, [] { QueueConfirm(true); },
                       [] { PressOnPage(PAGE_CALIBRATION, CAL_BUTTON_SELF_CAL); }});
        ops.push_back({"SEND OFFSET", Meets::Reply, [] { TypeOffsets(); },
                       [] { PressOnPage(PAGE_SERVICE, SERVICE_BUTTON_SEND_OFFSET); }});
        ops.push_back({"GET OFFSET", Meets::PayloadReply, nullptr,
                       [] { PressOnPage(PAGE_SERVICE, SERVICE_BUTTON_GET_OFFSET); }});
        ops.push_back({"DETECT", Meets::PayloadReply, [] { QueueConfirm(true); },
                       [] { PressOnPage(PAGE_SERVICE, SERVICE_BUTTON_CALC_OFFSET); }});
        ops.push_back({"CALCULATE CALIBRATION FACTORS", Meets::MeasurementReply,
                       [this] {
                           // The simulator's target and the typed set value and maximum delta are
                           // what the calculation works from. Two confirmation answers are queued
                           // before CALCULATE is pressed.
                           ASSERT_EQ(Sim().Command("target 2000 1600 1200"), "OK");
                           SetTabPageAttribute(Main(), MAINP_TAB_MAIN, PAGE_CALIBRATION,
                                               ATTR_TAB_VISIBLE, 1);
                           SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_CALIBRATION);
                           ASSERT_EQ(OperatorType(CalPage(), CAL_NUM_SET_VALUE, "1000"), 0);
                           ASSERT_EQ(OperatorType(CalPage(), CAL_NUM_MAX_DELTA, "4000"), 0);
                           QueueConfirm(true);
                           QueueConfirm(true);
                       },
                       [this] { Calculate(); }});
        return ops;
    }
};

TEST_F(FaultMatrixCalibration, EveryFaultOverTcp) {
    // ASSERT_NO_FATAL_FAILURE ends the test when Start failed, so no row of the matrix runs on a
    // line that is not up.
    ASSERT_NO_FATAL_FAILURE(Start(Line::Tcp));
    RunMatrix(Operations());
}

TEST_F(FaultMatrixCalibration, EveryFaultOverThePacedSerialLine) {
    ASSERT_NO_FATAL_FAILURE(Start(Line::Serial));
    RunMatrix(Operations());
}

} // namespace
} // namespace fault_matrix
