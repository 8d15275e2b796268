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

#include "platform/test_probes.h"

namespace parameter_file_test {

// A new empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        const auto base = std::filesystem::temp_directory_path();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto candidate =
                base / ("talvex-pfile-" + std::to_string(stamp) + "-" + std::to_string(attempt));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate.string();
            }
        }
    }
    ~TempFolder() {
        std::error_code error;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, error);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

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
