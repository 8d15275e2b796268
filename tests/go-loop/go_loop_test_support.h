#pragma once

// What the GO loop's tests share: the program's panels connected to the simulator, and the
// operator's steps taken while GO runs.
//
// Pressing GO runs the loop inside the press, so whatever the operator does meanwhile
// (STOP, SEND, a page change ...) is a script of steps run from a 1 ms timer inside the
// loop's event processing. Each step is tried at every tick until it reports done, then
// the next one follows. A deadline clears GO running, so a failing test ends instead of
// hanging.

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "link/link_test_support.h"
#include "link/orders.h"
#include "live/measurement_record.h"
#include "panels/loop_flags.h"
#include "panels/sub_panels.h"
#include "platform/serial.h"
#include "platform/testing/test_probes.h"
#include "support/sensor_sim_process.h"
#include "support/timer_script.h"

// GO's steps: past the deadline GO running is cleared.
class GoScript : public TimerScript {
public:
    explicit GoScript(std::vector<Step> steps, double seconds = 20.0)
        : TimerScript(std::move(steps), seconds, [] { GoFlags().goRunning = 0; }) {}
};

// The held light of the simulator and what the factory parameters make of it: POWER 500 at
// GAIN 5 halves the light, the dark level (11, 14, 9) is added and the factory offsets take
// it off again, and the factors are 1024.
struct HeldLight {
    int red, green, blue;
    std::string Command() const {
        return "target " + std::to_string(red) + " " + std::to_string(green) + " " +
               std::to_string(blue);
    }
    uint16_t CalibratedRed() const { return static_cast<uint16_t>(red / 2); }
    uint16_t CalibratedGreen() const { return static_cast<uint16_t>(green / 2); }
    uint16_t CalibratedBlue() const { return static_cast<uint16_t>(blue / 2); }
    uint16_t RawRed() const { return static_cast<uint16_t>(11 + red / 2); }
    uint16_t RawGreen() const { return static_cast<uint16_t>(14 + green / 2); }
    uint16_t RawBlue() const { return static_cast<uint16_t>(9 + blue / 2); }
};

class GoLoopTest : public LinkPanelsTest {
protected:
    static constexpr int kTestComPort = 6;

    void TearDown() override {
        GoFlags() = GoLoopFlags{};
        LinkPanelsTest::TearDown();
        AttachComPortDevice(kTestComPort, "");
    }

    // Connects over TCP (or the pseudo-terminal) as the operator does, then shows the
    // parameter page, so that a page change made by a failure can be seen.
    void ConnectTcp(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        SelectTcp("127.0.0.1", std::to_string(sim.TcpPort()));
        PressTryToConnect();
        AfterConnect(sim);
    }
    void ConnectSerial(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        ASSERT_EQ(AttachComPortDevice(kTestComPort, sim.PtyPath()), 0);
        SelectSerial(kTestComPort);
        PressTryToConnect();
        AfterConnect(sim);
    }
    void AfterConnect(SensorSimProcess& sim) {
        ASSERT_EQ(Connection().linkOk, 1) << Log();
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER);
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        failuresBefore_ = Connection().failuresShown;
    }

    static int Main() { return Panels().main; }
    static void PressGo() { ASSERT_EQ(OperatorClickCtrl(Main(), MAINP_BUTTON_GO, CLICK_LEFT), 0); }
    static bool PressStop() {
        return OperatorClickCtrl(Main(), MAINP_BUTTON_STOP, CLICK_LEFT) == 0;
    }

    static int Number(int panel, int control) {
        int value = -1;
        GetCtrlVal(panel, control, value);
        return value;
    }
    static int Calibration(int control) {
        return Number(Panels().pages[PAGE_CALIBRATION], control);
    }

    // The order counts of the simulator ("ORDERS 1:3 8:20" -> {1: 3, 8: 20}).
    static std::map<int, int> Orders(SensorSimProcess& sim) {
        std::map<int, int> counts;
        std::istringstream line(sim.Command("orders"));
        std::string word;
        line >> word;
        while (line >> word) {
            const auto colon = word.find(':');
            if (colon != std::string::npos) {
                counts[std::stoi(word.substr(0, colon))] = std::stoi(word.substr(colon + 1));
            }
        }
        return counts;
    }

    // A measurement exchange is under way (steps run only inside the link's waits).
    static bool MeasuringNow() {
        return GoFlags().goRunning != 0 && FrameAreas().currentOrder == ORD_MEASURE;
    }
    // ... and the sensor has begun to answer it: a fault or a new target armed now takes
    // effect from the next order on.
    static bool ReplyComing() {
        return MeasuringNow() &&
               (Connection().receivedCount > 0 || FrameAreas().receive[0] == kFrameStartByte);
    }

    // No measurement follows the end of GO: the count stays put while events are pumped.
    static void ExpectNoMoreMeasurements(SensorSimProcess& sim) {
        const int before = Orders(sim)[ORD_MEASURE];
        PumpUntil([] { return false; }, 0.2);
        EXPECT_EQ(Orders(sim)[ORD_MEASURE], before);
    }

    // The busy state was left: GO, SEND and TRY TO CONNECT usable again.
    static void ExpectBusyStateLeft() {
        EXPECT_EQ(Attribute(Main(), MAINP_BUTTON_GO, ATTR_DIMMED), 0);
        EXPECT_EQ(Attribute(Main(), MAINP_BUTTON_SEND, ATTR_DIMMED), 0);
        EXPECT_EQ(Dimmed(CONN_BUTTON_TRY_TO_CONNECT), 0);
    }

    uint32_t failuresBefore_ = 0;
};
