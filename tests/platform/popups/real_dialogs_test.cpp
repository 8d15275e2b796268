// The real operator's dialogs, shown offscreen and answered from a timer as an
// operator would answer them (see modal_answerer.h), through the layer's test probes.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modal_answerer.h"
#include "platform/panels.h"
#include "platform/report.h"
#include "platform/testing/scripted_operator.h"
#include "platform/testing/test_probes.h"
#include "popup_test_files.h"

namespace {

using popup_test::ModalAnswerer;

// Each test switches the layer to the real operator and, in TearDown, back to the scripted one, so
// tests elsewhere get scripted answers again. SetUp asserts that the scripted operator is really
// off, because otherwise no real dialog would appear for ModalAnswerer to answer.
class RealDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRealOperator();
        ASSERT_FALSE(ScriptedOperatorActive());
    }
    void TearDown() override { UseScriptedOperator(); }
};

// The canonical form of a path, or "" when it does not exist.
std::string Canonical(const std::string& path) {
    // The error_code overload of canonical does not throw: a path that does not exist sets the
    // error, and the function gives "". Comparing canonical forms lets two spellings of the same
    // folder match, for example one that goes through a symbolic link.
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::string() : canonical.string();
}

// The panel file lies under the data folder named by the macro, in the subfolder for these pop-up
// tests.
std::string PanelFile() {
    return std::string(TALVEX_TEST_DATA_DIR) + "/platform/popups/popup_panels.ui";
}

// --- message and confirm -------------------------------------------------------

TEST_F(RealDialogTest, MessageShowsExactTitleAndPlainTextWithOneOkButton) {
    // The text mixes line breaks, trailing spaces, <b> markup and an ampersand, so it only comes
    // back unchanged if the box shows it as plain text. The format starts as "auto", so a box that
    // was never recorded fails the "plain" check.
    const std::string text = "TIMEOUT! \nCOMMUNICATION ERROR! \n<b>CHECK</b> & retry";
    std::string title, shown;
    std::string format = "auto";
    size_t buttons = 0;
    ModalAnswerer answerer([&](const ModalDialogInfo& box) {
        // Returning false leaves the box for the next 10 ms round, until it is a message box that
        // already has its Ok button.
        if (box.kind != "message" || !box.HasStandardButton("Ok")) {
            return false;
        }
        title = box.title;
        shown = box.text;
        format = box.textFormat;
        buttons = box.buttons.size();
        EXPECT_EQ(PressModalDialogButton("Ok"), 0);
        return true;
    });
    // MessagePopup returns only once the box is closed. The answerer acts meanwhile from its
    // timer, inside the box's modal loop.
    EXPECT_EQ(MessagePopup("ERROR", text), 0);
    // This is an ASSERT because the values recorded below mean nothing if the action never ran.
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(title, "ERROR");
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, "plain");
    EXPECT_EQ(buttons, 1u);
}

// The window frame cuts a title the box is too narrow for ("A... !" for "ATTENTION!").
TEST_F(RealDialogTest, MessageAndConfirmBoxesAreWideEnoughForTheirTitle) {
    // confirm selects ConfirmPopup, answered with No, instead of MessagePopup, answered with Ok.
    // Both kinds of box must fit their title.
    struct Case {
        const char* title;
        bool confirm;
    };
    // The cases cover a short capital title, mixed case, the confirm box and a title far wider
    // than its one-word text.
    const Case cases[] = {{"ATTENTION!", false},
                          {"Info!", false},
                          {"Attention!", true},
                          {"CONNECTION LOST - CHECK THE CABLE!", false}};
    for (const Case& c : cases) {
        int room = 0;
        int needed = 0;
        // Only a visible box is measured. Until then the action returns false and is offered the
        // box again on the next round.
        ModalAnswerer answerer([&](const ModalDialogInfo& box) {
            if (box.kind != "message" || !box.visible) {
                return false;
            }
            room = box.titleRoom;
            needed = box.titleWidth;
            EXPECT_EQ(PressModalDialogButton(c.confirm ? "No" : "Ok"), 0);
            return true;
        });
        if (c.confirm) {
            EXPECT_EQ(ConfirmPopup(c.title, "OK?"), 0);
        } else {
            EXPECT_EQ(MessagePopup(c.title, "OK"), 0);
        }
        ASSERT_TRUE(answerer.answered()) << c.title;
        // A box measured as 0 by 0 would pass the GE check trivially, so a real title width is
        // required first.
        EXPECT_GT(needed, 0) << c.title;
        EXPECT_GE(room, needed) << c.title;
    }
}

// 64 lines under "Attention!" on a screen less than 800 pixels high: the text scrolls and
// the OK button stays on the screen.
TEST_F(RealDialogTest, AMessageTallerThanTheScreenKeepsItsOkButtonOnTheScreen) {
    // Each of the 64 rows is a long sentence, so the text is far taller than a screen under 800
    // pixels.
    std::string text;
    for (int i = 1; i <= 64; ++i) {
        text += "Row " + std::to_string(i) + ": no section for this row in the file\n";
    }
    ProbeRect screen;
    ProbeRect dialog;
    ProbeRect ok;
    std::string shown;
    ModalAnswerer answerer([&](const ModalDialogInfo& box) {
        // FindButton is checked for null here because its result is dereferenced just below.
        if (box.kind != "message" || !box.visible || box.FindButton("Ok") == nullptr) {
            return false;
        }
        screen = box.screen;
        dialog = box.rect;
        ok = box.FindButton("Ok")->rect;
        shown = box.text;
        EXPECT_EQ(PressModalDialogButton("Ok"), 0);
        return true;
    });
    EXPECT_EQ(MessagePopup("Attention!", text), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(shown, text);
    // A zero-height screen means nothing was measured, which would make the containment checks
    // meaningless.
    ASSERT_GT(screen.height, 0);
    EXPECT_LE(screen.height, 800);
    // The whole rectangle of the OK button must lie inside the screen, not just touch it. The
    // message prints the rectangles so a failure shows the numbers.
    EXPECT_TRUE(screen.Contains(ok))
        << "OK at " << ok.left << "," << ok.top << " " << ok.width << "x" << ok.height
        << ", screen " << screen.width << "x" << screen.height;
    EXPECT_LE(dialog.height, screen.height);
}

// Only the Yes button makes ConfirmPopup give 1. No, the Escape key and the window's close box all
// give 0.
TEST_F(RealDialogTest, ConfirmAnswersYesOnlyForTheYesButton) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        int (*answer)();
        int expected;
    };
    const std::vector<Case> cases = {
        {"yes button", [] { return PressModalDialogButton("Yes"); }, 1},
        {"no button", [] { return PressModalDialogButton("No"); }, 0},
        {"escape key", [] { return PressKeyInModalDialog("Escape"); }, 0},
        {"close box", [] { return CloseModalDialog(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string title, shown;
        bool hasYesAndNo = false;
        ModalAnswerer answerer([&](const ModalDialogInfo& box) {
            if (box.kind != "message") {
                return false;
            }
            title = box.title;
            shown = box.text;
            // Exactly two buttons are required, Yes and No. Any other layout is left unanswered
            // and retried, and hasYesAndNo keeps the last result for the check after the call.
            hasYesAndNo = box.buttons.size() == 2 && box.HasStandardButton("Yes") &&
                          box.HasStandardButton("No");
            if (!hasYesAndNo) {
                return false;
            }
            // Each answer function returns 0 when the press, key or close went through.
            EXPECT_EQ(c.answer(), 0);
            return true;
        });
        EXPECT_EQ(ConfirmPopup("Teach", "Overwrite colour 3?\nThe old values are lost."),
                  c.expected);
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(title, "Teach");
        EXPECT_EQ(shown, "Overwrite colour 3?\nThe old values are lost.");
        EXPECT_TRUE(hasYesAndNo);
    }
}

TEST_F(RealDialogTest, DialogIsModalOverTheActiveWindowWithTheArrowCursor) {
    // A stand-in for the program's main panel: the dialog must sit over it.
    const int window = LoadPanel(0, PanelFile(), "MAINP");
    ASSERT_GT(window, 0);
    // The panel is discarded on every exit, including the early return of a failing ASSERT below.
    struct Discard {
        int panel;
        ~Discard() { DiscardPanel(panel); }
    } discard{window};
    ASSERT_EQ(DisplayPanel(window), 0);
    ASSERT_EQ(ActivatePanelWindow(window), 0);
    // The panel must be the active window, since the box is expected to take it as its owner.
    ASSERT_EQ(ActiveWindowPanel(), window);
    // The busy cursor is switched on before the box opens. The recorded cursor starts as "wait",
    // so an action that never ran cannot pass the arrow check.
    SetWaitCursor(1);

    int parent = 0;
    bool modal = false;
    std::string cursor = "wait";
    ModalAnswerer answerer([&](const ModalDialogInfo& box) {
        if (box.kind != "message") {
            return false;
        }
        parent = box.ownerPanel;
        modal = box.modal;
        // The cursor is read while the box is still open, before Ok is pressed.
        cursor = OverrideCursorShape();
        EXPECT_EQ(PressModalDialogButton("Ok"), 0);
        return true;
    });
    EXPECT_EQ(MessagePopup("Info!", "Print successful!"), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(parent, window);
    EXPECT_TRUE(modal);
    // The busy cursor gives way to the arrow while the operator is asked, and is back
    // afterwards.
    EXPECT_EQ(cursor, "arrow");
    // The ASSERT stops the test if no cursor override is left at all. The next check then requires
    // it to be the wait cursor again.
    ASSERT_NE(OverrideCursorShape(), "");
    EXPECT_EQ(OverrideCursorShape(), "wait");
    // Turning the busy cursor off must leave no override, which shows as "".
    SetWaitCursor(0);
    EXPECT_EQ(OverrideCursorShape(), "");
}

// --- prompt ------------------------------------------------------------------------

struct PromptSeen {
    std::string title;
    std::string message;
    // maxLength starts at -2 so a prompt that was never recorded cannot match the expected length.
    int maxLength = -2;
    std::string textAfterTyping;
};

// Types into the prompt's line edit as an operator would, then presses OK or Cancel.
ModalAnswerer::Action AnswerPrompt(PromptSeen& seen, const std::string& typed, bool ok) {
    // seen is captured by reference and must outlive the answerer. typed and ok are copied. The
    // action waits for a prompt with a text field and a button box.
    return [&seen, typed, ok](const ModalDialogInfo& modal) {
        if (!modal.hasTextField || !modal.hasButtonBox) {
            return false;
        }
        seen.title = modal.title;
        // The text of the last label that shows one.
        seen.message = modal.text;
        seen.maxLength = modal.textFieldMaxLength;
        EXPECT_EQ(TypeIntoModalDialog(typed), 0);
        // modal is the description taken before typing, so the dialog is described again to read
        // what the field holds now.
        seen.textAfterTyping = DescribeActiveModalDialog().textFieldText;
        EXPECT_EQ(PressModalDialogButton(ok ? "Ok" : "Cancel"), 0);
        return true;
    };
}

// Sixteen characters are typed into a field limited to 8. The field keeps "SENSOR-1", and that is
// what replaces "previous".
TEST_F(RealDialogTest, PromptLimitsTheTextAndReturnsItOnOk) {
    PromptSeen seen;
    ModalAnswerer answerer(AnswerPrompt(seen, "SENSOR-123456789", true));
    std::string response = "previous";
    EXPECT_EQ(PromptPopup("Sensor ID", "Enter the sensor ID:\n(8 characters)", response, 8), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.title, "Sensor ID");
    EXPECT_EQ(seen.message, "Enter the sensor ID:\n(8 characters)");
    EXPECT_EQ(seen.maxLength, 8);
    EXPECT_EQ(seen.textAfterTyping, "SENSOR-1");
    EXPECT_EQ(response, "SENSOR-1");
}

TEST_F(RealDialogTest, PromptAnswerNeverExceedsMaxLengthBytes) {
    // Four characters fit the box, but "Grün" takes five bytes: the answer is cut at
    // a character boundary so it still fits what the program asked for.
    PromptSeen seen;
    ModalAnswerer answerer(AnswerPrompt(seen, "Grün-Wert", true));
    std::string response;
    EXPECT_EQ(PromptPopup("Name", "Name:", response, 4), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.textAfterTyping, "Grün");
    // The field limits characters: "Grün" is four. The answer limits bytes: ü takes two in UTF-8,
    // so "Grün" is five bytes, and cutting at four bytes gives "Grü" exactly.
    EXPECT_EQ(response, "Grü");
}

// Cancel gives -1 and clears the response, even though text was typed and the response held a
// value.
TEST_F(RealDialogTest, PromptCancelReturnsMinusOneAndAnEmptyResponse) {
    PromptSeen seen;
    ModalAnswerer answerer(AnswerPrompt(seen, "typed", false));
    std::string response = "previous";
    EXPECT_EQ(PromptPopup("Comment", "Comment:", response, 100), -1);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.textAfterTyping, "typed");
    EXPECT_EQ(response, "");
}

// --- file selection ----------------------------------------------------------------

struct FileDialogSeen {
    std::string title;
    std::string directory;
    std::vector<std::string> filters;
    std::string nameField;
    bool newFolderEnabled = false;
    bool cancelVisible = false;
    // The modes start as "?" so an unrecorded dialog cannot match "open", "save", "existing file"
    // or "any file".
    std::string acceptMode = "?";
    std::string fileMode = "?";
};

// The name field is copied only when the dialog has one.
void Record(const ModalDialogInfo& dialog, FileDialogSeen& seen) {
    seen.title = dialog.title;
    seen.directory = dialog.fileFolder;
    seen.filters = dialog.fileFilters;
    if (dialog.hasFileNameField) {
        seen.nameField = dialog.fileNameField;
    }
    seen.newFolderEnabled = dialog.newFolderEnabled;
    // The Cancel button is found by its standard role, and the last match wins. No Cancel button
    // and a hidden one both count as not visible.
    const DialogButton* cancel = nullptr;
    for (const DialogButton& button : dialog.buttons) {
        if (button.standard == "Cancel") {
            cancel = &button;
        }
    }
    seen.cancelVisible = cancel != nullptr && cancel->visible;
    seen.acceptMode = dialog.fileAcceptMode;
    seen.fileMode = dialog.fileMode;
}

// Optionally types a name into the dialog's name field, then presses Open/Save.
ModalAnswerer::Action AnswerFileDialog(FileDialogSeen& seen, const std::string& typed) {
    // The dialog is recorded before anything is typed, so seen.nameField holds the default name.
    // An empty typed keeps the default name.
    return [&seen, typed](const ModalDialogInfo& dialog) {
        if (dialog.kind != "file" || !dialog.hasFileNameField || !dialog.hasButtonBox) {
            return false;
        }
        Record(dialog, seen);
        if (!typed.empty()) {
            EXPECT_EQ(SetModalFileDialogName(typed), 0);
        }
        // An open dialog accepts with Open. Every other accept mode accepts with Save.
        const char* accept = dialog.fileAcceptMode == "open" ? "Open" : "Save";
        if (!dialog.HasStandardButton(accept)) {
            return false;
        }
        // A dimmed button is not pressed (PROBE_DIMMED): try again on the next round.
        return PressModalDialogButton(accept) == 0;
    };
}

// Each test gets a fresh temporary folder holding one file that matches the *.ini filter and one
// that does not. Its canonical path is worked out once for the comparisons.
class RealFileDialogTest : public RealDialogTest {
protected:
    void SetUp() override {
        RealDialogTest::SetUp();
        ASSERT_TRUE(folder.ok());
        popup_test::WriteText(folder.file("params.ini"), "[Sensor]\n");
        popup_test::WriteText(folder.file("notes.txt"), "x\n");
        canonical = Canonical(folder.path());
        ASSERT_FALSE(canonical.empty());
    }
    popup_test::TempFolder folder;
    std::string canonical;
};

TEST_F(RealFileDialogTest, LoadChoosesAnExistingFile) {
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.defaultName = "params.ini";
    request.filter = "*.ini";
    request.title = "Load parameter file";
    request.button = VAL_LOAD_BUTTON;
    request.allowNewFolders = false;
    FileDialogSeen seen;
    // An empty name means the action accepts the default params.ini.
    ModalAnswerer answerer(AnswerFileDialog(seen, std::string()));
    std::string path;
    EXPECT_EQ(FileSelectPopup(request, path), VAL_EXISTING_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.title, "Load parameter file");
    EXPECT_EQ(seen.directory, canonical);
    // The request's filter comes first, and an "All files (*)" entry follows it.
    EXPECT_EQ(seen.filters, (std::vector<std::string>{"*.ini", "All files (*)"}));
    EXPECT_EQ(seen.nameField, "params.ini");
    EXPECT_EQ(seen.acceptMode, "open");
    EXPECT_EQ(seen.fileMode, "existing file");
    EXPECT_FALSE(seen.newFolderEnabled);
    EXPECT_TRUE(seen.cancelVisible);
    EXPECT_EQ(Canonical(path), canonical + "/params.ini");
}

TEST_F(RealFileDialogTest, SaveWithATypedNewNameGivesANewFile) {
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.defaultName = "Parameter.ini";
    request.filter = "*.ini";
    request.title = "Save parameter file";
    request.button = VAL_SAVE_BUTTON;
    FileDialogSeen seen;
    ModalAnswerer answerer(AnswerFileDialog(seen, "fresh_params.ini"));
    std::string path;
    EXPECT_EQ(FileSelectPopup(request, path), VAL_NEW_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.title, "Save parameter file");
    // This is still the default name, because Record runs before SetModalFileDialogName types the
    // new one.
    EXPECT_EQ(seen.nameField, "Parameter.ini");
    EXPECT_EQ(seen.acceptMode, "save");
    EXPECT_EQ(seen.fileMode, "any file");
    EXPECT_TRUE(seen.newFolderEnabled);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename(), "fresh_params.ini");
    EXPECT_EQ(Canonical(std::filesystem::path(path).parent_path().string()), canonical);
    // FileSelectPopup only picks a path: the new file must not exist afterwards.
    EXPECT_FALSE(std::filesystem::exists(path)); // choosing a name writes nothing
}

TEST_F(RealFileDialogTest, SaveOverAnExistingFileAsksNothingAndGivesExisting) {
    // The program asks about overwriting itself: the dialog must not (an overwrite
    // question would show up as an unexpected dialog and fail the test).
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.defaultName = "params.ini";
    request.filter = "*.ini";
    request.title = "Save parameter file";
    request.button = VAL_SAVE_BUTTON;
    FileDialogSeen seen;
    // A deadline of 10 seconds instead of the default 20. An overwrite question after Save would
    // appear as a second dialog, which Poll reports as unexpected.
    ModalAnswerer answerer(AnswerFileDialog(seen, std::string()), std::chrono::seconds(10));
    std::string path;
    EXPECT_EQ(FileSelectPopup(request, path), VAL_EXISTING_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(Canonical(path), canonical + "/params.ini");
    // The existing file keeps its content, so nothing was written over it.
    EXPECT_EQ(popup_test::ReadAll(path), "[Sensor]\n");
}

TEST_F(RealFileDialogTest, CancelGivesNoFileAndAnEmptyPath) {
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.filter = "*.ini";
    request.title = "Load";
    request.button = VAL_LOAD_BUTTON;
    ModalAnswerer answerer([](const ModalDialogInfo& modal) {
        if (modal.kind != "file" || !modal.HasStandardButton("Cancel")) {
            return false;
        }
        EXPECT_EQ(PressModalDialogButton("Cancel"), 0);
        return true;
    });
    // No default name is set, and the stale path must be cleared on Cancel.
    std::string path = "stale";
    EXPECT_EQ(FileSelectPopup(request, path), VAL_NO_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(path, "");
}

TEST_F(RealFileDialogTest, WithoutCancelEscapeDoesNotCloseTheDialog) {
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.defaultName = "params.ini";
    request.filter = "*.ini";
    request.title = "Load";
    request.button = VAL_LOAD_BUTTON;
    request.allowCancel = false;
    FileDialogSeen seen;
    bool escaped = false;
    bool stillOpenAfterEscape = false;
    // The ordinary accepting action is reused for the second offer of the dialog.
    const ModalAnswerer::Action accept = AnswerFileDialog(seen, std::string());
    ModalAnswerer answerer([&](const ModalDialogInfo& modal) {
        if (modal.kind != "file") {
            return false;
        }
        // Escape is pressed only on the first offer. Returning false keeps the answerer polling
        // the same dialog.
        if (!escaped) {
            EXPECT_EQ(PressKeyInModalDialog("Escape"), 0);
            escaped = true;
            return false;
        }
        // If Escape had closed the dialog, this later offer would not come, and FileSelectPopup
        // would not give an existing file.
        stillOpenAfterEscape = modal.visible;
        return accept(modal);
    });
    std::string path;
    EXPECT_EQ(FileSelectPopup(request, path), VAL_EXISTING_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_TRUE(stillOpenAfterEscape);
    // Without allowCancel, the dialog shows no visible Cancel button.
    EXPECT_FALSE(seen.cancelVisible);
    EXPECT_EQ(Canonical(path), canonical + "/params.ini");
}

// --- printer choice ----------------------------------------------------------------

// Chooses "print to file" in the print dialog, types the file name and presses the
// print button.
ModalAnswerer::Action AnswerPrintToFile(const std::string& fileName, std::string& title) {
    // fileName is copied and title is captured by reference. The action waits until the printer
    // choice, the file field and the Ok button are all there.
    return [fileName, &title](const ModalDialogInfo& dialog) {
        if (dialog.kind != "printer" || !dialog.hasPrinterChoice || !dialog.hasPrintFileField ||
            !dialog.HasStandardButton("Ok")) {
            return false;
        }
        title = dialog.title;
        // "Print to File (PDF)" is last.
        EXPECT_EQ(ChooseModalDialogPrinter(static_cast<int>(dialog.printerChoices.size()) - 1), 0);
        EXPECT_EQ(SetModalPrintFileName(fileName), 0);
        EXPECT_EQ(PressModalDialogButton("Ok"), 0);
        return true;
    };
}

TEST_F(RealDialogTest, PrinterDialogGivesThePdfFileChosenForPrintToFile) {
    popup_test::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    struct Case {
        std::string typed;
        std::string expected;
    };
    // A name without ".pdf" gets it: the report prints to a file only for such names.
    const std::vector<Case> cases = {
        {folder.file("scope.pdf"), folder.file("scope.pdf")},
        {folder.file("scope2"), folder.file("scope2.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string title;
        ModalAnswerer answerer(AnswerPrintToFile(c.typed, title));
        std::string name = "stale";
        // 1 means a printer or file was chosen. The stale name is replaced by the chosen one.
        EXPECT_EQ(PrinterSelectPopup("Print scope report", name), 1);
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(title, "Print scope report");
        EXPECT_EQ(name, c.expected);
    }

    // The chosen name is what the report prints to.
    std::string title;
    // "r" has no suffix, so the chosen name becomes r.pdf, and ReportPrint writes a PDF to that
    // file.
    ModalAnswerer answerer(AnswerPrintToFile(folder.file("r"), title));
    std::string name;
    ASSERT_EQ(PrinterSelectPopup("Print", name), 1);
    const int report = ReportNew();
    ASSERT_GT(report, 0);
    EXPECT_EQ(ReportAppendLine(report, "Vedir Screen Shot"), 0);
    EXPECT_EQ(ReportPrint(report, name), 0);
    EXPECT_EQ(ReportDiscard(report), 0);
    // Only the first four bytes are checked: the PDF header.
    EXPECT_EQ(popup_test::ReadAll(folder.file("r.pdf")).substr(0, 4), "%PDF");
}

TEST_F(RealDialogTest, PrinterDialogCancelGivesZeroAndNoName) {
    // Cancel must give 0 and clear the stale name.
    ModalAnswerer answerer([](const ModalDialogInfo& modal) {
        if (modal.kind != "printer" || !modal.HasStandardButton("Cancel")) {
            return false;
        }
        EXPECT_EQ(PressModalDialogButton("Cancel"), 0);
        return true;
    });
    std::string name = "stale";
    EXPECT_EQ(PrinterSelectPopup("Print", name), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(name, "");
}

} // namespace
