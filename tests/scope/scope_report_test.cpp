// The printed scope report, into a PDF file read back with poppler's tools: its lines, the
// page fields, the panel's picture, the messages, and no temporary picture left behind.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/testing/scripted_operator.h"
#include "scope_test_support.h"
#include "support/temp_folder.h"

namespace {

std::string CommandOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return out;
    }
    char buffer[512];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        out.append(buffer, n);
    }
    return out;
}

int FilesIn(const std::string& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++n;
    }
    return n;
}

// Temporary files of the program go to their own folder for the test.
class ScopeReportTest : public ScopeTest {
protected:
    void SetUp() override {
        ScopeTest::SetUp();
        ASSERT_TRUE(temp_.ok());
        ASSERT_TRUE(out_.ok());
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old != nullptr ? old : "";
        hadTmp_ = old != nullptr;
        setenv("TMPDIR", temp_.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp_) {
            setenv("TMPDIR", oldTmp_.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        ScopeTest::TearDown();
    }

    static void PressPrint() {
        ASSERT_EQ(OperatorClickCtrl(ScopePage(), VEDIR_BUTTON_PRINT, CLICK_LEFT), 0);
    }
    static const ShownPopup* LastMessage() {
        const auto& shown = ShownPopups();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (it->kind == POPUP_MESSAGE) {
                return &*it;
            }
        }
        return nullptr;
    }

    // The last message shown is this text under "Info!".
    static void ExpectLastInfo(const char* text) {
        const ShownPopup* message = LastMessage();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->title, "Info!");
        EXPECT_EQ(message->message, text);
    }

    TempFolder temp_;
    TempFolder out_;
    std::string oldTmp_;
    bool hadTmp_ = false;
};

TEST_F(ScopeReportTest, PdfHoldsTheLinesAndThePanelPicture) {
    Connection().sensorId = "LINE 4 LEFT";
    ASSERT_EQ(OperatorType(ScopePage(), VEDIR_TEXTBOX_COMMENT, "edge at sample 20"), 0);
    for (int i = 0; i < kScopeSamples; ++i) {
        Scope().traces[2][i] = static_cast<uint16_t>(i < 20 ? 600 : 2200);
    }
    PlotScopeTraces(0);
    const std::string pdf = out_.file("scope.pdf");
    QueuePrinter(pdf);
    PressPrint();

    ExpectLastInfo("Print successful!");
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    for (const char* line : {"Vedir Screen Shot", "TALVEX-Vedir V1.1", "PANEL ID: LINE 4 LEFT",
                             "COMMENT:", "edge at sample 20", "Panel", "Page 1 of 1"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_NE(text.find(DateStr()), std::string::npos) << text;
    EXPECT_LT(text.find("Vedir Screen Shot"), text.find("TALVEX-Vedir V1.1"));
    EXPECT_LT(text.find("PANEL ID"), text.find("COMMENT:"));
    // One picture: the panel, about as wide as it is on the screen.
    const std::string images = CommandOutput("pdfimages -list '" + pdf + "'");
    int pictures = 0;
    for (size_t at = images.find("image"); at != std::string::npos;
         at = images.find("image", at + 1)) {
        ++pictures;
    }
    EXPECT_EQ(pictures, 1) << images;
    EXPECT_EQ(FilesIn(temp_.path()), 0);
}

TEST_F(ScopeReportTest, EmptyIdAndCommentLeaveTheirLinesOut) {
    Connection().sensorId.clear();
    const std::string pdf = out_.file("plain.pdf");
    QueuePrinter(pdf);
    PressPrint();
    const std::string text = CommandOutput("pdftotext '" + pdf + "' -");
    EXPECT_NE(text.find("TALVEX-Vedir V1.1"), std::string::npos) << text;
    EXPECT_EQ(text.find("PANEL ID"), std::string::npos) << text;
    EXPECT_EQ(text.find("COMMENT:"), std::string::npos) << text;
    EXPECT_EQ(FilesIn(temp_.path()), 0);
}

TEST_F(ScopeReportTest, CancelledOrFailedPrintLeavesNoPictureBehind) {
    struct Case {
        std::string printer;
        const char* message; // nullptr: none
    };
    for (const Case& c :
         {Case{"", nullptr}, Case{out_.file("no-such-folder/scope.pdf"), "Print error "},
          Case{"No Such Printer 42", "Print error "}}) {
        SCOPED_TRACE(c.printer);
        ClearShownPopups();
        QueuePrinter(c.printer);
        PressPrint();
        const ShownPopup* message = LastMessage();
        if (c.message == nullptr) {
            EXPECT_EQ(message, nullptr);
        } else {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->title, "Info!");
            EXPECT_EQ(message->message, c.message);
        }
        EXPECT_EQ(FilesIn(temp_.path()), 0);
    }
}

// Without its picture of the panel (the temporary folder is missing, or a file stands where
// it should be) the report is not printed, and the operator is told of a failed print
// instead of a successful one.
TEST_F(ScopeReportTest, APanelPictureThatCannotBeMadeIsAPrintError) {
    const std::string notAFolder = out_.file("plain-file");
    std::ofstream(notAFolder) << "x";
    for (const std::string& folder : {temp_.path() + "/no-such-folder", notAFolder}) {
        SCOPED_TRACE(folder);
        ClearShownPopups();
        setenv("TMPDIR", folder.c_str(), 1);
        const std::string pdf = out_.file("scope.pdf");
        QueuePrinter(pdf);
        PressPrint();
        ExpectLastInfo("Print error ");
        EXPECT_FALSE(std::filesystem::exists(pdf));
        for (const ShownPopup& shown : ShownPopups()) {
            EXPECT_NE(shown.kind, POPUP_PRINTER) << "no printer to choose for a report not printed";
        }
        UseScriptedOperator(); // the printer answer was not asked for
        EXPECT_EQ(FilesIn(temp_.path()), 0);
    }
}

} // namespace
