// talvexctl hwinfo: the hardware info file as the connection page writes it.

#include <string>

#include <gtest/gtest.h>

#include "calibration/hardware_info_file.h"
#include "ctl_run_support.h"
#include "transfer/transfer_test_support.h"

namespace {

// Builds on TransferTest so that one test can run talvexctl as its own process and also drive the
// operator program's connection page against the same simulator.
class CtlHwInfoTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        // Every output path below lives in this folder, so the test stops here if the folder could
        // not be made.
        ASSERT_TRUE(folder_.ok());
    }
    TempFolder folder_;
};

TEST_F(CtlHwInfoTest, TheFileIsTheConnectionPagesByteForByte) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    const std::string got = folder_.file("ctl.ini");
    // talvexctl runs and finishes before the program connects, so the two never share the
    // simulator at the same moment.
    const CtlRun run = RunCtl(folder_, "hwinfo " + TcpLink(sim.TcpPort()) + " -o " + got);
    ASSERT_EQ(run.status, 0) << run.err;

    ConnectTcp(sim);
    const std::string saved = folder_.file("program.ini");
    QueueFileSelection(saved, VAL_NEW_FILE_SELECTED);
    WriteHardwareInfoFile();
    const std::string program = ReadWholeFile(saved);
    // Checking the section first keeps two empty files from passing as equal.
    ASSERT_NE(program.find("[HARDWARE INFO]"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(got), program);
}

TEST_F(CtlHwInfoTest, ASensorThatRefusesGivesStatusOneAndNoFile) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    const std::string got = folder_.file("ctl.ini");
    // The sensor answers the identification with a status reply: it carried nothing out.
    ASSERT_EQ(sim.Command("status 1"), "OK");
    const CtlRun run = RunCtl(folder_, "hwinfo " + TcpLink(sim.TcpPort()) + " -o " + got);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err, "");
    // An empty read means the file is absent or empty, so the refusal wrote nothing.
    EXPECT_EQ(ReadWholeFile(got), "");
}

} // namespace
