#pragma once

// The fault matrix: every operation that talks to the sensor, run by the operator against
// every link fault the simulator injects, over TCP and over the paced pseudo-terminal.
//
// One test per group of operations and line runs the whole table of faults for each
// operation in one process. Each case arms one fault for the next reply, lets the operator
// start the operation, and then checks what the link's rules promise:
//   - the link's message for that fault, exactly once (or none where the fault does not
//     touch the operation's replies, or the operation takes such a reply);
//   - the busy state has ended, no loop is left running, and every command button is as it
//     was before (a failure dims ACCEPT, CHANGE BAUDRATE and the hardware info file button);
//   - the operation's own files are whole (a case's check);
//   - the sensor never got an order while its reply was still going out (`overlaps` 0);
//   - the program answers the operator at once afterwards: GET CYCLE TIME on the scope page
//     succeeds, or, over a TCP connection the fault closed, TRY TO CONNECT connects again.
//
// The link's time-outs are shortened for the whole matrix (see kMatrixTimeScale), so a
// reply that never comes costs a small fraction of a second; nothing here sleeps.

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "link/link_texts.h"
#include "link/link_timeouts.h"
#include "panels/busy_state.h"
#include "recorder/recorder_test_support.h"
#include "scope/scope_state.h"

namespace fault_matrix {

// How far the matrix shortens the link's time-outs: a header wait of 0.3 s, well above what
// a paced reply of the simulator takes on a loaded machine (0.15 s proved too tight there).
inline constexpr const char* kMatrixTimeScale = "0.1";

enum class Line { Tcp, Serial };

inline const char* LineName(Line line) {
    return line == Line::Tcp ? "TCP" : "pseudo-terminal";
}

// One column of the matrix: a fault the simulator puts on the next reply.
struct LinkFault {
    const char* name;
    const char* arm;        // the simulator's control line
    const char* tcpText;    // the link's message over TCP (nullptr: none)
    const char* serialText; // ... over the serial line
    bool payloadOnly;       // meets only a reply that carries a payload
};

inline const std::array<LinkFault, 10>& LinkFaults() {
    static const std::array<LinkFault, 10> faults{{
        {"silence", "fault silence", kTextTimeout, kTextTimeout, false},
        {"bad header", "fault bad-header", kTextBadHeader, kTextBadHeader, false},
        {"bad data checksum", "fault bad-data", kTextBadData, kTextBadData, true},
        {"short reply", "fault short", kTextBadData, kTextBadData, true},
        {"status reply 1", "status 1", kTextInvalidOrder, kTextInvalidOrder, false},
        {"status reply 2", "status 2", kTextControlUnitError, kTextControlUnitError, false},
        {"status reply 3", "status 3", kTextInvalidOrder, kTextInvalidOrder, false},
        {"another order number", "reply-order 99", nullptr, nullptr, false},
        // A serial line cannot be closed by the sensor: half a frame, then nothing.
        {"server closes mid-frame", "fault close-mid", kTextServerClosed, kTextTimeout, false},
        // 96 bytes that hold no frame start, then the reply.
        {"burst of garbage", "fault garbage", kTextBadHeader, kTextBadHeader, false},
    }};
    return faults;
}

// How an operation meets the faults: the reply the fault lands on.
enum class Meets {
    Reply,            // a reply without payload: bad data and short pass unseen
    PayloadReply,     // a reply with a payload whose length the operation checks
    MeasurementReply, // a measurement: a status reply it has no text for is skipped, a
                      // shorter record taken as far as it goes
    Nothing,          // no exchange at all: no fault changes anything
};

// One row: an operation as the operator starts it.
struct MatrixOperation {
    const char* name = "";
    Meets meets = Meets::Reply;
    // Before the fault is armed: the page, the fields, the answers to its pop-ups.
    std::function<void()> prepare = nullptr;
    // The operator's press (the operation runs inside it).
    std::function<void()> run = nullptr;
    // After the case: what must hold of the operation's files and displays, given the
    // message expected (nullptr when it succeeded).
    std::function<void(const char* expected)> check = nullptr;
    // The fault's control line has this appended (e.g. " after 7 1" to meet a later reply).
    std::string armSuffix = {};
    // Cases by fault name where this operation's outcome departs from its kind's (a text,
    // or nullptr for none); "name@tcp" or "name@serial" for one line only.
    std::vector<std::pair<std::string, const char*>> overrides = {};
    bool identifiedButtonsNeeded = false; // ACCEPT and its neighbours must be usable
};

// What a fault gives for an operation over a line: the message, or nullptr.
const char* ExpectedText(const MatrixOperation& op, const LinkFault& fault, Line line);

// Occurrences of a text in another.
int Occurrences(const std::string& text, const std::string& part);

class FaultMatrixTest : public RecorderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A simulator for the line (paced on the serial line), connected as the operator does.
    void Start(Line line, const std::vector<std::string>& extra = {});
    // Every operation against every fault.
    void RunMatrix(const std::vector<MatrixOperation>& operations);
    // One case.
    void RunCase(const MatrixOperation& op, const LinkFault& fault);

    // The operator presses a button on a page of the main panel (shown first).
    static void PressOnPage(int page, int control);
    // TRY TO CONNECT again on the connection page.
    void Reconnect();

    SensorSimProcess& Sim() { return *sim_; }
    Line CurrentLine() const { return line_; }

private:
    struct ButtonState {
        int panel;
        int control;
        int dimmed;
    };
    static std::vector<ButtonState> CommandButtons();
    void ExpectAnswersRightAfter();

    std::unique_ptr<SensorSimProcess> sim_;
    Line line_ = Line::Tcp;
};

} // namespace fault_matrix
