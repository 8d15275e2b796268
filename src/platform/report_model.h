#pragma once

// Inside the layer only: what a report holds, its error codes, and the page layout
// rules that do not need Qt (field tokens, page breaks, picture scaling). The public
// functions of report.h keep these documents behind int handles; report_render.cpp
// paints them onto a printer or into a PDF file.

#include <array>
#include <string>
#include <vector>

namespace platform_detail {

// Results of the report functions (all negative; 0 is success).
enum ReportError : int {
    REPORT_ERR_NO_REPORT = -1,       // no report can be made (out of handles)
    REPORT_ERR_BAD_HANDLE = -2,      // unknown or discarded report
    REPORT_ERR_BAD_ARGUMENT = -3,    // field number, colour, size or empty name out of range
    REPORT_ERR_IMAGE = -4,           // an image file cannot be read
    REPORT_ERR_UNKNOWN_PRINTER = -5, // no printer of that name
    REPORT_ERR_OUTPUT = -6,          // the printer or the PDF file cannot be written
};

struct ReportTextStyle {
    int color = 0x000000; // 0xRRGGBB
    std::string font;     // family; empty = the application's default family
    int pointSize = 10;
};

enum ReportBlockKind : int {
    REPORT_BLOCK_TEXT,  // one paragraph (wrapped at the page width)
    REPORT_BLOCK_EMPTY, // an empty line of the style's height
    REPORT_BLOCK_IMAGE, // an image file with a caption below it
};

struct ReportBlock {
    ReportBlockKind kind = REPORT_BLOCK_TEXT;
    std::string text; // the line, or the caption of an image
    std::string path; // image file
    ReportTextStyle style;
};

inline constexpr int kReportFieldCount = 3; // left, centre and right header

struct ReportDocument {
    std::array<std::string, kReportFieldCount> fields;
    ReportTextStyle style; // applies to blocks appended from now on
    std::vector<ReportBlock> blocks;
};

// The text of a page field with "<shortdate>", "<time>" and "<pagenofm>" replaced by
// the date, the time and "Page n of m". Other text is kept as it is.
std::string ExpandPageField(const std::string& text, const std::string& date,
                            const std::string& time, int page, int pageCount);

// Places items of the given heights one below the other on pages whose body is
// bodyHeight high: returns the page (from 0) of each item. An item that does not fit
// below the previous one starts a new page; one taller than a whole page gets a page
// of its own.
std::vector<int> AssignPages(const std::vector<double>& heights, double bodyHeight);

// The size at which a picture of the given natural size is printed: scaled down,
// keeping its aspect ratio, until it fits maxWidth x maxHeight (a limit of 0 or less
// is no limit); never scaled up. A picture without area gives 0 x 0.
struct ReportImageSize {
    double width;
    double height;
};
ReportImageSize FitImage(double naturalWidth, double naturalHeight, double maxWidth,
                         double maxHeight);

// True when the name ends in ".pdf" (any case): the report then goes to that file.
bool IsPdfOutputName(const std::string& name);

// Paints the document onto the printer of that name, or into the PDF file. 0 or a
// ReportError.
int PrintReportDocument(const ReportDocument& document, const std::string& printerName);

} // namespace platform_detail
