#include "fault_matrix_support.h"

#include <cstdlib>

#include "link/orders.h"

namespace fault_matrix {

const char* ExpectedText(const MatrixOperation& op, const LinkFault& fault, Line line) {
    // An override for one line ("name@serial") goes before one for both.
    const std::string onLine = std::string(fault.name) + (line == Line::Tcp ? "@tcp" : "@serial");
    for (const auto& [name, text] : op.overrides) {
        if (name == onLine) {
            return text;
        }
    }
    for (const auto& [name, text] : op.overrides) {
        if (name == fault.name) {
            return text;
        }
    }
    if (op.meets == Meets::Nothing) {
        return nullptr;
    }
    if (fault.payloadOnly && op.meets == Meets::Reply) {
        return nullptr;
    }
    // The measurement loops skip a status reply they have no text for and go on polling, and
    // take a shorter record as far as it goes.
    if (op.meets == Meets::MeasurementReply &&
        (std::string(fault.name) == "status reply 3" || std::string(fault.name) == "short reply")) {
        return nullptr;
    }
    return line == Line::Tcp ? fault.tcpText : fault.serialText;
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

void FaultMatrixTest::SetUp() {
    // Read once, at the link's first use: set before anything of the link runs. The
    // simulator and talvexctl started below inherit it.
    setenv("TALVEX_TEST_LINK_TIME_SCALE", kMatrixTimeScale, 1);
    RecorderTest::SetUp();
    ASSERT_DOUBLE_EQ(CurrentLinkTimeouts().headerWaitSeconds,
                     ScaledLinkTimeouts(std::atof(kMatrixTimeScale)).headerWaitSeconds);
}

void FaultMatrixTest::TearDown() {
    Scope() = ScopeState{};
    RecorderTest::TearDown();
    sim_.reset();
}

void FaultMatrixTest::Start(Line line, const std::vector<std::string>& extra) {
    line_ = line;
    std::vector<std::string> arguments = extra;
    if (line == Line::Serial) {
        arguments.push_back("--pace");
        sim_ = std::make_unique<SensorSimProcess>(SensorSimProcess::PtyArguments(arguments));
    } else {
        sim_ = std::make_unique<SensorSimProcess>(SensorSimProcess::TcpArguments(arguments));
    }
    ASSERT_EQ(OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_CONNECTION), 0);
    if (line == Line::Serial) {
        ConnectSerial(*sim_);
    } else {
        ConnectTcp(*sim_);
    }
}

void FaultMatrixTest::PressOnPage(int page, int control) {
    // The service page shows once its password was given: shown here as after that.
    SetTabPageAttribute(Main(), MAINP_TAB_MAIN, page, ATTR_TAB_VISIBLE, 1);
    SetActiveTabPage(Main(), MAINP_TAB_MAIN, page);
    ASSERT_EQ(OperatorClickCtrl(Panels().pages[page], control, CLICK_LEFT), 0);
}

void FaultMatrixTest::Reconnect() {
    PressOnPage(PAGE_CONNECTION, CONN_BUTTON_TRY_TO_CONNECT);
    ASSERT_EQ(Connection().linkOk, 1) << Log();
}

std::vector<FaultMatrixTest::ButtonState> FaultMatrixTest::CommandButtons() {
    const PanelHandles& p = Panels();
    const std::vector<std::pair<int, int>> buttons = {
        {p.main, MAINP_BUTTON_SEND},
        {p.main, MAINP_BUTTON_GET},
        {p.main, MAINP_BUTTON_GO},
        {p.main, MAINP_BUTTON_STOP},
        {p.pages[PAGE_CONNECTION], CONN_BUTTON_TRY_TO_CONNECT},
        {p.pages[PAGE_RECORDER], REC_BUTTON_START_RECORD},
        {p.pages[PAGE_RECORDER], REC_BUTTON_STOP_RECORD},
        {p.pages[PAGE_RECORDER], REC_BUTTON_MANUAL_RECORD},
        {p.pages[PAGE_RECORDER], REC_BUTTON_START_TRIG_REC},
        {p.pages[PAGE_RECORDER], REC_BUTTON_SEL_REC_FILE},
        {p.pages[PAGE_CALIBRATION], CAL_BUTTON_SEND_CF},
        {p.pages[PAGE_CALIBRATION], CAL_BUTTON_GET_CF},
        {p.pages[PAGE_CALIBRATION], CAL_BUTTON_CALC_CF},
        {p.pages[PAGE_CALIBRATION], CAL_BUTTON_SELF_CAL},
        {p.pages[PAGE_SERVICE], SERVICE_BUTTON_SEND_OFFSET},
        {p.pages[PAGE_SERVICE], SERVICE_BUTTON_GET_OFFSET},
        {p.pages[PAGE_SERVICE], SERVICE_BUTTON_CALC_OFFSET},
        {p.pages[PAGE_SCOPE_SETTINGS], VEDIR_BUTTON_GET_CYCLE_TIME},
        {p.pages[PAGE_SCOPE_SETTINGS], VEDIR_BUTTON_SCAN},
        {p.pages[PAGE_SCOPE_SETTINGS], VEDIR_BUTTON_BREAK_SCAN},
        {p.pages[PAGE_TEACH], TEACH_BUTTON_TEACH_MEAN_VAL},
        {p.pages[PAGE_TEACH], TEACH_BUTTON_TEACH_REC_VAL},
    };
    std::vector<ButtonState> states;
    for (const auto& [panel, control] : buttons) {
        states.push_back({panel, control, Attribute(panel, control, ATTR_DIMMED)});
    }
    return states;
}

void FaultMatrixTest::RunMatrix(const std::vector<MatrixOperation>& operations) {
    for (const MatrixOperation& op : operations) {
        for (const LinkFault& fault : LinkFaults()) {
            SCOPED_TRACE(testing::Message()
                         << op.name << " / " << fault.name << " / " << LineName(line_));
            RunCase(op, fault);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

void FaultMatrixTest::RunCase(const MatrixOperation& op, const LinkFault& fault) {
    SensorSimProcess& sim = *sim_;
    // A failure dims them, and so does every use of CHANGE BAUDRATE and of the hardware info
    // file button: only a successful identification makes them usable again.
    if (op.identifiedButtonsNeeded && IdentifiedButtonsDimmed() != 0) {
        ASSERT_NO_FATAL_FAILURE(Reconnect());
    }
    GoFlags().stopPressed = 0;
    UseScriptedOperator(); // no answer left over from the case before
    ClearShownPopups();
    if (op.prepare) {
        ASSERT_NO_FATAL_FAILURE(op.prepare());
    }
    const std::vector<ButtonState> before = CommandButtons();
    ClearLog();
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    const uint32_t failuresBefore = Connection().failuresShown;
    const char* expected = ExpectedText(op, fault, line_);

    // A rewritten order byte cannot be held back: it meets the first reply.
    const bool holdsBack = std::string(fault.arm).rfind("reply-order", 0) != 0;
    ASSERT_EQ(sim.Command(std::string(fault.arm) + (holdsBack ? op.armSuffix : "")), "OK");
    ASSERT_NO_FATAL_FAILURE(op.run());
    ASSERT_EQ(sim.Command("fault none"), "OK");
    ASSERT_EQ(sim.Command("reply-order none"), "OK");

    // The message, exactly once.
    const std::string log = Log();
    if (expected != nullptr) {
        EXPECT_EQ(Connection().failuresShown, failuresBefore + 1) << log;
        EXPECT_EQ(Occurrences(log, expected), 1) << log;
    } else {
        EXPECT_EQ(Connection().failuresShown, failuresBefore) << log;
    }
    // The busy state has ended, nothing is left running, the buttons are as before.
    EXPECT_FALSE(BusyStateOn());
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(GoFlags().loopActive, 0);
    EXPECT_EQ(Scope().scanning, 0);
    for (const ButtonState& b : before) {
        EXPECT_EQ(Attribute(b.panel, b.control, ATTR_DIMMED), b.dimmed)
            << "button " << b.control << " of panel " << b.panel;
    }
    if (expected != nullptr) {
        EXPECT_EQ(IdentifiedButtonsDimmed(), 1);
    }
    if (op.check) {
        op.check(expected);
    }
    EXPECT_EQ(sim.Command("overlaps"), "OVERLAPS 0");
    ExpectAnswersRightAfter();
}

void FaultMatrixTest::ExpectAnswersRightAfter() {
    SensorSimProcess& sim = *sim_;
    if (line_ == Line::Tcp && Connection().tcpOpen == 0) {
        // Nothing answers on a connection the server closed: the operator connects again.
        ASSERT_NO_FATAL_FAILURE(Reconnect());
        return;
    }
    const uint32_t failuresBefore = Connection().failuresShown;
    const int cyclesBefore = Orders(sim)[ORD_CYCLE_TIME];
    ASSERT_NO_FATAL_FAILURE(PressOnPage(PAGE_SCOPE_SETTINGS, VEDIR_BUTTON_GET_CYCLE_TIME));
    EXPECT_EQ(Connection().failuresShown, failuresBefore) << Log();
    EXPECT_EQ(Orders(sim)[ORD_CYCLE_TIME], cyclesBefore + 1);
    EXPECT_GT(Scope().cycleTime, 0.0);
    EXPECT_EQ(sim.Command("overlaps"), "OVERLAPS 0");
}

} // namespace fault_matrix
