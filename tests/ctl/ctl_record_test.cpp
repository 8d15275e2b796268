// talvexctl record against the simulator: polled over TCP, triggered over a pseudo-terminal,
// in the record file's format.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ctl_run_support.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"
#include "live/measurement_record.h"
#include "live/record_copy.h"
#include "recorder/record_text.h"
#include "transfer/transfer_test_support.h"

namespace {

// Splits the text at each CR LF; a last piece with no CR LF after it is dropped, so only complete
// rows count, e.g. "a\r\nb\r\nc" gives {"a", "b"}, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// "7:1 8:100" -> {7: 1, 8: 100}
std::map<int, int> OrderCounts(const std::string& answer) {
    std::map<int, int> counts;
    // Everything up to and including the first blank is skipped, so the answer is read as a
    // leading word and then pairs: "ORDERS 7:1 8:100" leaves "7:1 8:100". Should an order appear
    // twice, its later count wins.
    std::istringstream in(answer.substr(answer.find(' ') + 1));
    std::string pair;
    while (in >> pair) {
        counts[std::stoi(pair.substr(0, pair.find(':')))] =
            std::stoi(pair.substr(pair.find(':') + 1));
    }
    return counts;
}

class CtlRecordTest : public TransferTest {
protected:
    void SetUp() override {
        // The base's SetUp runs first; the ASSERT on the folder then ends the test before its body
        // when the folder could not be made.
        TransferTest::SetUp();
        ASSERT_TRUE(folder_.ok());
    }

    // The row the program writes for one measurement of the simulator now, with the date
    // and time of `like` (a row of the record file).
    static std::string ProgramRowNow(const std::string& like) {
        // The order is set on the shared areas before the frame is built and exchanged, and the
        // link to the simulator must already be open (ConnectTcp) so that one real measurement
        // comes back into Measurement().
        LinkAreas& a = FrameAreas();
        a.currentOrder = ORD_MEASURE;
        BuildFrame(ORD_MEASURE, 0, 0, 0);
        EXPECT_EQ(ExchangeFrame(static_cast<int>(kHeaderSize)), 1);
        TakeRecordFromReply(a.receive, sizeof a.receive, a.reply.length, Measurement());
        // The date and time are cut from `like` so that only the measured values can differ: for
        // "D\tT\t…" dateEnd is 1 and timeEnd is 3, giving date "D" and time "T".
        const std::size_t dateEnd = like.find('\t');
        const std::size_t timeEnd = like.find('\t', dateEnd + 1);
        std::string row;
        FormatRecordRow(like.substr(0, dateEnd), like.substr(dateEnd + 1, timeEnd - dateEnd - 1),
                        Measurement().record, row);
        // The last two characters are dropped, so the row compares with the ones Lines returns,
        // which carry no CR LF.
        return row.substr(0, row.size() - 2);
    }

    TempFolder folder_;
};

TEST_F(CtlRecordTest, ACountedRecordingGivesThatManyRowsOfTheSensorsRecords) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(sim.Command("target 1200 2300 3400"), "OK");
    // The counts are reset so that the ORD_MEASURE count checked below is the program's 100 alone.
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    const std::string file = folder_.file("rec.dat");
    const CtlRun run =
        RunCtl(folder_, "record " + TcpLink(sim.TcpPort()) + " --count 100 -o " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(OrderCounts(sim.Command("orders"))[ORD_MEASURE], 100);

    const std::string text = ReadWholeFile(file);
    const std::string header = RecordHeaderText(kVersion11.versionText, "");
    ASSERT_EQ(text.substr(0, header.size()), header);
    const std::vector<std::string> rows = Lines(text.substr(header.size()));
    ASSERT_EQ(rows.size(), 100u);
    // The test opens its own connection only after the program has ended and, before the second
    // run, closes it again, since the simulator serves one at a time. With the target held fixed,
    // each fresh measurement should match every recorded row.
    ConnectTcp(sim);
    for (const std::string& row : rows) {
        EXPECT_EQ(row, ProgramRowNow(row));
    }

    // Rows appended to the file later carry no second header. (The simulator serves one
    // connection at a time.)
    CloseLinkAtShutdown();
    // Two more rows are appended to the same file: 100 + 2 gives 102 lines after the single
    // header, and the header's text must not appear again past it.
    ASSERT_EQ(RunCtl(folder_, "record " + TcpLink(sim.TcpPort()) + " --count 2 -o " + file).status,
              0);
    const std::string more = ReadWholeFile(file);
    EXPECT_EQ(Lines(more.substr(header.size())).size(), 102u);
    EXPECT_EQ(more.find("RECORD RESULTS OF", header.size()), std::string::npos);
}

TEST_F(CtlRecordTest, WithoutAFileTheRecordGoesToStandardOutput) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    // Standard output is caught in a file, so the rows appear in run.out and standard error is not
    // a terminal.
    const CtlRun run =
        RunCtl(folder_, "record " + TcpLink(sim.TcpPort()) + " --count 3 --interval 0.05");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string header = RecordHeaderText(kVersion11.versionText, "");
    ASSERT_EQ(run.out.substr(0, header.size()), header);
    EXPECT_EQ(Lines(run.out.substr(header.size())).size(), 3u);
    // Not a terminal: no progress line.
    EXPECT_EQ(run.err, "");
}

TEST_F(CtlRecordTest, ATriggeredRecordingOverSerialTakesEveryFrameThenStopsTheSensor) {
    // The paced simulator triggers at 100 frames a second; --count 50 ends the recording after 50
    // rows, which is what makes the program send the stop order.
    SensorSimProcess sim(SensorSimProcess::PtyArguments({"--pace", "--trigger-rate", "100"}));
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    const std::string file = folder_.file("trig.dat");
    const CtlRun run = RunCtl(folder_, "record " + SerialLink(sim.PtyPath()) +
                                           " --triggered --count 50 -o " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string header = RecordHeaderText(kVersion11.versionText, "");
    EXPECT_EQ(Lines(ReadWholeFile(file).substr(header.size())).size(), 50u);
    // ORD_TRIG_RECORD 1 at the start and 0 at the end.
    EXPECT_EQ(OrderCounts(sim.Command("orders"))[ORD_TRIG_RECORD], 2);
}

TEST_F(CtlRecordTest, AFailingSensorEndsTheRecordingWithStatusOne) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    const std::string file = folder_.file("bad.dat");
    // With the header fault armed before the run, the first reply fails its header check; the
    // program ends with status 1 and reports that check's text.
    ASSERT_EQ(sim.Command("fault bad-header 0"), "OK");
    const CtlRun run =
        RunCtl(folder_, "record " + TcpLink(sim.TcpPort()) + " --count 5 -o " + file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("RECEIVED HEADER FRAME IS INCORRECT!"), std::string::npos) << run.err;
}

} // namespace
