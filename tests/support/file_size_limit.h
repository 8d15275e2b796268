#pragma once

// A write fault that the superuser meets too: while the object lives, no file of this
// process can grow past `bytes` (RLIMIT_FSIZE), and a write past the limit fails with
// EFBIG instead of ending the process (SIGXFSZ ignored). Folder permissions cannot stand
// in for this, since they do not stop root, which the CI runs as. Both are restored when
// the object goes, so the rest of the test writes files as usual.
//
//     {
//         FileSizeLimit limit(64);
//         EXPECT_LT(WriteTheFile(), 0);
//     }
//
// Not for tests that run several threads writing files at the same time.

#include <signal.h>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &savedAction_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // The limit is in force (setrlimit accepted it).
    bool active() const { return active_; }

private:
    rlimit saved_ = {};
    struct sigaction savedAction_ = {};
    bool active_ = false;
};
