// talvexctl's outputs by kind, against the simulator over TCP: a regular file is replaced
// whole (get, hwinfo) or appended to (record); a FIFO, a character device and standard
// output are written through and stay what they are; a symbolic link is followed and stays.

#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ctl_run_support.h"
#include "ctl_targets_support.h"
#include "support/sensor_sim_process.h"

namespace {

// StandardOutput is passed to -o as "-" instead of a path.
enum class Target { Regular, Fifo, Device, Symlink, StandardOutput };
enum class Command { Get, HwInfo, Record };

// These names feed the SCOPED_TRACE text. The command names below also build the file names.
const char* Name(Target t) {
    switch (t) {
    case Target::Regular:
        return "regular file";
    case Target::Fifo:
        return "FIFO";
    case Target::Device:
        return "character device";
    case Target::Symlink:
        return "symbolic link";
    case Target::StandardOutput:
        return "-";
    }
    // Reached only for a value outside the enumerators; the return keeps the function from ending
    // without a value.
    return "";
}

// record needs --count to end on its own, and the test later expects exactly these 3 rows.
std::string Arguments(Command c, int port) {
    const std::string link = TcpLink(port);
    switch (c) {
    case Command::Get:
        return "get " + link;
    case Command::HwInfo:
        return "hwinfo " + link;
    case Command::Record:
        return "record " + link + " --count 3";
    }
    return "";
}

const char* Name(Command c) {
    return c == Command::Get ? "get" : c == Command::HwInfo ? "hwinfo" : "record";
}

// What the reader of a FIFO got, read on a thread of its own while talvexctl writes.
class FifoReader {
public:
    // The thread starts in the constructor, and its open of the FIFO waits for a writer. text_ is
    // declared before thread_, so it exists before the thread writes to it.
    explicit FifoReader(const std::string& path)
        : thread_([this, path] { text_ = ReadWholeFile(path); }) {}
    // Joining first makes text_ complete. Finish must run before destruction, because destroying a
    // joinable std::thread ends the program.
    std::string Finish() {
        thread_.join();
        return text_;
    }

private:
    std::string text_;
    std::thread thread_;
};

bool IsKind(const std::string& path, mode_t kind) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link reports as S_IFLNK. A missing path gives
    // false.
    return lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

class CtlOutputTargetsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }
    TempFolder folder_;
};

TEST_F(CtlOutputTargetsTest, EveryKindOfOutputGetsTheTextAndStaysWhatItIs) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    const std::string old = "old text\r\n";
    // Regular comes first among the targets, so reference is set before the other kinds are
    // compared with it.
    for (const Command command : {Command::Get, Command::HwInfo, Command::Record}) {
        // The regular file's text is what every other kind must get (get, hwinfo); a record
        // appended to a file with text carries no header.
        std::string reference;
        for (const Target target : {Target::Regular, Target::Fifo, Target::Device, Target::Symlink,
                                    Target::StandardOutput}) {
            SCOPED_TRACE(std::string(Name(command)) + " to a " + Name(target));
            // Each command reuses one path for every target, so the unlinks clear the previous
            // node, such as a FIFO, before the next kind is made.
            const std::string path = folder_.file(std::string(Name(command)) + "-out");
            const std::string linkTarget = folder_.file(std::string(Name(command)) + "-target");
            unlink(path.c_str());
            unlink(linkTarget.c_str());
            std::string arguments = Arguments(command, sim.TcpPort());
            switch (target) {
            case Target::Regular:
                // The old text shows whether the output replaced the file or appended to it.
                WriteWholeFile(path, old);
                break;
            case Target::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
            case Target::Device:
                // The null device's numbers, in the test's own folder.
                ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
                break;
            case Target::Symlink:
                WriteWholeFile(linkTarget, old);
                ASSERT_EQ(symlink(linkTarget.c_str(), path.c_str()), 0);
                break;
            case Target::StandardOutput:
                break;
            }
            arguments += target == Target::StandardOutput ? " -o -" : " -o " + path;
            std::unique_ptr<FifoReader> reader;
            if (target == Target::Fifo) {
                // The reader must already be waiting. Otherwise talvexctl's open of the FIFO for
                // writing would block with no reader.
                reader = std::make_unique<FifoReader>(path);
            }
            const CtlRun run = RunCtl(folder_, arguments);
            // Joined before any ASSERT can return, so the thread is never left joinable.
            const std::string fifoText = reader ? reader->Finish() : "";
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");

            std::string text;
            switch (target) {
            case Target::Regular:
                EXPECT_TRUE(IsKind(path, S_IFREG));
                text = ReadWholeFile(path);
                break;
            case Target::Fifo:
                EXPECT_TRUE(IsKind(path, S_IFIFO));
                text = fifoText;
                break;
            case Target::Device: {
                struct stat info {};
                ASSERT_EQ(lstat(path.c_str(), &info), 0);
                EXPECT_TRUE(S_ISCHR(info.st_mode));
                EXPECT_EQ(info.st_rdev, makedev(1, 3));
                break;
            }
            case Target::Symlink: {
                EXPECT_TRUE(IsKind(path, S_IFLNK));
                char named[4096] = {};
                // The length sizeof named - 1 keeps the last zeroed byte as a terminator, because
                // readlink adds none.
                ASSERT_GT(readlink(path.c_str(), named, sizeof named - 1), 0);
                EXPECT_EQ(std::string(named), linkTarget);
                EXPECT_TRUE(IsKind(linkTarget, S_IFREG));
                text = ReadWholeFile(linkTarget);
                break;
            }
            case Target::StandardOutput:
                text = run.out;
                break;
            }
            if (target != Target::StandardOutput) {
                // Output meant for a path must not also reach standard output.
                EXPECT_EQ(run.out, "");
            }
            if (target == Target::Device) {
                // The null device keeps nothing, so only its kind and device numbers are checked.
                continue;
            }
            if (command == Command::Record) {
                // A file with text gets the rows appended; a stream gets the header first.
                const bool appended = target == Target::Regular || target == Target::Symlink;
                if (appended) {
                    // The old text must still lead the file. Swapping it for RecordHeader lets
                    // RowsAfterHeader count the rows the same way as for a stream.
                    ASSERT_EQ(text.compare(0, old.size(), old), 0) << text;
                    text = RecordHeader() + text.substr(old.size());
                }
                EXPECT_EQ(RowsAfterHeader(text), 3) << text;
            } else if (target == Target::Regular) {
                reference = text;
                // get and hwinfo replace the file whole, so no trace of the old text may remain.
                EXPECT_EQ(text.find(old), std::string::npos);
                EXPECT_NE(text.find(command == Command::Get ? "FILE TYPE: = \"Parameter File\""
                                                            : "FIRMWARE VERSION:"),
                          std::string::npos)
                    << text;
            } else {
                // Every other kind must get exactly the bytes the regular file got.
                EXPECT_EQ(text, reference);
            }
        }
    }
}

TEST_F(CtlOutputTargetsTest, AnOutputThatCannotBeWrittenLeavesTheSensorUntouched) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    // Clears the simulator's order log, so the final check sees only what these runs sent.
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    const std::string link = TcpLink(sim.TcpPort());
    const std::string missingFolder = folder_.file("no/such.ini");
    // Each case has either a missing parent folder or a folder as its output. Each must end with
    // status 2 before any order is sent.
    const std::string cases[] = {
        "get " + link + " --mem eeprom -o " + missingFolder,
        "get " + link + " -o " + folder_.path(), // a folder
        "hwinfo " + link + " -o " + missingFolder,
        "record " + link + " --count 2 -o " + missingFolder,
        "record " + link + " --triggered -o " + folder_.path(),
    };
    for (const std::string& arguments : cases) {
        const CtlRun run = RunCtl(folder_, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // rfind from position 0 tests that the error starts with the program's prefix.
        EXPECT_EQ(run.err.rfind("talvexctl: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
    }
    // Not even identified: no order reached the sensor, the EEPROM load least of all.
    EXPECT_EQ(sim.Command("orders"), "ORDERS");
}

} // namespace
