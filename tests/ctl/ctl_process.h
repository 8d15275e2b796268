#pragma once

// talvexctl started beside the test, as a shell job would be: its standard output into a
// file or a pipe the test reads, standard error into a file, so that the test can wait for
// rows, send it a signal or go away as its reader, and then take its exit status.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ctl_run_support.h"

class CtlProcess {
public:
    // arguments as for RunCtl; stdoutPath "" gives a pipe (ReadOutputLine, CloseOutput).
    CtlProcess(const std::string& arguments, const std::string& stdoutPath,
               const std::string& stderrPath) {
        int pipeEnds[2] = {-1, -1};
        if (stdoutPath.empty() && pipe(pipeEnds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            const int out = stdoutPath.empty()
                                ? pipeEnds[1]
                                : open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = open("/dev/null", O_RDONLY);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            dup2(in, STDIN_FILENO);
            if (stdoutPath.empty()) {
                close(pipeEnds[0]);
            }
            // The test ignores SIGPIPE (the simulator's launcher does); the program gets the
            // usual disposition, as from a shell.
            signal(SIGPIPE, SIG_DFL);
            const std::string command =
                "exec " + std::string(TALVEX_BIN_DIR) + "/talvexctl " + arguments;
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (stdoutPath.empty()) {
            close(pipeEnds[1]);
            output_ = pipeEnds[0];
        }
    }
    ~CtlProcess() {
        CloseOutput();
        if (pid_ > 0 && status_ == kRunning) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    CtlProcess(const CtlProcess&) = delete;
    CtlProcess& operator=(const CtlProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signalNumber) const { kill(pid_, signalNumber); }

    // One line of the pipe (CR LF or LF taken off); false at its end or after timeoutSeconds.
    bool ReadOutputLine(std::string& line, double timeoutSeconds = 10.0) {
        for (;;) {
            const std::size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                line = buffered_.substr(0, end);
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                buffered_.erase(0, end + 1);
                return true;
            }
            pollfd waiting{output_, POLLIN, 0};
            if (poll(&waiting, 1, static_cast<int>(timeoutSeconds * 1000)) <= 0) {
                return false;
            }
            char bytes[4096];
            const ssize_t got = read(output_, bytes, sizeof bytes);
            if (got <= 0) {
                return false;
            }
            buffered_.append(bytes, static_cast<std::size_t>(got));
        }
    }
    // The reader goes away.
    void CloseOutput() {
        if (output_ >= 0) {
            close(output_);
            output_ = -1;
        }
    }

    // The exit status (128 + n when a signal ended it), or -1 when it did not end within
    // timeoutSeconds. The wait sleeps in steps; it never spins.
    int Wait(double timeoutSeconds = 20.0) {
        for (int waited = 0; status_ == kRunning && waited < timeoutSeconds * 100; ++waited) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                break;
            }
            usleep(10000);
        }
        return status_ == kRunning ? -1 : status_;
    }

private:
    static constexpr int kRunning = -2;
    pid_t pid_ = -1;
    int output_ = -1;
    int status_ = kRunning;
    std::string buffered_;
};
