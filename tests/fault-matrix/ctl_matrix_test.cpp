// The matrix's rows of talvexctl: every command against every link fault, over TCP and the
// paced pseudo-terminal. A failure ends the command with exit status 1 and the link's text
// as one line on standard error, exactly once; a fault that does not touch the command's
// replies leaves it at 0 with nothing on standard error. A failed command leaves no output
// file behind (or the rows before the failure, each whole), and the sensor never got an
// order while a reply was still going out. The next command of the table, against the same
// simulator, is the proof that the line still answers.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ctl/ctl_messages.h"
#include "ctl/ctl_run_support.h"
#include "fault_matrix_support.h"

namespace fault_matrix {
namespace {

struct CtlCommand {
    const char* name;
    Meets meets;
    std::string arguments; // after the link
    std::string output;    // the file it writes ("" for none)
    bool rowsFile = false; // the output is a record file: rows up to a failure may stay
    std::vector<std::pair<std::string, const char*>> overrides = {};
};

class FaultMatrixCtl : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TALVEX_TEST_LINK_TIME_SCALE", kMatrixTimeScale, 1);
        ASSERT_TRUE(folder_.ok());
    }

    void Run(Line line) {
        std::vector<std::string> args;
        if (line == Line::Serial) {
            args = SensorSimProcess::PtyArguments({"--pace", "--trigger-period", "10"});
        } else {
            args = SensorSimProcess::TcpArguments({"--trigger-period", "10"});
        }
        SensorSimProcess sim(args);
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        const std::string link =
            line == Line::Tcp ? TcpLink(sim.TcpPort()) : SerialLink(sim.PtyPath());
        const std::string linkName =
            line == Line::Tcp ? "127.0.0.1:" + std::to_string(sim.TcpPort()) : sim.PtyPath();
        // The parameter file that SEND reads, as GET writes it.
        const std::string parameters = folder_.file("parameters.ini");
        const CtlRun got = RunCtl(folder_, "get " + link + " -o " + parameters);
        ASSERT_EQ(got.status, 0) << got.err;

        const std::string out = folder_.file("out");
        const std::vector<CtlCommand> commands = {
            {"identify", Meets::PayloadReply, "identify", "", false, {{"short reply", nullptr}}},
            {"get", Meets::PayloadReply, "get", out},
            {"get --mem eeprom", Meets::PayloadReply, "get --mem eeprom", out},
            // SEND reads the set back after writing it: its replies carry payloads too.
            {"send", Meets::PayloadReply, "send -i " + parameters, ""},
            {"send --mem eeprom", Meets::PayloadReply, "send --mem eeprom -i " + parameters, ""},
            {"hwinfo", Meets::PayloadReply, "hwinfo", out},
            // Unlike the program's recording, a status reply ends the run (exit status 1).
            {"record --count 2",
             Meets::MeasurementReply,
             "record --count 2 --interval 0.01",
             out,
             true,
             {{"status reply 3", "status reply 3 instead of a measurement"}}},
            // As in the program: a lost start reply is answered by the first frame, a shorter
            // frame taken as far as it goes. On the serial line half a start reply runs into the
            // first frame: the header read across them fails.
            {"record --triggered --count 2",
             Meets::PayloadReply,
             "record --triggered --count 2",
             out,
             true,
             {{"silence", nullptr},
              {"short reply", nullptr},
              {"server closes mid-frame@serial", kTextBadHeader}}},
        };
        for (const CtlCommand& command : commands) {
            for (const LinkFault& fault : LinkFaults()) {
                SCOPED_TRACE(testing::Message() << "talvexctl " << command.name << " / "
                                                << fault.name << " / " << LineName(line));
                MatrixOperation row{command.name, command.meets};
                row.overrides = command.overrides;
                const char* expected = ExpectedText(row, fault, line);
                std::filesystem::remove(out);
                ASSERT_EQ(sim.Command("orders reset"), "OK");
                // Every command identifies the sensor first: the fault is held back for the
                // command's own first reply. A rewritten order byte cannot be held back.
                const bool own = std::string(command.name) != "identify" &&
                                 std::string(fault.arm).rfind("reply-order", 0) != 0;
                ASSERT_EQ(sim.Command(std::string(fault.arm) + (own ? " after 7 1" : "")), "OK");
                const std::string words = command.arguments.substr(0, command.arguments.find(' '));
                std::string rest = command.arguments.substr(words.size());
                if (!command.output.empty()) {
                    rest += " -o " + command.output;
                }
                const CtlRun run = RunCtl(folder_, words + " " + link + rest);
                ASSERT_EQ(sim.Command("fault none"), "OK");
                ASSERT_EQ(sim.Command("reply-order none"), "OK");
                if (expected != nullptr) {
                    EXPECT_EQ(run.status, 1) << run.err;
                    const std::string line =
                        "talvexctl: " + linkName + ": " + OneLine(expected) + "\n";
                    EXPECT_EQ(Occurrences(run.err, line), 1) << run.err;
                    if (!command.output.empty() && !command.rowsFile) {
                        EXPECT_FALSE(std::filesystem::exists(command.output));
                    }
                } else {
                    EXPECT_EQ(run.status, 0) << run.err;
                    EXPECT_EQ(run.err, "");
                    if (!command.output.empty()) {
                        EXPECT_TRUE(std::filesystem::exists(command.output));
                    }
                }
                if (command.rowsFile && std::filesystem::exists(command.output)) {
                    const std::string text = ReadWholeFile(command.output);
                    ASSERT_GE(text.size(), 2u);
                    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << text;
                }
                EXPECT_EQ(sim.Command("overlaps"), "OVERLAPS 0");
            }
        }
    }

    TempFolder folder_;
};

TEST_F(FaultMatrixCtl, EveryCommandEveryFaultOverTcp) {
    Run(Line::Tcp);
}

TEST_F(FaultMatrixCtl, EveryCommandEveryFaultOverThePacedSerialLine) {
    Run(Line::Serial);
}

} // namespace
} // namespace fault_matrix
