#pragma once

// The report facility: a document of text lines and pictures with three page-level
// text fields, printed to a named printer or, for a name ending in ".pdf", to a PDF
// file. In the page fields "<shortdate>", "<time>" and "<pagenofm>" are replaced on
// every page by the date, the time and "Page n of m".

#include <string>

// Creates a report: a positive handle, or -1 when no report can be made.
int ReportNew();
// field 0 left header, 1 centre header, 2 right header (printed on every page).
int ReportSetPageField(int report, int field, const std::string& text);
// Style of the lines appended after it: colour 0xRRGGBB, font family, size in points.
int ReportSetTextStyle(int report, int color, const std::string& font, int pointSize);
int ReportAppendLine(int report, const std::string& text);
int ReportNewLine(int report);
// An image file, scaled to the page width when wider, with a caption below it.
int ReportAppendImageFile(int report, const std::string& path, const std::string& caption);
// Prints; 0 for success, negative on failure (unknown printer, unreadable image,
// file not writable).
int ReportPrint(int report, const std::string& printerName);
int ReportDiscard(int report);
// Names of the printers the system knows (newline-separated), for the printer choice.
std::string ReportPrinterNames();
