// CALCULATE CALIBRATION FACTORS against the simulator: the questions, the 100 polls, the
// checks, SEND CF and the GO that follows until STOP.

#include <string>

#include "calibration_test_support.h"

namespace {

using Channels = std::array<int, 3>;

// Raw 1011, 814, 609: spread 402.
const HeldLight kWhite{2000, 1600, 1200};

class CalculationTest : public CalibrationTest {
protected:
    // Presses CALCULATE CALIBRATION FACTORS and STOP once GO runs after it. The number of
    // measurements before GO started is kept.
    void CalculateThenStop(SensorSimProcess& sim) {
        measuredBeforeSend_ = -1;
        sawRed_ = false;
        GoScript script(
            {[&] {
                 if (Attribute(CalPage(), CAL_BUTTON_CALC_CF, ATTR_CMD_BUTTON_COLOR) == 0xFF0000) {
                     sawRed_ = true; // the button blinks while it polls
                 }
                 if (FrameAreas().currentOrder != ORD_CAL_WRITE) {
                     return false;
                 }
                 measuredBeforeSend_ = Orders(sim)[ORD_MEASURE];
                 return true;
             },
             [&] {
                 if (!MeasuringNow()) {
                     return false;
                 }
                 buttonColour_ = Attribute(CalPage(), CAL_BUTTON_CALC_CF, ATTR_CMD_BUTTON_COLOR);
                 return PressStop();
             }});
        Press(CalPage(), CAL_BUTTON_CALC_CF);
        EXPECT_TRUE(script.Finished());
    }
    // Paced, so that every exchange lasts long enough to be seen from the script's steps.
    static std::vector<std::string> PacedSim() {
        return SensorSimProcess::TcpArguments({"--pace", "--baud", "2"});
    }
    int measuredBeforeSend_ = -1;
    int buttonColour_ = -1;
    bool sawRed_ = false;

    // A calculation that passes every check, with the checks on what followed.
    void PassedCalculation(SensorSimProcess& sim);
};

TEST_F(CalculationTest, PassedCalculationSendsTheFactorsThenReportsAndRunsGo) {
    for (const bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial" : "tcp");
        ClearShownPopups();
        SensorSimProcess sim(serial ? SensorSimProcess::PtyArguments({"--pace", "--baud", "2"})
                                    : PacedSim());
        // The operator connects on the connection page.
        ShowPageOf(Page());
        if (serial) {
            ConnectSerial(sim);
        } else {
            ConnectTcp(sim);
        }
        ASSERT_EQ(Connection().interfaceType, serial ? INTERFACE_RS232 : INTERFACE_TCP);
        PassedCalculation(sim);
        CloseLinkAtShutdown();
    }
}

void CalculationTest::PassedCalculation(SensorSimProcess& sim) {
    ASSERT_EQ(sim.Command(kWhite.Command()), "OK");
    ASSERT_EQ(TypeInto(CalPage(), CAL_NUM_SET_VALUE, "1000"), 0);
    ASSERT_EQ(TypeInto(CalPage(), CAL_NUM_MAX_DELTA, "402"), 0); // equal passes
    QueueConfirm(true);
    QueueConfirm(true);
    CalculateThenStop(sim);

    const Channels factors{1000 * 1024 / kWhite.RawRed(), 1000 * 1024 / kWhite.RawGreen(),
                           1000 * 1024 / kWhite.RawBlue()};
    EXPECT_EQ(FactorFields(), factors);
    EXPECT_EQ(sim.Command("calibration"), "CALIBRATION " + std::to_string(factors[0]) + " " +
                                              std::to_string(factors[1]) + " " +
                                              std::to_string(factors[2]) + " 11 14 9");
    // 100 polls before SEND CF, the blinking ended grey.
    EXPECT_EQ(measuredBeforeSend_, 100);
    EXPECT_TRUE(sawRed_);
    EXPECT_EQ(buttonColour_, 0xE0E0E0);
    const std::vector<ShownPopup>& shown = ShownPopups();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "SEND POWER");
    EXPECT_EQ(shown[1].title, "CONFIRM CALCULATION!");
    EXPECT_EQ(shown[2].title, "CALIBRATION PASSED!");
    EXPECT_EQ(shown[2].message, "Calibration successful! \nCalibration factors were sent to the "
                                "EEPROM of the sensor. \nGO mode will be activated. ");
    // GO fed the calibration page: raw values, and the calibrated ones from RED, GREEN, BLUE.
    EXPECT_EQ(Calibration(CAL_NUM_RAW_RED), kWhite.RawRed());
    EXPECT_EQ(Calibration(CAL_BAR_RED), Measurement().record[RW_RED]);
    EXPECT_EQ(Calibration(CAL_BAR_GREEN), Measurement().record[RW_GREEN]);
    EXPECT_EQ(Calibration(CAL_BAR_BLUE), Measurement().record[RW_BLUE]);
    EXPECT_EQ(Measurement().record[RW_RED], (kWhite.RawRed() - 11) * factors[0] / 1024);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    ExpectBusyStateLeft();
}

TEST_F(CalculationTest, RefusedCalculationKeepsTheFieldsResendsThemAndRunsGo) {
    SensorSimProcess sim(PacedSim());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kWhite.Command()), "OK");
    struct Case {
        const char* name;
        bool confirm;
        const char* setValue;
        const char* maxDelta;
        const char* title;
        const char* message;
        int polls;
    };
    const Case cases[] = {
        {"declined", false, "1000", "402", "INFO!",
         "Please insert the right values and press \n CALCULATE CALIBRATION FACTORS again.", 0},
        {"spread one above", true, "1000", "401", "ATTENTION!",
         "The maximum delta of the raw data values RED,GREEN and BLUE is to high. \nCalibration "
         "is not possible. \nVerify, that the sensor shines on a WHITE target! \nIncrease "
         "MAXIMUM DELTA OF RAW DATAS! ",
         100},
        {"factor above 4096", true, "2500", "4095", "ATTENTION!",
         "One of the calibration factor is out of range. \nCalibration is not possible. "
         "\nVerify, that the senor shines on a WHITE target! \nChoose a proper POWER value. ",
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearShownPopups();
        TypeFactors({1500, 1600, 1700});
        ASSERT_EQ(TypeInto(CalPage(), CAL_NUM_SET_VALUE, c.setValue), 0);
        ASSERT_EQ(TypeInto(CalPage(), CAL_NUM_MAX_DELTA, c.maxDelta), 0);
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        QueueConfirm(true);
        QueueConfirm(c.confirm);
        CalculateThenStop(sim);
        EXPECT_EQ(measuredBeforeSend_, c.polls);
        EXPECT_EQ(FactorFields(), (Channels{1500, 1600, 1700}));
        EXPECT_EQ(sim.Command("calibration"), "CALIBRATION 1500 1600 1700 11 14 9");
        ASSERT_EQ(ShownPopups().size(), 3u);
        EXPECT_EQ(ShownPopups()[2].title, c.title);
        EXPECT_EQ(ShownPopups()[2].message, c.message);
        EXPECT_EQ(Shown(POPUP_MESSAGE, "CALIBRATION PASSED!"), 0);
    }
    ExpectBusyStateLeft();
}

// The success message comes only once the sensor took the factors; a refusing sensor leaves
// its plausibility message alone, and GO still follows.
TEST_F(CalculationTest, NoSuccessMessageWhenTheSensorRefusesTheFactors) {
    SensorSimProcess sim(PacedSim());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kWhite.Command()), "OK");
    ASSERT_EQ(TypeInto(CalPage(), CAL_NUM_SET_VALUE, "1000"), 0);
    ASSERT_EQ(sim.Command("plausibility 2"), "OK");
    QueueConfirm(true);
    QueueConfirm(true);
    CalculateThenStop(sim);
    EXPECT_EQ(Shown(POPUP_MESSAGE, "CALIBRATION PASSED!"), 0);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
    EXPECT_NE(Log().find(PlausibilityText(2)), std::string::npos) << Log();
    EXPECT_EQ(measuredBeforeSend_, 100);
}

// With the link gone, the calculation's polls and the SEND fail and are reported by the
// link; GO ends at once.
TEST_F(CalculationTest, ALostLinkEndsGoAtOnceWithoutSuccess) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command("fault close"), "OK");
    QueueConfirm(true);
    QueueConfirm(true);
    Press(CalPage(), CAL_BUTTON_CALC_CF);
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(Shown(POPUP_MESSAGE, "CALIBRATION PASSED!"), 0);
    EXPECT_GT(Connection().failuresShown, failuresBefore_);
    EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
    ExpectBusyStateLeft();
}

} // namespace
