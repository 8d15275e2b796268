// The report facility: reports kept behind int handles, built block by block and
// printed by report_render.cpp.

#include <climits>
#include <map>
#include <string>

#include <QImageReader>
#include <QPrinterInfo>
#include <QString>
#include <QStringList>

#include "platform/registry.h"
#include "platform/report.h"
#include "platform/report_model.h"

namespace {

using platform_detail::ReportDocument;

constexpr int kMinPointSize = 1;
constexpr int kMaxPointSize = 500;

// Every report alive in the program. Handles are never reused, so a discarded handle
// stays invalid for good.
struct ReportStore {
    std::map<int, ReportDocument> reports;
    int nextHandle = 1;
};

ReportStore g_reportStore;

ReportDocument* Find(int report) {
    const auto it = g_reportStore.reports.find(report);
    return it == g_reportStore.reports.end() ? nullptr : &it->second;
}

} // namespace

int ReportNew() {
    if (g_reportStore.nextHandle == INT_MAX) {
        return platform_detail::REPORT_ERR_NO_REPORT;
    }
    const int handle = g_reportStore.nextHandle++;
    g_reportStore.reports.emplace(handle, ReportDocument{});
    return handle;
}

int ReportSetPageField(int report, int field, const std::string& text) {
    ReportDocument* doc = Find(report);
    if (doc == nullptr) {
        return platform_detail::REPORT_ERR_BAD_HANDLE;
    }
    if (field < 0 || field >= platform_detail::kReportFieldCount) {
        return platform_detail::REPORT_ERR_BAD_ARGUMENT;
    }
    doc->fields[static_cast<size_t>(field)] = text;
    return 0;
}

int ReportSetTextStyle(int report, int color, const std::string& font, int pointSize) {
    ReportDocument* doc = Find(report);
    if (doc == nullptr) {
        return platform_detail::REPORT_ERR_BAD_HANDLE;
    }
    if (color < 0 || color > 0xFFFFFF || pointSize < kMinPointSize || pointSize > kMaxPointSize) {
        return platform_detail::REPORT_ERR_BAD_ARGUMENT;
    }
    doc->style = {color, font, pointSize};
    return 0;
}

int ReportAppendLine(int report, const std::string& text) {
    ReportDocument* doc = Find(report);
    if (doc == nullptr) {
        return platform_detail::REPORT_ERR_BAD_HANDLE;
    }
    doc->blocks.push_back({platform_detail::REPORT_BLOCK_TEXT, text, "", doc->style});
    return 0;
}

int ReportNewLine(int report) {
    ReportDocument* doc = Find(report);
    if (doc == nullptr) {
        return platform_detail::REPORT_ERR_BAD_HANDLE;
    }
    doc->blocks.push_back({platform_detail::REPORT_BLOCK_EMPTY, "", "", doc->style});
    return 0;
}

int ReportAppendImageFile(int report, const std::string& path, const std::string& caption) {
    ReportDocument* doc = Find(report);
    if (doc == nullptr) {
        return platform_detail::REPORT_ERR_BAD_HANDLE;
    }
    if (path.empty()) {
        return platform_detail::REPORT_ERR_BAD_ARGUMENT;
    }
    // The picture is read when the report is printed. An unreadable file is reported
    // now and still kept in the report, so that printing fails as well instead of
    // reporting success for a report without its picture.
    doc->blocks.push_back({platform_detail::REPORT_BLOCK_IMAGE, caption, path, doc->style});
    QImageReader reader(QString::fromUtf8(path.c_str()));
    if (!reader.canRead()) {
        return platform_detail::REPORT_ERR_IMAGE;
    }
    return 0;
}

int ReportPrint(int report, const std::string& printerName) {
    const ReportDocument* doc = Find(report);
    if (doc == nullptr) {
        return platform_detail::REPORT_ERR_BAD_HANDLE;
    }
    if (printerName.empty()) {
        return platform_detail::REPORT_ERR_BAD_ARGUMENT;
    }
    platform_detail::App(); // fonts and printers need the application object
    return platform_detail::PrintReportDocument(*doc, printerName);
}

int ReportDiscard(int report) {
    return g_reportStore.reports.erase(report) == 1 ? 0 : platform_detail::REPORT_ERR_BAD_HANDLE;
}

std::string ReportPrinterNames() {
    platform_detail::App();
    return QPrinterInfo::availablePrinterNames().join(QLatin1Char('\n')).toStdString();
}
