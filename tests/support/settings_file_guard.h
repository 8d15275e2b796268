#pragma once

// The panel settings file beside the programs (TALVEX_BIN_DIR) is shared by every test that
// runs the whole program and by the run command's demo. A test that may read or write it
// holds this guard: it waits for any other such test (an exclusive lock, since tests run in
// parallel), sets an existing file aside, and on the way out removes whatever the test left
// at that place (a file or a folder) and puts the set-aside file back.

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class ProgramSettingsFileGuard {
public:
    ProgramSettingsFileGuard()
        : path_(std::string(TALVEX_BIN_DIR) + "/PanelSettings.cfg"),
          aside_(path_ + ".aside-" + std::to_string(::getpid())) {
        lock_ = ::open((path_ + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        if (lock_ >= 0) {
            ::flock(lock_, LOCK_EX);
        }
        std::error_code ignored;
        if (std::filesystem::exists(path_, ignored)) {
            std::filesystem::rename(path_, aside_, ignored);
            setAside_ = !ignored;
        }
    }
    ~ProgramSettingsFileGuard() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        if (setAside_) {
            std::filesystem::rename(aside_, path_, ignored);
        }
        if (lock_ >= 0) {
            ::flock(lock_, LOCK_UN);
            ::close(lock_);
        }
    }
    ProgramSettingsFileGuard(const ProgramSettingsFileGuard&) = delete;
    ProgramSettingsFileGuard& operator=(const ProgramSettingsFileGuard&) = delete;

    // Where the programs keep their settings.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string aside_;
    int lock_ = -1;
    bool setAside_ = false;
};
