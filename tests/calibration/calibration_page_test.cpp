// The calibration page and the service page's offset compensation against the simulator
// over TCP, pressed as an operator does.

#include <string>

#include "calibration_test_support.h"
#include "link/link_texts.h"

namespace {

using Channels = std::array<int, 3>;

const HeldLight kLight{2000, 1000, 400};

TEST_F(CalibrationTest, SendCfPutsTheFactorsOnTheWireAndInTheSensor) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    // Factors of 1000 each; the sensor's offsets 11 14 9 must stay as they were, since SEND CF
    // carries only the factors.
    TypeFactors({1000, 1000, 1000});
    Press(CalPage(), CAL_BUTTON_SEND_CF);

    const std::vector<uint8_t> golden{0x55, 0x65, 0x00, 0x00, 0x06, 0x00, 0x05,
                                      0xC0, 0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x03};
    // The first 14 bytes of the transmit area are compared byte for byte with a fixed frame.
    EXPECT_EQ(std::vector<uint8_t>(FrameAreas().transmit, FrameAreas().transmit + 14), golden);
    EXPECT_EQ(sim.Command("calibration"), "CALIBRATION 1000 1000 1000 11 14 9");
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    EXPECT_TRUE(ShownPopups().empty());
    // A SEND CF the sensor takes shows no pop-up and leaves the calibration page in front.
    EXPECT_EQ(ActivePage(), PAGE_CALIBRATION);
    ExpectBusyStateLeft();
}

TEST_F(CalibrationTest, PlausibilityCountAfterSendIsShownThroughTheLink) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    struct Case {
        const char* name;
        int panel;
        int button;
        int count; // 0: the sensor took everything
    };
    // A nonzero count is what the sensor reports after the send; each button is tried refused
    // first and accepted after it.
    const Case cases[] = {{"SEND CF", CalPage(), CAL_BUTTON_SEND_CF, 3},
                          {"SEND OFFSET", ServicePage(), SERVICE_BUTTON_SEND_OFFSET, 2},
                          {"SEND OFFSET accepted", ServicePage(), SERVICE_BUTTON_SEND_OFFSET, 0},
                          {"SEND CF accepted", CalPage(), CAL_BUTTON_SEND_CF, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_PARAMETER);
        ClearLog();
        // Failures are counted from here, so each case checks only its own press.
        const uint32_t before = Connection().failuresShown;
        ASSERT_EQ(sim.Command("plausibility " + std::to_string(c.count)), "OK");
        Press(c.panel, c.button);
        // A refusal is shown through the link and brings the connection page to the front; with 0
        // nothing is logged and the page stays.
        if (c.count > 0) {
            EXPECT_EQ(Connection().failuresShown, before + 1);
            EXPECT_NE(Log().find(PlausibilityText(c.count)), std::string::npos) << Log();
            EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
        } else {
            EXPECT_EQ(Connection().failuresShown, before);
            EXPECT_EQ(Log(), "");
            EXPECT_NE(ActivePage(), PAGE_CONNECTION);
        }
    }
    EXPECT_TRUE(ShownPopups().empty());
}

TEST_F(CalibrationTest, GetOffsetFillsTheFieldsOnlyDetectAlsoTheDisplays) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    TypeFactors({2048, 1000, 512});
    // Factors and offsets are stored in the sensor first, so the GET below has values that differ
    // from what the fields will hold.
    Press(CalPage(), CAL_BUTTON_SEND_CF);
    TypeOffsets({100, 200, 300});
    Press(ServicePage(), SERVICE_BUTTON_SEND_OFFSET);
    ASSERT_EQ(sim.Command("calibration"), "CALIBRATION 2048 1000 512 100 200 300");

    TypeFactors({1, 2, 3});
    TypeOffsets({0, 0, 0});
    // GET OFFSET reads factors and offsets together: both sets of fields are overwritten, while
    // the offset displays stay at 0.
    Press(ServicePage(), SERVICE_BUTTON_GET_OFFSET);
    EXPECT_EQ(OffsetFields(), (Channels{100, 200, 300}));
    EXPECT_EQ(FactorFields(), (Channels{2048, 1000, 512})); // also the factor fields
    EXPECT_EQ(OffsetDisplays(), (Channels{0, 0, 0}));

    // DETECT asks first; no: nothing is sent.
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    // DETECT asks for confirmation; the declined press sends no detect order, counted from the
    // reset above.
    QueueConfirm(false);
    Press(ServicePage(), SERVICE_BUTTON_CALC_OFFSET);
    EXPECT_EQ(Orders(sim).count(ORD_OFFSET_DETECT), 0u);
    QueueConfirm(true);
    Press(ServicePage(), SERVICE_BUTTON_CALC_OFFSET);
    EXPECT_EQ(Orders(sim)[ORD_OFFSET_DETECT], 1);
    // An accepted DETECT fills both the offset fields and their displays with the detected values;
    // the confirmation appeared for both presses.
    EXPECT_EQ(OffsetFields(), (Channels{11, 14, 9}));
    EXPECT_EQ(OffsetDisplays(), (Channels{11, 14, 9}));
    EXPECT_EQ(Shown(POPUP_CONFIRM, "CALCULATE OFFSET"), 2);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    ExpectBusyStateLeft();
}

TEST_F(CalibrationTest, ARefusedOrShortReadChangesNoField) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    struct Case {
        const char* fault;
        int panel;
        int button;
        const char* shown;
    };
    const Case cases[] = {
        {"status 3", CalPage(), CAL_BUTTON_GET_CF, kTextInvalidOrder},
        {"status 1", ServicePage(), SERVICE_BUTTON_GET_OFFSET, kTextInvalidOrder},
        {"fault short", CalPage(), CAL_BUTTON_GET_CF, kTextBadData},
        {"fault short", CalPage(), CAL_BUTTON_SELF_CAL, kTextBadData},
        {"fault bad-data", ServicePage(), SERVICE_BUTTON_GET_OFFSET, kTextBadData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Fields are typed fresh in each case so that any change by a failed read would show.
        TypeFactors({7, 8, 9});
        TypeOffsets({4, 5, 6});
        ClearLog();
        const uint32_t before = Connection().failuresShown;
        ASSERT_EQ(sim.Command(c.fault), "OK");
        // SELF CAL sends only after its confirmation, so an answer is queued for that button
        // alone.
        if (c.button == CAL_BUTTON_SELF_CAL) {
            QueueConfirm(true);
        }
        Press(c.panel, c.button);
        // The fault is cleared after the press so the next case starts from a working sensor.
        ASSERT_EQ(sim.Command("fault none"), "OK");
        EXPECT_EQ(Connection().failuresShown, before + 1);
        EXPECT_NE(Log().find(c.shown), std::string::npos) << Log();
        EXPECT_EQ(FactorFields(), (Channels{7, 8, 9}));
        EXPECT_EQ(OffsetFields(), (Channels{4, 5, 6}));
        // A failed read is reported through the link, not with the page's ATTENTION pop-up.
        EXPECT_EQ(Shown(POPUP_MESSAGE, "ATTENTION!"), 0);
        ClearShownPopups();
    }
}

// Only order 0 is a status reply: an answer that carries another order byte is the answer.
TEST_F(CalibrationTest, AnAnswerWithAnotherOrderByteIsTaken) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    TypeFactors({2048, 1000, 512});
    TypeOffsets({100, 200, 300});
    // None of 9, 30 and 255 is 0, and the reply order is set again before each of the three
    // presses.
    for (int replyOrder : {9, 30, 255}) {
        SCOPED_TRACE(replyOrder);
        ASSERT_EQ(sim.Command("reply-order " + std::to_string(replyOrder)), "OK");
        Press(CalPage(), CAL_BUTTON_SEND_CF);
        ASSERT_EQ(sim.Command("reply-order " + std::to_string(replyOrder)), "OK");
        Press(ServicePage(), SERVICE_BUTTON_SEND_OFFSET);
        EXPECT_EQ(sim.Command("calibration"), "CALIBRATION 2048 1000 512 100 200 300");
        // The fields are spoiled before the GET, so they can only match if the answer was taken.
        TypeFactors({1, 2, 3});
        TypeOffsets({4, 5, 6});
        ASSERT_EQ(sim.Command("reply-order " + std::to_string(replyOrder)), "OK");
        Press(ServicePage(), SERVICE_BUTTON_GET_OFFSET);
        EXPECT_EQ(FactorFields(), (Channels{2048, 1000, 512}));
        EXPECT_EQ(OffsetFields(), (Channels{100, 200, 300}));
    }
    EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Log();
    ExpectBusyStateLeft();
}

TEST_F(CalibrationTest, SelfCalibrationShowsTheSensorsFactorsWithoutSendingThem) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kLight.Command()), "OK");
    QueueConfirm(true);
    Press(CalPage(), CAL_BUTTON_SELF_CAL);

    const int raw[3] = {kLight.RawRed(), kLight.RawGreen(), kLight.RawBlue()};
    Channels expected{};
    for (int c = 0; c < 3; ++c) {
        // Each expected factor is the set value 2000 times 1024 divided by the raw value, capped
        // at 4096.
        expected[static_cast<std::size_t>(c)] = std::min(2000 * 1024 / raw[c], 4096);
    }
    EXPECT_EQ(FactorFields(), expected);
    // The expected factors must differ from the sensor's 1024s, else the fields could match
    // without the self calibration having set them.
    EXPECT_NE(expected, (Channels{1024, 1024, 1024}));
    EXPECT_EQ(Calibration(CAL_NUM_SET_VALUE), 2000);
    // MAX DELTA is set to the red raw value minus the blue one.
    EXPECT_EQ(Calibration(CAL_NUM_MAX_DELTA), raw[0] - raw[2]);
    ASSERT_EQ(ShownPopups().size(), 2u);
    EXPECT_EQ(ShownPopups()[0].title, "SEND POWER");
    EXPECT_EQ(ShownPopups()[1].title, "ATTENTION!");
    EXPECT_EQ(ShownPopups()[1].message, "Confirm calibration factors with SEND CF.");
    // Nothing was sent: the sensor keeps its factors until SEND CF.
    EXPECT_EQ(sim.Command("calibration"), "CALIBRATION 1024 1024 1024 11 14 9");
    // Only this SEND CF stores the shown factors in the sensor.
    Press(CalPage(), CAL_BUTTON_SEND_CF);
    EXPECT_EQ(sim.Command("calibration"), "CALIBRATION " + std::to_string(expected[0]) + " " +
                                              std::to_string(expected[1]) + " " +
                                              std::to_string(expected[2]) + " 11 14 9");
    ExpectBusyStateLeft();
}

} // namespace
