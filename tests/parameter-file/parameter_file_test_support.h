#pragma once

// What the parameter file's tests share: a fresh folder per test, whole-file reads and
// writes, and an answerer for the real operator's dialogs (to see the folder a file
// dialog opens in, which the scripted operator does not record).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/testing/test_probes.h"
#include "support/temp_folder.h"

namespace parameter_file_test {

using ::TempFolder;

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string Canonical(const std::string& path) {
    std::error_code error;
    const auto canonical = std::filesystem::canonical(path, error);
    return error ? std::string() : canonical.string();
}

// Works the real operator's dialogs while a pop-up function waits in them: a file dialog
// is described and cancelled, a message box is described and acknowledged. A dialog not
// answered within the deadline fails the test and is closed, so the test cannot hang.
class RealDialogAnswerer {
public:
    RealDialogAnswerer() : deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(20)) {
        timer_ = StartRepeatingTimer(10, &RealDialogAnswerer::Tick, this);
        EXPECT_GT(timer_, 0);
    }
    ~RealDialogAnswerer() { StopRepeatingTimer(timer_); }
    RealDialogAnswerer(const RealDialogAnswerer&) = delete;
    RealDialogAnswerer& operator=(const RealDialogAnswerer&) = delete;

    int fileDialogs = 0;
    ModalDialogInfo fileDialog; // the last file dialog, as it was shown
    int messages = 0;
    std::string messageTitle;
    std::string messageText;

private:
    static void Tick(void* self) { static_cast<RealDialogAnswerer*>(self)->Answer(); }

    void Answer() {
        const int id = ActiveModalDialogId();
        if (id == 0 || id == handled_) {
            return;
        }
        if (std::chrono::steady_clock::now() > deadline_) {
            ADD_FAILURE() << "a dialog was not answered in time";
            CloseAllDialogs();
            return;
        }
        const ModalDialogInfo info = DescribeActiveModalDialog();
        if (info.kind == "file" && info.hasButtonBox && info.HasStandardButton("Cancel")) {
            if (PressModalDialogButton("Cancel") == 0) {
                fileDialog = info;
                ++fileDialogs;
                handled_ = id;
            }
        } else if (info.kind == "message" && info.HasStandardButton("Ok")) {
            if (PressModalDialogButton("Ok") == 0) {
                messageTitle = info.title;
                messageText = info.text;
                ++messages;
                handled_ = id;
            }
        }
    }

    std::chrono::steady_clock::time_point deadline_;
    int timer_ = 0;
    int handled_ = 0;
};

} // namespace parameter_file_test
