// The report's page rules that need no printer: field tokens, page breaks, picture
// scaling and the choice between printer and PDF file.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/report_model.h"

namespace {

using platform_detail::AssignPages;
using platform_detail::ExpandPageField;
using platform_detail::FitImage;
using platform_detail::IsPdfOutputName;

// ExpandPageField replaces only the exact lower-case tokens <shortdate>, <time> and <pagenofm>,
// and replaces each one that appears. Unknown, unclosed or upper-case tokens stay as written, and
// page numbers count from 1.
TEST(ReportLayoutTest, PageFieldTokensAreReplaced) {
    struct Case {
        std::string field;
        int page;
        int pages;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"<shortdate>", 1, 1, "04-09-2024"},
        {"<time>", 1, 1, "13:05:59"},
        {"<pagenofm>", 2, 5, "Page 2 of 5"},
        {"<pagenofm>", 12, 12, "Page 12 of 12"},
        {"Printed <shortdate> at <time>, <pagenofm>", 1, 3,
         "Printed 04-09-2024 at 13:05:59, Page 1 of 3"},
        {"<time><time>", 1, 1, "13:05:5913:05:59"},
        {"TALVEX-Vedir V1.1", 1, 1, "TALVEX-Vedir V1.1"},
        {"<date> <pagenofm <PAGENOFM> <>", 1, 1, "<date> <pagenofm <PAGENOFM> <>"},
        {"", 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ExpandPageField(c.field, "04-09-2024", "13:05:59", c.page, c.pages), c.expected);
    }
}

TEST(ReportLayoutTest, ReplacedTextIsNotSearchedForTokensAgain) {
    // The date passed in is itself "<time>" and stays literal. Expansion is one pass over the
    // field, not a search of its own output.
    EXPECT_EQ(ExpandPageField("<shortdate>|<time>", "<time>", "<pagenofm>", 1, 2),
              "<time>|<pagenofm>");
}

// AssignPages gives each item a page index counting from 0. For "overflow" with a body of 25:
// 10+10 = 20 fits, the third item would make 30, so it starts page 1, and the fifth starts page 2.
TEST(ReportLayoutTest, ItemsFlowOntoNewPagesWhenTheyDoNotFit) {
    struct Case {
        const char* name;
        std::vector<double> heights;
        double body;
        std::vector<int> expected;
    };
    // An item that exactly fills the rest of a page stays on it, as 40+60 = 100 does. An item
    // taller than the body gets a page of its own, and the item after it starts the next page.
    // Items of height 0 stay where they are.
    const std::vector<Case> cases = {
        {"nothing", {}, 100.0, {}},
        {"all fit", {10, 20, 30}, 100.0, {0, 0, 0}},
        {"exact fit stays", {40, 60, 1}, 100.0, {0, 0, 1}},
        {"overflow", {10, 10, 10, 10, 10}, 25.0, {0, 0, 1, 1, 2}},
        {"taller than a page alone", {5, 150, 5}, 100.0, {0, 1, 2}},
        {"tall first item", {150, 5}, 100.0, {0, 1}},
        {"empty items", {0, 0, 100, 0}, 100.0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssignPages(c.heights, c.body), c.expected);
    }
}

TEST(ReportLayoutTest, ManyLinesNeedTheExpectedNumberOfPages) {
    // 95 lines of 12 on a body of 100: 8 lines per page, 12 pages.
    const std::vector<int> pages = AssignPages(std::vector<double>(95, 12.0), 100.0);
    ASSERT_EQ(pages.size(), 95u);
    EXPECT_EQ(pages.front(), 0);
    EXPECT_EQ(pages[7], 0);
    EXPECT_EQ(pages[8], 1);
    EXPECT_EQ(pages.back(), 11);
}

// FitImage scales by the smallest of maxW/w, maxH/h and 1. For 800x600 into 400x150 that is
// min(0.5, 0.25, 1) = 0.25, giving 200x150. A limit of 0 means no limit, and a non-positive size
// gives 0x0.
TEST(ReportLayoutTest, PicturesAreScaledDownToFitButNeverUp) {
    struct Case {
        double w, h, maxW, maxH;
        double expectedW, expectedH;
    };
    const std::vector<Case> cases = {
        {100, 50, 200, 200, 100, 50},   // smaller: natural size
        {200, 200, 200, 200, 200, 200}, // exact fit
        {400, 100, 200, 200, 200, 50},  // too wide
        {100, 400, 200, 200, 50, 200},  // too tall
        {800, 600, 400, 150, 200, 150}, // both: the tighter limit wins
        {300, 100, 0, 0, 300, 100},     // no limits
        {0, 100, 200, 200, 0, 0},       // nothing to print
        {100, -5, 200, 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto size = FitImage(c.w, c.h, c.maxW, c.maxH);
        EXPECT_DOUBLE_EQ(size.width, c.expectedW);
        EXPECT_DOUBLE_EQ(size.height, c.expectedH);
    }
}

// A name counts as a PDF file only if it ends in ".pdf", in any case, with something before the
// suffix. So "pdf", ".pdf" and "report.pdf.txt" are printer names.
TEST(ReportLayoutTest, PdfOutputIsChosenByTheSuffixInAnyCase) {
    struct Case {
        const char* name;
        bool pdf;
    };
    const std::vector<Case> cases = {
        {"/tmp/report.pdf", true},
        {"C:\\out\\R.PDF", true},
        {"x.Pdf", true},
        {"Office Laser", false},
        {"pdf", false},
        {"report.pdf.txt", false},
        {"reportpdf", false},
        {"", false},
        {".pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPdfOutputName(c.name), c.pdf);
    }
}

} // namespace
