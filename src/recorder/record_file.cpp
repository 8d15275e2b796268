// The record file: choosing it, its header, and one row per recorded frame. Every write
// opens the file for appending (no line-end translation) and closes it again, so that the
// rows written survive whatever follows and another program may read the file meanwhile.

#include <string>

#include "link/link_state.h"
#include "live/measurement_record.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/popups.h"
#include "platform/timefiles.h"
#include "recorder/record_text.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"
#include "settings/file_paths.h"
#include "settings/file_selection.h"

namespace {

constexpr const char* kOtherProgramsWarning =
    " Make sure, that the file is not opened by any other program. \n Otherwise it can not be "
    "saved.";

// The panel settings file keeps at most kFilePathMax characters of the path: a longer one
// would be cut at the next start, and the rows would go to another file.
bool RecordPathFitsTheSettings(const std::string& path) {
    if (path.size() <= kFilePathMax) {
        return true;
    }
    MessagePopup("ATTENTION!", "The path of the selected file has " + std::to_string(path.size()) +
                                   " characters; at most " + std::to_string(kFilePathMax) +
                                   " can be kept. \nPlease choose a shorter path. \nThe "
                                   "previous record file stays selected.");
    return false;
}

void UseRecordFile(const std::string& path) {
    FilePaths().recorderFile = path;
    SetCtrlVal(Panels().pages[PAGE_RECORDER], REC_STRING_REC_FILE, path);
}

} // namespace

void SelectRecordFile() {
    FileSelectRequest request;
    request.defaultDirectory = FileSelectionStartDirectory(FilePaths().recorderFile);
    request.defaultName = "RecordFile.dat";
    request.filter = "*.dat";
    request.title = "FILENAME!";
    request.button = VAL_SAVE_BUTTON;
    std::string path;
    const int result = FileSelectPopup(request, path);
    if (result == VAL_NO_FILE_SELECTED || path.empty()) {
        // The previous record file stays the record file.
        MessagePopup("ATTENTION!", "No filename was selected! \nRecording will not be done! ");
        return;
    }
    if (!RecordPathFitsTheSettings(path)) {
        return;
    }
    if (result == VAL_EXISTING_FILE_SELECTED) {
        if (ConfirmPopup("ATTENTION!",
                         "File already exist! \nDo you want to select existing file?") == 0) {
            return;
        }
        MessagePopup("ATTENTION!", kOtherProgramsWarning);
        UseRecordFile(path);
        // The existing file starts afresh.
        RemoveFile(path);
    } else {
        UseRecordFile(path);
    }
    WriteRecordHeader();
}

void WriteRecordHeader() {
    AppendToFile(FilePaths().recorderFile,
                 RecordHeaderText(CurrentProfile().versionText, Connection().sensorId));
}

int AppendRecordRow() {
    RecorderState& r = Recorder();
    ++r.tally.rowsTried;
    DateTimeStr(r.rowDate, r.rowTime);
    FormatRecordRow(r.rowDate, r.rowTime, Measurement().record, r.rowText);
    if (AppendToFile(FilePaths().recorderFile, r.rowText) < 0) {
        ++r.tally.rowsLost;
        return -1;
    }
    return 1;
}

void ShowRecordingEnd() {
    const RecordingEndMessage end = RecordingEndText(Recorder().tally, FilePaths().recorderFile);
    MessagePopup(end.title, end.text);
}

bool ConfirmRecordFileName() {
    return ConfirmPopup("ATTENTION!",
                        "Are you sure, that you have selected the right file name?") != 0;
}

void ShowOtherProgramsWarning() {
    MessagePopup("ATTENTION!", kOtherProgramsWarning);
}
