// The report facility, printed into PDF files in a temporary folder. The text on the
// pages is read back with pdftotext (poppler-utils) when it is installed.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/report.h"
#include "popup_test_files.h"

namespace {

using popup_test::ReadAll;
using popup_test::TempFolder;

// std::system runs the shell's command -v, which succeeds only when the tool is found. Both of its
// outputs are thrown away.
bool HaveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// RunTool reads the command's standard output to the end, in chunks of 4096 bytes. If popen fails,
// the result is empty.
std::string RunTool(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    pclose(pipe);
    return out;
}

// The text of one page (from 1), as pdftotext reads it.
std::string PageText(const std::string& pdf, int page) {
    // The same number for -f and -l limits pdftotext to one page, and "-" sends the text to
    // standard output. The path is wrapped in single quotes for the shell, and errors are
    // discarded.
    const std::string n = std::to_string(page);
    return RunTool("pdftotext -enc UTF-8 -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
}

// Page objects ("/Type /Page", not the "/Type /Pages" tree) in the file.
int CountPages(const std::string& pdf) {
    // After each match the search moves past the key. A following 's' marks "/Type /Pages", which
    // is skipped, and a key at the very end of the file counts as a page.
    static const std::string key = "/Type /Page";
    int pages = 0;
    for (size_t pos = pdf.find(key); pos != std::string::npos; pos = pdf.find(key, pos)) {
        pos += key.size();
        if (pos >= pdf.size() || pdf[pos] != 's') {
            ++pages;
        }
    }
    return pages;
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    // Matches do not overlap, because each search starts after the previous match.
    for (size_t pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + what.size())) {
        ++count;
    }
    return count;
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // The local date as month-day-year, the form the printed pages are searched for.
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

// The scope report as the program builds it, with a comment long enough to need a
// second page.
int MakeScopeReport(int commentLines) {
    // If ReportNew fails, its non-positive result is passed on. The results of the setup calls
    // below are not checked.
    const int report = ReportNew();
    if (report <= 0) {
        return report;
    }
    // The three page fields 0, 1 and 2 get the date, the time and the page count.
    ReportSetPageField(report, 0, "<shortdate>");
    ReportSetPageField(report, 1, "<time>");
    ReportSetPageField(report, 2, "<pagenofm>");
    // The title line is set in 20 point, and every line after it in 10 point.
    ReportSetTextStyle(report, 0x000000, "Arial", 20);
    ReportAppendLine(report, "Vedir Screen Shot");
    ReportSetTextStyle(report, 0x000000, "Arial", 10);
    ReportAppendLine(report, "TALVEX-Vedir V1.1");
    ReportAppendLine(report, "PANEL ID: Grün-7");
    ReportNewLine(report);
    ReportAppendLine(report, "COMMENT:");
    for (int i = 1; i <= commentLines; ++i) {
        ReportAppendLine(report, "Comment line " + std::to_string(i));
    }
    ReportNewLine(report);
    return report;
}

class ReportTest : public ::testing::Test {
protected:
    // The folder is checked in each test's SetUp, and it removes itself when the test ends.
    void SetUp() override { ASSERT_TRUE(folder.ok()); }
    TempFolder folder;
};

// 90 comment lines at 10 point overflow one page and, as checked here, fit on two.
TEST_F(ReportTest, LongReportFlowsOntoTwoPages) {
    const int report = MakeScopeReport(90);
    ASSERT_GT(report, 0);
    const std::string pdf = folder.file("scope.pdf");
    EXPECT_EQ(ReportPrint(report, pdf), 0);
    EXPECT_EQ(ReportDiscard(report), 0);
    const std::string bytes = ReadAll(pdf);
    // The size check gives a clear failure for a short or empty file before the header is
    // compared.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    EXPECT_EQ(CountPages(bytes), 2);
}

TEST_F(ReportTest, ShortReportIsOnePage) {
    const int report = MakeScopeReport(3);
    ASSERT_GT(report, 0);
    const std::string pdf = folder.file("short.pdf");
    EXPECT_EQ(ReportPrint(report, pdf), 0);
    EXPECT_EQ(ReportDiscard(report), 0);
    EXPECT_EQ(CountPages(ReadAll(pdf)), 1);
}

TEST_F(ReportTest, PageFieldsAndLinesAppearOnEveryPage) {
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: page text not checked";
    }
    const int report = MakeScopeReport(90);
    ASSERT_GT(report, 0);
    const std::string pdf = folder.file("scope.pdf");
    // The date is read before and after printing, so a day change during the print still matches
    // one of them.
    const std::string dayBefore = Today();
    ASSERT_EQ(ReportPrint(report, pdf), 0);
    const std::string dayAfter = Today();
    EXPECT_EQ(ReportDiscard(report), 0);

    const std::string page1 = PageText(pdf, 1);
    const std::string page2 = PageText(pdf, 2);
    // Any time of day as hh:mm:ss, bounded as a word.
    const std::regex clock(R"(\b[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\b)");
    for (const std::string& page : {page1, page2}) {
        EXPECT_TRUE(page.find(dayBefore) != std::string::npos ||
                    page.find(dayAfter) != std::string::npos)
            << page;
        EXPECT_TRUE(std::regex_search(page, clock)) << page;
        EXPECT_EQ(page.find("<shortdate>"), std::string::npos);
        EXPECT_EQ(page.find("<time>"), std::string::npos);
        EXPECT_EQ(page.find("<pagenofm>"), std::string::npos);
    }
    EXPECT_NE(page1.find("Page 1 of 2"), std::string::npos) << page1;
    EXPECT_NE(page2.find("Page 2 of 2"), std::string::npos) << page2;
    EXPECT_NE(page1.find("Vedir Screen Shot"), std::string::npos);
    EXPECT_NE(page1.find("TALVEX-Vedir V1.1"), std::string::npos);
    EXPECT_NE(page1.find("PANEL ID: Grün-7"), std::string::npos);
    // The title line is printed once, on page 1 only.
    EXPECT_EQ(page2.find("Vedir Screen Shot"), std::string::npos);

    // Every comment line is printed exactly once, on one of the two pages.
    const std::string both = page1 + page2;
    for (int i = 1; i <= 90; ++i) {
        const std::string line = "Comment line " + std::to_string(i) + "\n";
        EXPECT_EQ(Count(both, line), 1) << line;
    }
    EXPECT_NE(page2.find("Comment line 90\n"), std::string::npos);
}

TEST_F(ReportTest, OnePageReportSaysPageOneOfOne) {
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: page text not checked";
    }
    const int report = MakeScopeReport(2);
    ASSERT_GT(report, 0);
    const std::string pdf = folder.file("short.pdf");
    ASSERT_EQ(ReportPrint(report, pdf), 0);
    EXPECT_EQ(ReportDiscard(report), 0);
    const std::string page = PageText(pdf, 1);
    EXPECT_NE(page.find("Page 1 of 1"), std::string::npos) << page;
    EXPECT_NE(page.find("Comment line 2"), std::string::npos);
}

TEST_F(ReportTest, LongLinesWrapAtThePageWidthAndLineBreaksAreKept) {
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: page text not checked";
    }
    // 150 words of six characters each, "w1001 " to "w1150 ", make a 900-character line that must
    // wrap.
    std::string longLine;
    for (int i = 1; i <= 150; ++i) {
        longLine += "w" + std::to_string(1000 + i) + " ";
    }
    const int report = ReportNew();
    ASSERT_GT(report, 0);
    ASSERT_EQ(ReportAppendLine(report, longLine), 0);
    // The "\r\n" inside the line must survive as a line break: pdftotext shows it as "upper
    // part\nlower part".
    ASSERT_EQ(ReportAppendLine(report, "upper part\r\nlower part"), 0);
    const std::string pdf = folder.file("wrap.pdf");
    ASSERT_EQ(ReportPrint(report, pdf), 0);
    EXPECT_EQ(ReportDiscard(report), 0);

    const std::string text = PageText(pdf, 1);
    // Every word is on the page, spread over several printed lines.
    int linesWithWords = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        linesWithWords += line.find('w') != std::string::npos ? 1 : 0;
    }
    for (int i = 1; i <= 150; ++i) {
        EXPECT_EQ(Count(text, "w" + std::to_string(1000 + i)), 1) << i;
    }
    // Each word appearing exactly once shows that wrapping neither drops nor repeats words. At
    // least three lines with words show that the line really wrapped.
    EXPECT_GE(linesWithWords, 3);
    EXPECT_NE(text.find("upper part\nlower part"), std::string::npos) << text;
}

TEST_F(ReportTest, ImagesArePrintedWithCaptionsAndNeverScaledUp) {
    const std::string small = folder.file("small.bmp");
    const std::string wide = folder.file("wide.bmp");
    // A 40x20 picture and a 3000x40 one. Both are written at 96 dpi by WriteBmp.
    ASSERT_TRUE(popup_test::WriteBmp(small, 40, 20));
    ASSERT_TRUE(popup_test::WriteBmp(wide, 3000, 40));
    const int report = ReportNew();
    ASSERT_GT(report, 0);
    EXPECT_EQ(ReportAppendLine(report, "Vedir Screen Shot"), 0);
    EXPECT_EQ(ReportAppendImageFile(report, small, "Panel"), 0);
    EXPECT_EQ(ReportAppendImageFile(report, wide, "Wide trace"), 0);
    const std::string pdf = folder.file("images.pdf");
    ASSERT_EQ(ReportPrint(report, pdf), 0);
    EXPECT_EQ(ReportDiscard(report), 0);
    const std::string bytes = ReadAll(pdf);
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    // Each appended picture must become exactly one image object in the file.
    EXPECT_EQ(Count(bytes, "/Subtype /Image"), 2);

    if (!HaveTool("pdftotext") || !HaveTool("pdfimages")) {
        GTEST_SKIP() << "poppler-utils is not installed: captions and image sizes not checked";
    }
    const std::string text = PageText(pdf, 1);
    EXPECT_NE(text.find("Panel"), std::string::npos) << text;
    EXPECT_NE(text.find("Wide trace"), std::string::npos) << text;
    // pdfimages -list: page num type width height color comp bpc enc interp object ID
    // x-ppi y-ppi size ratio. The small picture keeps its screen size (96 pixels per
    // inch); the wide one is scaled down to the page width (far more pixels per inch).
    std::istringstream list(RunTool("pdfimages -list '" + pdf + "' 2>/dev/null"));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; fields >> field;) {
            row.push_back(field);
        }
        // The header and its dashed separator, and entries of any type other than "image" such as
        // soft masks, are left out. Only full rows with at least 14 columns count.
        if (row.size() >= 14 && row[2] == "image") {
            rows.push_back(row);
        }
    }
    ASSERT_EQ(rows.size(), 2u);
    // Columns 3 and 4 are width and height: the pixels go into the PDF unchanged.
    EXPECT_EQ(rows[0][3] + "x" + rows[0][4], "40x20");
    EXPECT_EQ(rows[1][3] + "x" + rows[1][4], "3000x40");
    // Columns 12 and 13 are the horizontal and vertical pixels per inch. Those of the small
    // picture stay near 96, within 2.
    EXPECT_NEAR(std::stod(rows[0][12]), 96.0, 2.0);
    EXPECT_NEAR(std::stod(rows[0][13]), 96.0, 2.0);
    const double widePpi = std::stod(rows[1][12]);
    EXPECT_GT(widePpi, 300.0); // 3000 pixels across less than 10 inches of paper
    EXPECT_NEAR(std::stod(rows[1][13]), widePpi, 2.0); // aspect ratio kept
}

TEST_F(ReportTest, MissingImageFailsAndNothingIsWritten) {
    const int report = ReportNew();
    ASSERT_GT(report, 0);
    EXPECT_EQ(ReportAppendLine(report, "Vedir Screen Shot"), 0);
    // A file that does not exist, a text file named .png and an empty path must each fail to
    // append.
    EXPECT_LT(ReportAppendImageFile(report, folder.file("no-such-picture.png"), "Panel"), 0);
    // A file that is not a picture cannot be read either.
    popup_test::WriteText(folder.file("not-a-picture.png"), "plain text");
    EXPECT_LT(ReportAppendImageFile(report, folder.file("not-a-picture.png"), "Panel"), 0);
    EXPECT_LT(ReportAppendImageFile(report, "", "Panel"), 0);
    // Printing must not report success for a report without its picture.
    const std::string pdf = folder.file("incomplete.pdf");
    // After a failed append, printing must fail too, and it must leave no file behind.
    EXPECT_LT(ReportPrint(report, pdf), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(ReportDiscard(report), 0);
}

TEST_F(ReportTest, ImageRemovedBeforePrintingFailsThePrint) {
    const std::string picture = folder.file("panel.bmp");
    ASSERT_TRUE(popup_test::WriteBmp(picture, 8, 8));
    const int report = ReportNew();
    ASSERT_GT(report, 0);
    EXPECT_EQ(ReportAppendImageFile(report, picture, "Panel"), 0);
    // The picture is read again at print time, so removing it after appending fails the print.
    std::filesystem::remove(picture);
    const std::string pdf = folder.file("late.pdf");
    EXPECT_LT(ReportPrint(report, pdf), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(ReportDiscard(report), 0);
}

TEST_F(ReportTest, UnknownPrinterFailsInsteadOfPrintingElsewhere) {
    // A name without a .pdf suffix is taken as a printer name. This one must not be among the
    // installed printers for the test to mean anything.
    const std::string name = "TALVEX no such printer 7f3a";
    EXPECT_EQ(ReportPrinterNames().find(name), std::string::npos);
    const int report = MakeScopeReport(1);
    ASSERT_GT(report, 0);
    EXPECT_LT(ReportPrint(report, name), 0);
    // An empty name is neither a PDF file nor a printer, so it fails.
    EXPECT_LT(ReportPrint(report, ""), 0);
    EXPECT_EQ(ReportDiscard(report), 0);
}

TEST_F(ReportTest, PdfInAMissingFolderFails) {
    const int report = MakeScopeReport(1);
    ASSERT_GT(report, 0);
    const std::string missing = folder.file("no-such-folder");
    // The missing folder is not created by the failed print.
    EXPECT_LT(ReportPrint(report, missing + "/scope.pdf"), 0);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The same report still prints where it can.
    EXPECT_EQ(ReportPrint(report, folder.file("scope.pdf")), 0);
    // A failed print leaves the report usable: the print to the real folder above succeeded, and
    // it can still be discarded.
    EXPECT_EQ(ReportDiscard(report), 0);
}

TEST_F(ReportTest, PdfSuffixIsRecognisedInAnyCase) {
    const int report = MakeScopeReport(1);
    ASSERT_GT(report, 0);
    for (const char* name : {"upper.PDF", "mixed.Pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReportPrint(report, folder.file(name)), 0);
        EXPECT_EQ(ReadAll(folder.file(name)).substr(0, 4), "%PDF");
    }
    EXPECT_EQ(ReportDiscard(report), 0);
}

// Every operation must fail on a discarded handle, on 0, on -1 and on a handle that was never
// given. That includes discarding the same report a second time.
TEST_F(ReportTest, EveryOperationFailsOnAnUnknownOrDiscardedHandle) {
    const int report = ReportNew();
    ASSERT_GT(report, 0);
    ASSERT_EQ(ReportDiscard(report), 0);
    const std::string picture = folder.file("p.bmp");
    ASSERT_TRUE(popup_test::WriteBmp(picture, 4, 4));
    const std::string pdf = folder.file("never.pdf");
    // picture and pdf are captured by reference from this test. The PDF must never be written.
    const std::vector<std::pair<const char*, std::function<int(int)>>> operations = {
        {"page field", [](int r) { return ReportSetPageField(r, 0, "<time>"); }},
        {"text style", [](int r) { return ReportSetTextStyle(r, 0, "Arial", 10); }},
        {"line", [](int r) { return ReportAppendLine(r, "x"); }},
        {"new line", [](int r) { return ReportNewLine(r); }},
        {"image", [&](int r) { return ReportAppendImageFile(r, picture, "Panel"); }},
        {"print", [&](int r) { return ReportPrint(r, pdf); }},
        {"discard", [](int r) { return ReportDiscard(r); }},
    };
    for (const int handle : {report, 0, -1, report + 1000}) {
        for (const auto& [name, operation] : operations) {
            SCOPED_TRACE(std::string(name) + " on " + std::to_string(handle));
            EXPECT_LT(operation(handle), 0);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(ReportTest, HandlesAreDistinctAndIndependent) {
    const int first = ReportNew();
    const int second = ReportNew();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(ReportDiscard(first), 0);
    // The other report is untouched, and a new one never reuses the discarded handle.
    EXPECT_EQ(ReportAppendLine(second, "still here"), 0);
    // A new handle must differ from the discarded one, so a stale handle cannot reach a new
    // report.
    const int third = ReportNew();
    EXPECT_GT(third, 0);
    EXPECT_NE(third, first);
    EXPECT_EQ(ReportPrint(second, folder.file("second.pdf")), 0);
    EXPECT_EQ(ReportDiscard(second), 0);
    EXPECT_EQ(ReportDiscard(third), 0);
}

TEST_F(ReportTest, OutOfRangeArgumentsAreRejected) {
    const int report = ReportNew();
    ASSERT_GT(report, 0);
    // Page fields 0, 1 and 2 are valid, while -1 and 3 are rejected.
    for (const int field : {0, 1, 2}) {
        EXPECT_EQ(ReportSetPageField(report, field, "<pagenofm>"), 0) << field;
    }
    for (const int field : {-1, 3}) {
        EXPECT_LT(ReportSetPageField(report, field, "<pagenofm>"), 0) << field;
    }
    struct Style {
        int color;
        int size;
        bool ok;
    };
    // A colour is valid from 0 to 0xFFFFFF, and a size from 1 to 500. The cases sit on both sides
    // of each limit.
    const std::vector<Style> styles = {
        {0x000000, 10, true},   {0xFFFFFF, 1, true}, {0xFF0000, 500, true}, {-1, 10, false},
        {0x1000000, 10, false}, {0, 0, false},       {0, -4, false},        {0, 501, false},
    };
    for (const Style& s : styles) {
        SCOPED_TRACE(std::to_string(s.color) + " / " + std::to_string(s.size));
        const int result = ReportSetTextStyle(report, s.color, "Arial", s.size);
        if (s.ok) {
            EXPECT_EQ(result, 0);
        } else {
            EXPECT_LT(result, 0);
        }
    }
    EXPECT_EQ(ReportDiscard(report), 0);
}

} // namespace
