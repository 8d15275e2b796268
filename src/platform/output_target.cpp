/*
 * Sorts an output path into standard output ("-"), a FIFO, a character device, a folder, a regular
 * file or a new file, and records why it can't be written, with an empty problem meaning it can.
 * Regular and new files get their links resolved, and the check for replacing a file is whether
 * its folder takes a new file. Stream targets are then opened with OpenOutputStream, written with
 * WriteOutputStream and closed with CloseOutputStream. The close leaves descriptors 0 to 2 open,
 * so standard output survives.
 */
#include "platform/output_target.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stop_signals.h"

namespace {

// Limits how many links FollowLinks follows, so a loop of links still ends.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/a" gives "/", "a/b/c" gives "a/b", and "name" gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every symbolic link followed, also when the last one names nothing yet.
std::string FollowLinks(const std::string& path) {
    std::string at = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info {};
        // Stops at the first path that is missing or is not a link, so a dangling link yields the
        // path it names.
        if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            break;
        }
        char target[PATH_MAX];
        // readlink adds no terminating null, so the returned length bounds the string built next.
        const ssize_t length = readlink(at.c_str(), target, sizeof target - 1);
        if (length <= 0) {
            break;
        }
        const std::string next(target, static_cast<std::size_t>(length));
        // A relative target is taken from the link's own folder: a link "/x/out" to "../y" gives
        // "/x/../y".
        at = next.front() == '/' ? next : FolderOf(at) + "/" + next;
    }
    return at;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

// A file can be created (and so a replacement renamed) in the folder.
std::string FolderTakesFiles(const std::string& folder) {
    // mkstemp replaces the trailing XXXXXX in place, so it needs the writable buffer of probe.
    std::string probe = folder + "/.talvexctl-probe-XXXXXX";
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0) {
        // An empty string means a file could be created; otherwise the text says why not.
        return ErrorText(errno);
    }
    close(descriptor);
    unlink(probe.c_str());
    return "";
}

} // namespace

OutputTarget ExamineOutputTarget(const std::string& path, bool appending) {
    OutputTarget target;
    target.path = path;
    if (path == "-") {
        target.kind = OutputKind::StandardOutput;
        return target;
    }
    struct stat info {};
    // stat follows links, so a link to a FIFO is sorted as a FIFO.
    if (stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            target.problem = ErrorText(errno);
            return target;
        }
        target.kind = OutputKind::NewFile;
        // For a missing path, the link chain is followed so that the folder probed is the one the
        // file would really land in.
        target.path = FollowLinks(path);
        target.problem = FolderTakesFiles(FolderOf(target.path));
        return target;
    }
    if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
        target.kind = S_ISFIFO(info.st_mode) ? OutputKind::Fifo : OutputKind::CharacterDevice;
        // The device or FIFO itself must be writable, since nothing new is created there.
        target.problem = access(path.c_str(), W_OK) == 0 ? "" : ErrorText(errno);
        return target;
    }
    if (S_ISDIR(info.st_mode)) {
        target.kind = OutputKind::Folder;
        target.problem = ErrorText(EISDIR);
        return target;
    }
    if (!S_ISREG(info.st_mode)) {
        target.problem = "neither a file, a FIFO nor a character device";
        return target;
    }
    target.kind = OutputKind::RegularFile;
    char resolved[PATH_MAX];
    // If realpath fails, the path stays as given.
    if (realpath(path.c_str(), resolved) != nullptr) {
        target.path = resolved;
    }
    // Appending writes the existing file, so only its write permission matters; replacing needs a
    // new file in its folder.
    if (appending) {
        target.problem = access(target.path.c_str(), W_OK) == 0 ? "" : ErrorText(errno);
    } else {
        target.problem = FolderTakesFiles(FolderOf(target.path));
    }
    return target;
}

bool IsStreamTarget(OutputKind kind) {
    return kind == OutputKind::StandardOutput || kind == OutputKind::Fifo ||
           kind == OutputKind::CharacterDevice;
}

int OpenOutputStream(const OutputTarget& target) {
    if (target.kind == OutputKind::StandardOutput) {
        return STDOUT_FILENO;
    }
    if (!IsStreamTarget(target.kind)) {
        // Regular and new files are not opened here and give -1.
        return -1;
    }
    // Interrupted by a stop signal, the open fails rather than waiting on for a reader.
    return open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

int WriteOutputStream(int descriptor, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        // Short writes are normal on pipes; the loop resumes after the bytes already taken.
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EPIPE) {
            return OUTPUT_READER_GONE;
        } else if (written < 0 && errno == EINTR) {
            // Another signal's handler is no reason to give the text up.
            if (StopSignalReceived() != 0) {
                return OUTPUT_INTERRUPTED;
            }
        } else {
            // A write of zero bytes or any other error ends the write as failed.
            return OUTPUT_FAILED;
        }
    }
    return OUTPUT_WRITTEN;
}

void CloseOutputStream(int descriptor) {
    // Descriptors 0 to 2 are never closed, so the STDOUT_FILENO given for "-" stays usable.
    if (descriptor > STDERR_FILENO) {
        close(descriptor);
    }
}

bool OutputIsTerminal(int descriptor) {
    // The -1 from OpenOutputStream counts as not a terminal.
    return descriptor >= 0 && isatty(descriptor) != 0;
}
