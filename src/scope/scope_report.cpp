// The scope report: a title, the program, the sensor's ID, the operator's comment and a
// picture of the scope panel, printed on the printer the operator picks (or into the PDF
// file the printer choice names).

#include <string>

#include "link/link_state.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "platform/report.h"
#include "platform/timefiles.h"
#include "scope/scope.h"
#include "scope/scope_settings.h"

namespace {

constexpr const char* kPrintError = "Print error ";

void AppendTextLines(int report) {
    ReportSetTextStyle(report, 0x000000, "Arial", 20);
    ReportAppendLine(report, "Vedir Screen Shot");
    ReportSetTextStyle(report, 0x000000, "Arial", 10);
    ReportAppendLine(report, CurrentProfile().versionText);
    const std::string& sensorId = Connection().sensorId;
    if (!sensorId.empty()) {
        ReportAppendLine(report, "PANEL ID: " + sensorId);
    }
    ReportNewLine(report);
    std::string comment;
    GetCtrlVal(ScopeSettingsPage(), VEDIR_TEXTBOX_COMMENT, comment);
    if (!comment.empty()) {
        ReportAppendLine(report, "COMMENT:");
        ReportAppendLine(report, comment);
        ReportNewLine(report);
    }
}

// Prints to the chosen printer or PDF file; a cancelled choice prints nothing and says
// nothing.
void PrintOnChosenPrinter(int report) {
    std::string printer;
    PrinterSelectPopup("Print scope report", printer);
    if (printer.empty()) {
        return;
    }
    if (ReportPrint(report, printer) == 0) {
        MessagePopup("Info!", "Print successful!");
    } else {
        MessagePopup("Info!", kPrintError);
    }
}

} // namespace

void PrintScopeReport() {
    const int report = ReportNew();
    if (report < 0) {
        MessagePopup("ERROR", "Could not initialize NI Reports...");
        return;
    }
    ReportSetPageField(report, 0, "<shortdate>");
    ReportSetPageField(report, 1, "<time>");
    ReportSetPageField(report, 2, "<pagenofm>");
    AppendTextLines(report);
    const std::string picture = TemporaryFileName(".png");
    // Without the panel's picture the report is not the one asked for: nothing is printed,
    // and the failure is told as a failed print.
    const bool pictureMade = !picture.empty() &&
                             SavePanelDisplayToFile(Panels().scope, picture) == 0 &&
                             ReportAppendImageFile(report, picture, "Panel") == 0;
    if (pictureMade) {
        PrintOnChosenPrinter(report);
    } else {
        MessagePopup("Info!", kPrintError);
    }
    ReportDiscard(report);
    // The picture served this report only.
    if (!picture.empty()) {
        RemoveFile(picture);
    }
}
