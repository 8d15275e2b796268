// End-to-end speed, memory and accounting of the recordings: the program's real panels
// offscreen, the real START TRIG. RECORD against the sensor simulator, which sends its frames
// unasked, and the interval recording's own step against the simulator. Runs:
//   - tcp: local TCP, the simulator sending a fixed number of frames as fast as the connection
//     takes them (fewer than the receive backlog holds): rows written per second (each row
//     opened, written and closed), CPU time per row and the CPU share, the rows against the
//     frames the simulator counted; then AppendRecordRow alone, without link or displays;
//   - serial: a pseudo-terminal paced at 115200 baud, the simulator again as fast as the line
//     takes frames: rows per second beside the line-rate limit 115200 / (48 x 10);
//   - overload: local TCP, a burst of frames larger than the receive backlog (64 MB) as fast
//     as the connection takes them: the recording ends by itself; frames sent, rows and
//     reported dropped frames, which must add up exactly;
//   - memory: local TCP, the simulator triggered at a fixed rate the recording keeps up with,
//     for a number of rows: resident memory after 100 000 and 1 000 000 rows and at the end,
//     the peak, rows per second, and the largest backlog of frames sent but not yet recorded;
//   - interval: the continuous interval recording's step (one ORD_MEASURE exchange, the
//     displays, the row) without its wait, against the simulator over local TCP: resident
//     memory after 100 000 rows and at the end, and exchanges per second.
//
//     build/<dir>/bin/recorder_bench [count] [tcp|serial|overload|memory|interval] [rate]
//
// count is the frames (tcp, overload) or rows (memory, interval) of the run selected; rate
// the memory run's trigger rate in frames per second (default 5000; the run says whether the
// recording kept up with it). Without a selection
// every run goes with its default count.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "app/shell.h"
#include "link/link.h"
#include "link/link_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/serial.h"
#include "platform/tcp.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "platform/testing/test_probes.h"
#include "platform/timefiles.h"
#include "process_cpu_time.h"
#include "recorder/record_text.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"
#include "settings/file_paths.h"
#include "support/sensor_sim_process.h"

namespace {

struct RunResult {
    long rows = 0;
    double wall = 0;
    double cpu = 0;
    double RowsPerSecond() const { return wall > 0 ? rows / wall : 0; }
    double CpuMicrosecondsPerRow() const { return rows > 0 ? cpu / rows * 1e6 : 0; }
    double CpuShare() const { return wall > 0 ? cpu / wall : 0; }
};

void PrintRun(const char* what, const RunResult& r) {
    std::printf("  %-34s %7ld rows %7.2f s %9.1f rows/s %8.1f us CPU/row %5.1f %% CPU\n", what,
                r.rows, r.wall, r.RowsPerSecond(), r.CpuMicrosecondsPerRow(), 100.0 * r.CpuShare());
}

int Page(int page) {
    return Panels().pages[page];
}

bool Connect(SensorSimProcess& sim, bool serial, int comPort) {
    if (!sim.Started()) {
        return false;
    }
    OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_CONNECTION);
    const int page = Page(PAGE_CONNECTION);
    if (serial) {
        if (AttachComPortDevice(comPort, sim.PtyPath()) != 0) {
            return false;
        }
        OperatorChooseItem(page, CONN_RING_INTERFACE, 0);
        OperatorType(page, CONN_NUM_COM_PORT, std::to_string(comPort));
    } else {
        OperatorChooseItem(page, CONN_RING_INTERFACE, 1);
        OperatorType(page, CONN_COMBO_SERVER, "127.0.0.1");
        OperatorType(page, CONN_STRING_PORT_NUMBER, std::to_string(sim.TcpPort()));
    }
    OperatorClickCtrl(page, CONN_BUTTON_TRY_TO_CONNECT, CLICK_LEFT);
    return Connection().linkOk == 1;
}

// The rows in the record file (no header: the file was not chosen through the dialog),
// read in pieces, so that counting the rows of a long run does not raise the peak memory.
long RowsInFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> piece(1 << 20);
    long rows = 0;
    char last = '\0';
    while (file) {
        file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const std::streamsize got = file.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            rows += (last == '\r' && piece[static_cast<size_t>(i)] == '\n') ? 1 : 0;
            last = piece[static_cast<size_t>(i)];
        }
    }
    return rows;
}

// A figure of /proc/self/status in MB ("VmRSS:" now, "VmHWM:" the peak); -1 when unknown.
double StatusMegabytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::atof(line.c_str() + std::string(key).size()) / 1024.0;
        }
    }
    return -1.0;
}

double ResidentMb() {
    return StatusMegabytes("VmRSS:");
}

long SimulatorSent(SensorSimProcess& sim);

struct StopAfter {
    long rows = 0;
    double deadline = 0;
    // Resident memory once 100 000 and 1 000 000 rows are in (-1 until then).
    double rssAt100k = -1.0;
    double rssAt1M = -1.0;
    // With a simulator: the frames sent but not yet recorded (in the receive backlog or on
    // the way), sampled twice a second; the largest seen.
    SensorSimProcess* sim = nullptr;
    double nextSample = 0.0;
    long largestLag = 0;
    double peakAtEnd = -1.0; // VmHWM once the recording has ended
};

constexpr double kLagSampleSeconds = 0.5;

void StopWhenEnough(void* data) {
    auto* stop = static_cast<StopAfter*>(data);
    const double rows = Recorder().openEndedCounter;
    if (stop->sim != nullptr && Timer() >= stop->nextSample) {
        stop->nextSample = Timer() + kLagSampleSeconds;
        const long lag = SimulatorSent(*stop->sim) - static_cast<long>(rows);
        stop->largestLag = std::max(stop->largestLag, lag);
    }
    if (stop->rssAt100k < 0 && rows >= 100000) {
        stop->rssAt100k = ResidentMb();
    }
    if (stop->rssAt1M < 0 && rows >= 1000000) {
        stop->rssAt1M = ResidentMb();
    }
    if (GoFlags().goRunning != 0 && (rows >= stop->rows || Timer() > stop->deadline)) {
        GoFlags().goRunning = 0; // as STOP RECORD does
    }
}

// START TRIG. RECORD on the recorder page in the triggered mode, stopped once `rows`
// rows have been recorded.
RunResult RunTriggered(long rows, double maxSeconds, StopAfter* samples = nullptr) {
    RemoveFile(FilePaths().recorderFile);
    OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_RECORDER);
    OperatorChooseItem(Page(PAGE_RECORDER), REC_RING_MODE, RECORD_TRIGGERED);
    QueueConfirm(true);
    StopAfter stop{rows, Timer() + maxSeconds};
    if (samples != nullptr) {
        stop.sim = samples->sim;
    }
    const int timer = StartRepeatingTimer(5, StopWhenEnough, &stop);
    const double cpu0 = CpuSeconds();
    const double t0 = Timer();
    OperatorClickCtrl(Page(PAGE_RECORDER), REC_BUTTON_START_TRIG_REC, CLICK_LEFT);
    RunResult result;
    result.wall = Timer() - t0;
    result.cpu = CpuSeconds() - cpu0;
    StopRepeatingTimer(timer);
    stop.peakAtEnd = StatusMegabytes("VmHWM:");
    result.rows = RowsInFile(FilePaths().recorderFile);
    if (samples != nullptr) {
        *samples = stop;
    }
    return result;
}

RunResult RunBareRows(long rows) {
    RemoveFile(FilePaths().recorderFile);
    const double cpu0 = CpuSeconds();
    const double t0 = Timer();
    for (long i = 0; i < rows; ++i) {
        AppendRecordRow();
    }
    RunResult result;
    result.wall = Timer() - t0;
    result.cpu = CpuSeconds() - cpu0;
    result.rows = RowsInFile(FilePaths().recorderFile);
    return result;
}

long SimulatorSent(SensorSimProcess& sim) {
    const std::string line = sim.Command("triggered");
    return line.rfind("TRIGGERED ", 0) == 0 ? std::atol(line.c_str() + 10) : -1;
}

void PrintCounts(long sent, const RunResult& r) {
    const RecordingTally& t = Recorder().tally;
    const long long accounted = r.rows + static_cast<long long>(t.framesDropped);
    std::printf("  simulator sent %ld frames; %ld rows written, %llu reported dropped%s, %u lost "
                "in writing; rows + dropped = sent: %s\n",
                sent, r.rows, static_cast<unsigned long long>(t.framesDropped),
                t.overloaded ? " (recording ended by the full backlog)" : "", t.rowsLost,
                accounted == sent ? "yes" : "NO");
}

SensorSimProcess* ConnectedTcpSim(const std::vector<std::string>& args) {
    auto* sim = new SensorSimProcess(SensorSimProcess::TcpArguments(args));
    if (!Connect(*sim, false, 0)) {
        std::fprintf(stderr, "no TCP connection to the simulator: %s\n", sim->FirstLine().c_str());
        delete sim;
        return nullptr;
    }
    return sim;
}

bool RunTcpSpeed(long frames) {
    std::printf("Local TCP, simulator sending %ld frames as fast as the connection takes them:\n",
                frames);
    SensorSimProcess* sim =
        ConnectedTcpSim({"--trigger-rate", "0", "--trigger-frames", std::to_string(frames)});
    if (sim == nullptr) {
        return false;
    }
    const RunResult r = RunTriggered(frames, 300.0);
    PrintRun("triggered recording", r);
    PrintCounts(SimulatorSent(*sim), r);
    PrintRun("AppendRecordRow alone", RunBareRows(std::min(frames, 200000L)));
    std::printf("\n");
    CloseLinkAtShutdown();
    delete sim;
    return true;
}

bool RunOverload(long frames) {
    std::printf("Local TCP overload: a burst of %ld frames (%.0f MB) as fast as the connection "
                "takes them, receive backlog limit %.0f MB:\n",
                frames, frames * 48.0 / 1e6, TcpBacklogLimit() / (1024.0 * 1024.0));
    SensorSimProcess* sim =
        ConnectedTcpSim({"--trigger-rate", "0", "--trigger-frames", std::to_string(frames)});
    if (sim == nullptr) {
        return false;
    }
    const double before = ResidentMb();
    const RunResult r = RunTriggered(frames, 600.0);
    PrintRun("triggered recording, overloaded", r);
    PrintCounts(SimulatorSent(*sim), r);
    std::printf("  resident memory %.1f MB before, %.1f MB after\n\n", before, ResidentMb());
    CloseLinkAtShutdown();
    delete sim;
    return true;
}

bool RunMemory(long rows, long rate) {
    std::printf("Local TCP, simulator triggered at %ld frames/s, %ld rows:\n", rate, rows);
    SensorSimProcess* sim = ConnectedTcpSim({"--trigger-rate", std::to_string(rate)});
    if (sim == nullptr) {
        return false;
    }
    const double before = ResidentMb();
    StopAfter samples;
    samples.sim = sim;
    const RunResult r = RunTriggered(rows, rows / static_cast<double>(rate) * 3.0 + 60.0, &samples);
    PrintRun("triggered recording", r);
    PrintCounts(SimulatorSent(*sim), r);
    const double lagMb = samples.largestLag * 48.0 / (1024.0 * 1024.0);
    std::printf("  largest backlog (frames sent, not yet rows; sampled every %.1f s): %ld frames, "
                "%.1f MB, %.1f %% of the %.0f MB limit: %s\n",
                kLagSampleSeconds, samples.largestLag, lagMb,
                100.0 * lagMb * 1024.0 * 1024.0 / static_cast<double>(TcpBacklogLimit()),
                TcpBacklogLimit() / (1024.0 * 1024.0),
                samples.largestLag <= rate ? "the recording kept up (under a second's frames)"
                                           : "the recording fell behind the trigger rate");
    // The simulator may fall short of its rate (it runs on the same machine and sends only
    // what the connection takes), so a small backlog alone does not show that the rate
    // was met.
    std::printf("  rows per second %.1f %% of the trigger rate\n",
                100.0 * r.RowsPerSecond() / static_cast<double>(rate));
    const double end = ResidentMb();
    const double peak = samples.peakAtEnd;
    char growth[64] = "not reached";
    if (samples.rssAt1M >= 0 && samples.rssAt100k >= 0) {
        std::snprintf(growth, sizeof growth, "%+.1f MB from 100 000",
                      samples.rssAt1M - samples.rssAt100k);
    }
    std::printf("  resident memory: %.1f MB before, %.1f MB after 100 000 rows, %.1f MB after "
                "1 000 000 rows (%s; goal within 20 MB), %.1f MB at the end; peak %.1f MB (goal "
                "under 200 MB)\n\n",
                before, samples.rssAt100k, samples.rssAt1M, growth, end, peak);
    CloseLinkAtShutdown();
    delete sim;
    return true;
}

bool RunInterval(long rows) {
    std::printf("Continuous interval recording's step without its wait, local TCP, %ld rows:\n",
                rows);
    SensorSimProcess* sim = ConnectedTcpSim({});
    if (sim == nullptr) {
        return false;
    }
    RemoveFile(FilePaths().recorderFile);
    OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_RECORDER);
    OperatorChooseItem(Page(PAGE_RECORDER), REC_RING_MODE, RECORD_CONTINUOUS);
    Recorder().openEndedCounter = 0.0;
    Recorder().tally = RecordingTally{};
    GoFlags().goRunning = 1;
    const double before = ResidentMb();
    double at100k = -1.0;
    const double cpu0 = CpuSeconds();
    const double t0 = Timer();
    for (long i = 0; i < rows && GoFlags().goRunning != 0; ++i) {
        RecordIntervalStep(1);
        if (i + 1 == 100000) {
            at100k = ResidentMb();
        }
    }
    GoFlags().goRunning = 0;
    RunResult r;
    r.wall = Timer() - t0;
    r.cpu = CpuSeconds() - cpu0;
    r.rows = RowsInFile(FilePaths().recorderFile);
    PrintRun("interval recording steps", r);
    const double end = ResidentMb();
    std::printf("  resident memory: %.1f MB before, %.1f MB after 100 000 rows, %.1f MB at the "
                "end (growth from the start %.1f MB; goal under 20 MB)\n\n",
                before, at100k, end, end - before);
    CloseLinkAtShutdown();
    delete sim;
    return true;
}

bool RunSerial(long frames) {
    const double lineLimit = 115200.0 / (48 * 10);
    std::printf(
        "Pseudo-terminal, simulator paced at 115200 baud, as fast as the line takes frames:\n");
    SensorSimProcess sim(SensorSimProcess::PtyArguments(
        {"--pace", "--trigger-rate", "0", "--trigger-frames", std::to_string(frames)}));
    constexpr int kComPort = 9;
    if (!Connect(sim, true, kComPort)) {
        std::fprintf(stderr, "no serial connection to the simulator: %s\n",
                     sim.FirstLine().c_str());
        return false;
    }
    const RunResult r = RunTriggered(frames, 60.0);
    PrintRun("triggered recording", r);
    PrintCounts(SimulatorSent(sim), r);
    std::printf(
        "  line-rate limit 115200 / (48 x 10) = %.1f frames/s; recording reaches %.1f %%\n\n",
        lineLimit, 100.0 * r.RowsPerSecond() / lineLimit);
    CloseLinkAtShutdown();
    AttachComPortDevice(kComPort, "");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::max(100L, std::atol(argv[1])) : 0;
    const std::string only = argc > 2 ? argv[2] : "";
    const long rate = argc > 3 ? std::max(1L, std::atol(argv[3])) : 5000;
    const auto countOr = [&](long fallback) {
        return count > 0 && !only.empty() ? count : fallback;
    };
    const auto selected = [&](const char* run) { return only.empty() || only == run; };

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!LoadProgramPanels(kVersion11, 0, nullptr)) {
        std::fprintf(stderr, "the program's panels could not be loaded\n");
        return 1;
    }
    UseScriptedOperator();
    DisplayPanel(Panels().main);
    // The data panel's live displays are fed with every row, as while the operator watches.
    ShowSubPanel(Panels().data);
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("talvex-recorder-bench-" + std::to_string(getpid())))
                                   .string();
    std::filesystem::create_directories(folder);
    FilePaths().recorderFile = folder + "/RecordFile.dat";

    std::printf("Recordings with the live displays (talvexscope11, offscreen)\n\n");
    bool ok = true;
    // The memory run first, so that the peak it prints is its own.
    if (ok && selected("memory")) {
        ok = RunMemory(countOr(1000000), rate);
    }
    if (ok && selected("tcp")) {
        ok = RunTcpSpeed(countOr(20000));
    }
    if (ok && selected("overload")) {
        ok = RunOverload(countOr(3000000));
    }
    if (ok && selected("interval")) {
        ok = RunInterval(countOr(200000));
    }
    if (ok && selected("serial")) {
        ok = RunSerial(countOr(1000));
    }
    std::printf("Peak resident memory (VmHWM): %.1f MB\n", StatusMegabytes("VmHWM:"));
    std::filesystem::remove_all(folder);
    DiscardProgramPanels();
    return ok ? 0 : 1;
}
