/*
 * Starts a child process with posix_spawn, with a new pipe on its stdin and another on its stdout.
 * Both pipes are created close-on-exec; the file actions dup2 the child's ends onto descriptors 0
 * and 1, and dup2 clears close-on-exec on the copy, so those two reach the child. After the spawn
 * the parent closes the child's ends and keeps the write end of stdin and the read end of stdout.
 */
#include "sensor-sim/launch/spawn_with_pipes.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace tsim {

ChildPipes spawnWithPipes(const std::string& program, const std::vector<std::string>& arguments) {
    ChildPipes child;
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    if (::pipe2(toChild, O_CLOEXEC) != 0) {
        return child;
    }
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    // The mask and default dispositions set here apply in the child only because the flags below
    // request them.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // posix_spawn takes char* const[], hence the const_casts; the strings outlive the call, and
    // the list must end in a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const bool started =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) == 0;
    // The action and attribute objects are released whether or not the spawn succeeded; the parent
    // then closes its copies of the child's ends, so the child sees end of input once toChild is
    // closed and reads on fromChild end when the child exits.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The kept ends are closed as well, and the returned pid stays -1.
    if (!started) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return child;
    }
    child.pid = pid;
    child.toChild = toChild[1];
    child.fromChild = fromChild[0];
    return child;
}

} // namespace tsim
