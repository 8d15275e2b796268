#include "calibration/hardware_info_file.h"

#include <string>

#include "calibration/calibration_fields.h"
#include "calibration/calibration_orders.h"
#include "calibration/calibration_texts.h"
#include "calibration/hardware_info_layout.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "link/reply.h"
#include "live/measurement_record.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "params/block_panels.h"
#include "params/parameter_file.h"
#include "params/transfer.h"
#include "params/transfer_state.h"
#include "platform/controls.h"
#include "settings/file_paths.h"
#include "settings/file_selection.h"

namespace {

constexpr FileSelectionKind kHardwareInfoFileKind{"HardwareInitialFile.ini", "*.ini",
                                                  "HardwareInitialFile"};

// GET from the sensor's RAM whatever the command row selects; the selection comes back
// afterwards, so a FILE target stays selected.
void GetParametersFromRam() {
    TransferSelection& selection = Transfer();
    const uint16_t target = selection.memoryTarget;
    selection.memoryTarget = MEMORY_RAM;
    GetParameters();
    selection.memoryTarget = target;
}

// The document from the panels and the block just read; 0 or a negative INI result.
int WriteDocument(const std::string& path) {
    PanelsToBlock();
    return WriteHardwareInfoDocument(path, ReadFactorFields(), ReadOffsetFields());
}

} // namespace

int ReadHardwareInfoBlock() {
    if (ExchangeOrder(ORD_HW_INFO, 0, kHwInfoKey, 0) != 1) {
        return -1;
    }
    const LinkAreas& a = FrameAreas();
    // A shorter block would leave words of an earlier reply in the file: refused as a whole.
    if (a.reply.length / 2 < kHardwareInfoWords) {
        ReportLinkFailure(kTextBadData);
        return -1;
    }
    CopyReplyWords(a.receive, sizeof a.receive, a.reply.length, Measurement().copyArea,
                   kRecordCopyWordCount);
    return 1;
}

int WriteHardwareInfoDocument(const std::string& path, const ChannelValues& factors,
                              const ChannelValues& offsets) {
    HardwareInfoHead head;
    head.versionText = CurrentProfile().versionText;
    head.firmwareVersion = Connection().firmwareId;
    head.dataText = HardwareInfoDataText(Measurement().copyArea, kHardwareInfoWords);
    for (std::size_t c = 0; c < 3; ++c) {
        head.factors[c] = factors[c];
        head.offsets[c] = offsets[c];
    }
    IniDocument* document = Ini_New(0);
    if (document == nullptr) {
        return kIniOutOfMemory;
    }
    int result = PutHardwareInfoHead(*document, head);
    const int sections = WriteParameterSections(document);
    if (result == 0) {
        result = sections;
    }
    if (result == 0) {
        result = Ini_WriteToFile(document, path);
    }
    Ini_Dispose(document);
    return result;
}

void WriteHardwareInfoFile() {
    ConnectionState& connection = Connection();
    // Every failure on the way clears link-OK and has been shown by the link.
    connection.linkOk = 1;
    GetParametersFromRam();
    if (connection.linkOk == 0) {
        return;
    }
    GetCalibrationData();
    if (connection.linkOk == 0) {
        return;
    }
    ReadHardwareInfoBlock();
    if (connection.linkOk == 0) {
        return;
    }
    std::string path;
    if (!SelectFileToSave(kHardwareInfoFileKind, FilePaths().hardwareInfoFile, path)) {
        AppendToConnectionLog(kLogNoFileSelected);
        return;
    }
    // A file that could not be written is not reported as saved; the previous one is
    // still whole, since the writer replaces it only after a complete write.
    if (WriteDocument(path) < 0) {
        AppendToConnectionLog(kLogHardwareFileNotWritten + path + kLogBlankLine);
        return;
    }
    AppendToConnectionLog(kLogHardwareFileSaved + path + kLogBlankLine);
}
