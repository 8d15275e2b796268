// The scripted operator, used as the program's tests use it: pop-ups are recorded and
// answered from the queue, in order and by kind.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/scripted_operator.h"

namespace {

class ScriptedOperatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // UseScriptedOperator empties both the answer queue and the record of shown pop-ups, so
        // each test starts with nothing queued and nothing recorded.
        UseScriptedOperator();
        // Any observer left installed is removed, so a callback holding a pointer to an earlier
        // test's local log is never called again.
        SetPopupObserver(nullptr, nullptr);
    }
    // The observer is removed again after the test, because ObserverLog lives on the test's stack.
    void TearDown() override { SetPopupObserver(nullptr, nullptr); }
};

// Messages are recorded character for character, including embedded newlines and a trailing space,
// and return 0 here.
TEST_F(ScriptedOperatorTest, MessagesAreRecordedWithExactTitleAndText) {
    ASSERT_TRUE(ScriptedOperatorActive());
    EXPECT_EQ(MessagePopup("Info!", "Print successful!"), 0);
    EXPECT_EQ(MessagePopup("INFO!", "Displays record results.\nRed line is RED. \n\nZoom out."), 0);

    const std::vector<ShownPopup>& shown = ShownPopups();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, POPUP_MESSAGE);
    EXPECT_EQ(shown[0].title, "Info!");
    EXPECT_EQ(shown[0].message, "Print successful!");
    EXPECT_EQ(shown[1].title, "INFO!");
    EXPECT_EQ(shown[1].message, "Displays record results.\nRed line is RED. \n\nZoom out.");
    // A message needs no answer: nothing counts as unanswered.
    EXPECT_EQ(UnansweredPopups(), 0);

    ClearShownPopups();
    EXPECT_TRUE(ShownPopups().empty());
}

// Confirms take queued booleans first in, first out: true gives 1 and false gives 0.
TEST_F(ScriptedOperatorTest, ConfirmsAreAnsweredInOrderAndNoAnswerMeansNo) {
    QueueConfirm(true);
    QueueConfirm(false);
    QueueConfirm(true);
    EXPECT_EQ(PendingPopupAnswers(), 3);
    EXPECT_EQ(ConfirmPopup("Reset", "Reset the table?"), 1);
    EXPECT_EQ(ConfirmPopup("Reset", "Really?"), 0);
    EXPECT_EQ(ConfirmPopup("Reset", "Sure?"), 1);
    EXPECT_EQ(UnansweredPopups(), 0);

    // With the queue empty, the confirm answers 0, counts as unanswered, and is still recorded as
    // the fourth pop-up.
    EXPECT_EQ(ConfirmPopup("Quit", "Quit the program?"), 0);
    EXPECT_EQ(UnansweredPopups(), 1);
    ASSERT_EQ(ShownPopups().size(), 4u);
    EXPECT_EQ(ShownPopups()[1].message, "Really?");
    EXPECT_EQ(ShownPopups()[3].kind, POPUP_CONFIRM);
    EXPECT_EQ(ShownPopups()[3].title, "Quit");

    // Installing the scripted operator again starts from an empty queue and record.
    QueueConfirm(true);
    UseScriptedOperator();
    // The confirm queued just before the reinstall is dropped as well.
    EXPECT_EQ(PendingPopupAnswers(), 0);
    EXPECT_EQ(UnansweredPopups(), 0);
    EXPECT_TRUE(ShownPopups().empty());
}

// A pop-up takes the first queued answer of its own kind and skips the others, which stay queued
// in their order.
TEST_F(ScriptedOperatorTest, AnswersOfAnotherKindStayQueuedForTheirPopup) {
    QueuePrompt("SENSOR-7");
    QueueFileSelection("/data/p.ini", VAL_EXISTING_FILE_SELECTED);
    QueueConfirm(false);
    QueuePrinter("Office");

    EXPECT_EQ(ConfirmPopup("Q", "?"), 0); // takes the confirm behind the others
    // Three answers are left: the prompt, the file selection and the printer.
    EXPECT_EQ(PendingPopupAnswers(), 3);
    std::string printer;
    EXPECT_EQ(PrinterSelectPopup("Print", printer), 1);
    EXPECT_EQ(printer, "Office");
    std::string response;
    // The prompt returns 0 when answered; "SENSOR-7" has 8 characters, which is under the limit of
    // 20, so nothing is cut.
    EXPECT_EQ(PromptPopup("ID", "Sensor ID:", response, 20), 0);
    EXPECT_EQ(response, "SENSOR-7");
    std::string path;
    // Even an empty request gets the queued file answer, and its result code is returned as
    // queued.
    EXPECT_EQ(FileSelectPopup(FileSelectRequest{}, path), VAL_EXISTING_FILE_SELECTED);
    EXPECT_EQ(path, "/data/p.ini");
    EXPECT_EQ(PendingPopupAnswers(), 0);
    EXPECT_EQ(UnansweredPopups(), 0);
}

// The response is the queued answer cut to maxLength characters: "ABCDEFGHIJ" with 4 gives "ABCD",
// and any answer with 0 gives "".
TEST_F(ScriptedOperatorTest, PromptIsCutToMaxLengthAndCancelClearsTheResponse) {
    struct Case {
        std::string answer;
        int maxLength;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"ABCDEFGHIJ", 4, "ABCD"},
        {"ABCD", 4, "ABCD"},
        {"AB", 4, "AB"},
        {"", 10, ""},
        {"XYZ", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer + " / " + std::to_string(c.maxLength));
        // Clearing the record in each case keeps index 0 pointing at this case's prompt.
        ClearShownPopups();
        QueuePrompt(c.answer);
        // The preset "previous" shows that the response is replaced, not appended to or left as it
        // was.
        std::string response = "previous";
        EXPECT_EQ(PromptPopup("Comment", "Enter a comment:", response, c.maxLength), 0);
        EXPECT_EQ(response, c.expected);
        ASSERT_EQ(ShownPopups().size(), 1u);
        EXPECT_EQ(ShownPopups()[0].kind, POPUP_PROMPT);
        EXPECT_EQ(ShownPopups()[0].message, "Enter a comment:");
        // For a prompt, the record keeps the maximum length as decimal text in defaultName.
        EXPECT_EQ(ShownPopups()[0].defaultName, std::to_string(c.maxLength));
    }

    // A queued cancel returns -1 and empties the response, but it is not counted as unanswered:
    // the single count below comes from the second call.
    QueuePromptCancel();
    std::string response = "previous";
    EXPECT_EQ(PromptPopup("Comment", "Enter a comment:", response, 10), -1);
    EXPECT_EQ(response, "");
    // Nothing queued: cancelled as well, and counted as unanswered.
    response = "previous";
    EXPECT_EQ(PromptPopup("Comment", "Again:", response, 10), -1);
    EXPECT_EQ(response, "");
    EXPECT_EQ(UnansweredPopups(), 1);
}

// The path and result are returned as queued, except that VAL_NO_FILE_SELECTED or an empty path
// gives VAL_NO_FILE_SELECTED with an empty path.
TEST_F(ScriptedOperatorTest, FileSelectionGivesTheQueuedResultAndPath) {
    struct Case {
        std::string path;
        int result;
        int expectedResult;
        std::string expectedPath;
    };
    const std::vector<Case> cases = {
        {"/data/old.ini", VAL_EXISTING_FILE_SELECTED, VAL_EXISTING_FILE_SELECTED, "/data/old.ini"},
        {"/data/new.ini", VAL_NEW_FILE_SELECTED, VAL_NEW_FILE_SELECTED, "/data/new.ini"},
        {"/data/x.ini", VAL_NO_FILE_SELECTED, VAL_NO_FILE_SELECTED, ""},
        {"", VAL_EXISTING_FILE_SELECTED, VAL_NO_FILE_SELECTED, ""}, // no name is no file
    };
    // One request serves every case; the record carries its title, its filter as the message, and
    // its default name.
    FileSelectRequest request;
    request.defaultDirectory = "/data";
    request.defaultName = "Parameter.ini";
    request.filter = "*.ini";
    request.title = "Save parameters";
    request.button = VAL_SAVE_BUTTON;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " / " + std::to_string(c.result));
        ClearShownPopups();
        QueueFileSelection(c.path, c.result);
        // "stale" shows that the path is cleared even when no file is selected.
        std::string path = "stale";
        EXPECT_EQ(FileSelectPopup(request, path), c.expectedResult);
        EXPECT_EQ(path, c.expectedPath);
        ASSERT_EQ(ShownPopups().size(), 1u);
        EXPECT_EQ(ShownPopups()[0].kind, POPUP_FILE_SELECT);
        EXPECT_EQ(ShownPopups()[0].title, "Save parameters");
        EXPECT_EQ(ShownPopups()[0].message, "*.ini");
        EXPECT_EQ(ShownPopups()[0].defaultName, "Parameter.ini");
    }
    EXPECT_EQ(UnansweredPopups(), 0);

    // With the queue empty, the call gives no file and an empty path, and counts as unanswered.
    std::string path = "stale";
    EXPECT_EQ(FileSelectPopup(request, path), VAL_NO_FILE_SELECTED);
    EXPECT_EQ(path, "");
    EXPECT_EQ(UnansweredPopups(), 1);
}

// A non-empty queued name gives 1, and a queued empty name gives 0 without counting as unanswered.
TEST_F(ScriptedOperatorTest, PrinterChoiceGivesTheNameOrCancels) {
    QueuePrinter("Laser 4");
    QueuePrinter("");
    std::string name;
    EXPECT_EQ(PrinterSelectPopup("Print", name), 1);
    EXPECT_EQ(name, "Laser 4");
    name = "stale";
    EXPECT_EQ(PrinterSelectPopup("Print", name), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(UnansweredPopups(), 0);
    name = "stale";
    // With the queue empty, the result is also 0 and an empty name, but this time it counts as
    // unanswered.
    EXPECT_EQ(PrinterSelectPopup("Print", name), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(UnansweredPopups(), 1);
    // All three calls are recorded, answered or not.
    ASSERT_EQ(ShownPopups().size(), 3u);
    EXPECT_EQ(ShownPopups()[0].kind, POPUP_PRINTER);
    EXPECT_EQ(ShownPopups()[0].title, "Print");
}

// What the observer saw, and what it did from inside the pop-up.
struct ObserverLog {
    std::vector<ShownPopup> seen;
    // PendingPopupAnswers at the moment each pop-up reached the observer.
    std::vector<int> pendingWhenSeen;
    // Size of the pop-up record at that same moment.
    std::vector<size_t> recordedWhenSeen;
};

// Observer callback; data is the ObserverLog pointer that was passed to SetPopupObserver.
void AnswerFromInside(const ShownPopup& popup, void* data) {
    auto* log = static_cast<ObserverLog*>(data);
    log->seen.push_back(popup);
    log->pendingWhenSeen.push_back(PendingPopupAnswers());
    log->recordedWhenSeen.push_back(ShownPopups().size());
    // Acts while the pop-up waits: an answer queued now is the one it gets.
    if (popup.kind == POPUP_CONFIRM) {
        // Nothing else queues a confirm, so the first confirm in the test returns 1 only because
        // of this line.
        QueueConfirm(true);
    }
}

// The observer is called once for each pop-up, after the pop-up is recorded and before its queued
// answer is taken.
TEST_F(ScriptedOperatorTest, ObserverSeesEachPopupBeforeItIsAnswered) {
    ObserverLog log;
    SetPopupObserver(&AnswerFromInside, &log);
    QueuePrompt("typed");

    EXPECT_EQ(ConfirmPopup("Teach", "Overwrite colour 3?"), 1);
    std::string response;
    EXPECT_EQ(PromptPopup("ID", "Sensor ID:", response, 16), 0);
    EXPECT_EQ(response, "typed");
    EXPECT_EQ(MessagePopup("Info!", "Done"), 0);

    ASSERT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(log.seen[0].kind, POPUP_CONFIRM);
    EXPECT_EQ(log.seen[0].message, "Overwrite colour 3?");
    EXPECT_EQ(log.seen[1].kind, POPUP_PROMPT);
    EXPECT_EQ(log.seen[2].kind, POPUP_MESSAGE);
    // The prompt's answer was still queued when the observer saw the prompt, and each
    // pop-up was already recorded.
    EXPECT_EQ(log.pendingWhenSeen[1], 1);
    EXPECT_EQ(log.recordedWhenSeen, (std::vector<size_t>{1, 2, 3}));
    EXPECT_EQ(UnansweredPopups(), 0);

    // Once the observer is removed it is not called, so the log stays at 3 and the confirm gets
    // the queued false.
    SetPopupObserver(nullptr, nullptr);
    QueueConfirm(false);
    EXPECT_EQ(ConfirmPopup("Teach", "Again?"), 0);
    EXPECT_EQ(log.seen.size(), 3u);
}

} // namespace
