// talvexctl identify, get and send against the simulator, over TCP and a pseudo-terminal.

#include <string>

#include <gtest/gtest.h>

#include "ctl/ctl_messages.h"
#include "ctl_run_support.h"
#include "link/link_texts.h"
#include "params/parameter_block.h"
#include "params/transfer_frames.h"
#include "transfer/transfer_test_support.h"

namespace {

// Adds a scratch folder to TransferTest, so one test can compare talvexctl's files with the
// operator program's own saves.
class CtlParamsTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        ASSERT_TRUE(folder_.ok());
    }

    // The operator program's own save of set `set`: connect, GET from RAM, then SEND to a
    // file.
    std::string ProgramSave(const SensorSimProcess& sim, int set, const std::string& path) {
        // The order matters. The set is chosen before connecting so the connect's GET reads that
        // set from RAM, and only then does the File radio make SEND write to the queued path.
        SelectSet(set);
        Click(MAINP_RADIO_RAM);
        ConnectTcp(sim);
        Click(MAINP_RADIO_FILE);
        QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
        Click(MAINP_BUTTON_SEND);
        return ReadWholeFile(path);
    }

    // The selector is locked unless TRIGGER is PARA: unlocked here by hand.
    static void SelectSet(int set) {
        SetCtrlAttribute(Panels().main, MAINP_RADIO_PARASET0, ATTR_DIMMED, 0);
        SetCtrlAttribute(Panels().main, MAINP_RADIO_PARASET1, ATTR_DIMMED, 0);
        Click(set == 1 ? MAINP_RADIO_PARASET1 : MAINP_RADIO_PARASET0);
        // ASSERT in a void helper returns only from SelectSet, not from the calling test.
        ASSERT_EQ(Transfer().parameterSet, set);
    }

    TempFolder folder_;
};

TEST_F(CtlParamsTest, IdentifyPrintsTheSensorsText) {
    // --ident sets the simulator's identification text, which identify prints with one newline.
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--ident", "LINE 7 SENSOR"}));
    ASSERT_TRUE(sim.Started());
    const CtlRun run = RunCtl(folder_, "identify " + TcpLink(sim.TcpPort()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "LINE 7 SENSOR\n");
}

TEST_F(CtlParamsTest, GetWritesTheProgramsOwnSaveByteForByte) {
    // Each set gets its own simulator, made and destroyed inside the loop.
    for (int set : {0, 1}) {
        SensorSimProcess sim(SensorSimProcess::TcpArguments());
        ASSERT_TRUE(sim.Started());
        const std::string got = folder_.file("got" + std::to_string(set) + ".ini");
        const CtlRun run = RunCtl(folder_, "get " + TcpLink(sim.TcpPort()) + " --set " +
                                               std::to_string(set) + " -o " + got);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string saved =
            ProgramSave(sim, set, folder_.file("saved" + std::to_string(set) + ".ini"));
        // An empty save would otherwise match an empty get.
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(ReadWholeFile(got), saved) << "set " << set;
        CloseLinkAtShutdown();
    }
}

TEST_F(CtlParamsTest, SendOverSerialChangesExactlyTheEditedWords) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    ASSERT_TRUE(sim.Started());
    const std::string link = SerialLink(sim.PtyPath());
    const std::string before = folder_.file("before.ini");
    // Same get as over TCP, here through --serial with the pseudo-terminal's device path.
    ASSERT_EQ(RunCtl(folder_, "get " + link + " --set 1 -o " + before).status, 0);

    const std::string original = ReadWholeFile(before);
    std::string edited = ReplaceLine(original, "POWER =", "POWER = 777");
    const std::size_t row5 = edited.find("[TEACH VECTOR 5]");
    ASSERT_NE(row5, std::string::npos);
    // The CELL 2 edit is applied only to the text from [TEACH VECTOR 5] on, so the lines before
    // that section stay as they were.
    edited = edited.substr(0, row5) + ReplaceLine(edited.substr(row5), "CELL 2 =", "CELL 2 = 1234");
    // Shows that the edits took effect before anything is sent.
    ASSERT_NE(edited, original);
    const std::string input = folder_.file("edited.ini");
    WriteWholeFile(input, edited);

    const CtlRun send = RunCtl(folder_, "send " + link + " --set 1 -i " + input);
    ASSERT_EQ(send.status, 0) << send.err;
    const std::string after = folder_.file("after.ini");
    ASSERT_EQ(RunCtl(folder_, "get " + link + " --set 1 -o " + after).status, 0);
    // A get after the send must give back exactly the edited file.
    EXPECT_EQ(ReadWholeFile(after), edited);

    // The words no file holds went back as the sensor had them.
    SelectSet(1);
    ConnectSerial(sim, 4);
    // For every row up to kMaxTeachRows, the TRW_SPARE word of set 1 must still equal the
    // simulator's own value.
    for (int row = 0; row < kMaxTeachRows; ++row) {
        EXPECT_EQ(TeachWord(Blocks(), row, TRW_SPARE), SimSpare(1, row)) << "row " << row;
    }
}

TEST_F(CtlParamsTest, APlausibilityCountGivesStatusOneAndItsText) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    const std::string link = TcpLink(sim.TcpPort());
    const std::string file = folder_.file("p.ini");
    ASSERT_EQ(RunCtl(folder_, "get " + link + " -o " + file).status, 0);
    // The simulator now reports a plausibility count of 3, so send ends with status 1.
    ASSERT_EQ(sim.Command("plausibility 3"), "OK");
    const CtlRun run = RunCtl(folder_, "send " + link + " -i " + file);
    EXPECT_EQ(run.status, 1);
    // One line, naming the link.
    const std::string line = "talvexctl: 127.0.0.1:" + std::to_string(sim.TcpPort()) + ": " +
                             OneLine(RamPlausibilityMessage(3)) + "\n";
    // find, not equality, because standard error may hold other lines around this one.
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
}

TEST_F(CtlParamsTest, ASilentSensorTimesOutWithTheLinksText) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    // With the simulator silenced, identify waits out its timeout and prints nothing to standard
    // output.
    ASSERT_EQ(sim.Command("fault silence 0"), "OK");
    const CtlRun run = RunCtl(folder_, "identify " + TcpLink(sim.TcpPort()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("TIMEOUT!"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(CtlParamsTest, AFileThatCannotBeTakenLeavesTheSensorUntouched) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    const std::string link = TcpLink(sim.TcpPort());
    const std::string notParameters = folder_.file("other.ini");
    // A file with a GENERAL INFO header whose FILE TYPE is not "Parameter File".
    WriteWholeFile(notParameters,
                   "[GENERAL INFO]\r\nFILE TYPE: = \"Table Attributes\"\r\n[PARAMETER]\r\n");
    ASSERT_EQ(sim.Command("orders reset"), "OK");

    const CtlRun missing = RunCtl(folder_, "send " + link + " -i " + folder_.file("none.ini"));
    // File problems give status 2, apart from status 1 for sensor errors.
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("could not be read"), std::string::npos) << missing.err;
    const CtlRun refused = RunCtl(folder_, "send " + link + " -i " + notParameters);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Selected file is not a parameter file!"), std::string::npos);
    // Neither refusal sent a single order to the sensor.
    EXPECT_EQ(sim.Command("orders"), "ORDERS");

    // --force takes it: every missing item its default, listed on standard error.
    const CtlRun forced = RunCtl(folder_, "send " + link + " --force -i " + notParameters);
    EXPECT_EQ(forced.status, 0) << forced.err;
    // POWER, missing from this file, appears in the list of items set to their defaults.
    EXPECT_NE(forced.err.find("POWER"), std::string::npos) << forced.err;
}

TEST_F(CtlParamsTest, AnOutputThatCannotBeWrittenGivesStatusTwo) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    const CtlRun run =
        RunCtl(folder_, "get " + TcpLink(sim.TcpPort()) + " -o " + folder_.file("no/such.ini"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
}

class CtlParamsV10Test : public CtlParamsTest {
protected:
    // The fixture's profile becomes kVersion10, so the program's own save follows the 1.0 layout.
    const VersionProfile& Profile() const override { return kVersion10; }
};

TEST_F(CtlParamsV10Test, AVersion10SensorGivesTheVersion10ProgramsSave) {
    // With 31 rows, [TEACH VECTOR 30] is the last section and [TEACH VECTOR 31] must be absent.
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--rows", "31"}));
    ASSERT_TRUE(sim.Started());
    const std::string got = folder_.file("got.ini");
    // --v10 comes before the link and is still taken, so the option order is free.
    const CtlRun run = RunCtl(folder_, "get --v10 " + TcpLink(sim.TcpPort()) + " -o " + got);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = ReadWholeFile(got);
    EXPECT_NE(text.find("[TEACH VECTOR 30]"), std::string::npos);
    EXPECT_EQ(text.find("[TEACH VECTOR 31]"), std::string::npos);
    EXPECT_EQ(text, ProgramSave(sim, 0, folder_.file("saved.ini")));
}

} // namespace
