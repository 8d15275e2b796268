#pragma once

// What the recorder's tests share: the program's panels connected to the simulator with the
// recorder's, GO's and the shell's callbacks, a record file in a fresh folder, the
// operator's steps on the recorder page, and reads of the file and the page.

#include <functional>
#include <string>
#include <vector>

#include "go-loop/go_loop_test_support.h"
#include "link/link_texts.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"
#include "settings/file_paths.h"
#include "support/temp_folder.h"

class RecorderTest : public GoLoopTest {
protected:
    void SetUp() override {
        // Loading the panels wires every callback of the program, the recorder's among them.
        GoLoopTest::SetUp();
        ASSERT_TRUE(folder_.ok());
        UseRecordFile(folder_.file("RecordFile.dat"));
        Recorder() = RecorderState{};
        // The operator works on the page in front: hidden controls take no input.
        ToRecorderPage();
    }
    void TearDown() override {
        Recorder() = RecorderState{};
        GoLoopTest::TearDown();
    }

    static int RecPage() { return Panels().pages[PAGE_RECORDER]; }
    // Connects as the operator does on the connection page, then comes back to the
    // recorder page with no pop-up recorded yet.
    void ConnectThenRecorderPage(SensorSimProcess& sim, bool serial) {
        ASSERT_EQ(OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_CONNECTION), 0);
        if (serial) {
            ConnectSerial(sim);
        } else {
            ConnectTcp(sim);
        }
        ToRecorderPage();
        ClearShownPopups();
    }
    static void ToRecorderPage() {
        ASSERT_EQ(OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_RECORDER), 0);
    }

    // The record file as if it had been chosen before (no header written).
    static void UseRecordFile(const std::string& path) {
        FilePaths().recorderFile = path;
        SetCtrlVal(RecPage(), REC_STRING_REC_FILE, path);
    }
    std::string RecordPath() const { return folder_.file("RecordFile.dat"); }

    static void ChooseMode(int mode) {
        ASSERT_EQ(OperatorChooseItem(RecPage(), REC_RING_MODE, mode), 0);
    }
    static void TypeInterval(const std::string& text) {
        ASSERT_EQ(OperatorType(RecPage(), REC_NUM_INTERVAL, text), 0);
    }
    static void TypeValues(const std::string& text) {
        ASSERT_EQ(OperatorType(RecPage(), REC_NUM_VALUES, text), 0);
    }
    static bool Press(int control) {
        return OperatorClickCtrl(RecPage(), control, CLICK_LEFT) == 0;
    }

    static double RecNumber(int control) {
        double value = -1;
        GetCtrlVal(RecPage(), control, value);
        return value;
    }
    static int RecAttribute(int control, int attribute) {
        return Attribute(RecPage(), control, attribute);
    }

    static std::string FileText(const std::string& path) {
        std::string bytes;
        return ReadWholeFile(path, bytes) < 0 ? std::string("<unreadable>") : bytes;
    }
    // The rows of a record file: the lines (CR LF ended) that begin with a date.
    static std::vector<std::string> Rows(const std::string& path) {
        std::vector<std::string> rows;
        const std::string text = FileText(path);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string line = text.substr(at, end - at);
            if (line.size() > 2 && line[2] == '-' && line[0] >= '0' && line[0] <= '9') {
                rows.push_back(line);
            }
            at = end + 2;
        }
        return rows;
    }
    static std::vector<std::string> Fields(const std::string& row) {
        std::vector<std::string> fields;
        std::size_t at = 0;
        for (;;) {
            const std::size_t tab = row.find('\t', at);
            fields.push_back(
                row.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
            if (tab == std::string::npos) {
                return fields;
            }
            at = tab + 1;
        }
    }

    // The messages shown (title and text), in order.
    static std::vector<std::string> Messages() {
        std::vector<std::string> shown;
        for (const ShownPopup& p : ShownPopups()) {
            if (p.kind == POPUP_MESSAGE) {
                shown.push_back(p.title + "|" + p.message);
            }
        }
        return shown;
    }
    static std::string LastMessage() {
        const auto shown = Messages();
        return shown.empty() ? std::string() : shown.back();
    }

    TempFolder folder_;
};

inline constexpr const char* kSavedMessage = "INFO!|File has been saved!";
inline constexpr const char* kOtherProgramsMessage =
    "ATTENTION!| Make sure, that the file is not opened by any other program. \n Otherwise it "
    "can not be saved.";
