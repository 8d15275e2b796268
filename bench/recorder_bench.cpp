// End-to-end speed of the triggered recording: the program's real panels offscreen, the
// real START TRIG. RECORD against the sensor simulator, which sends its frames unasked.
// Prints, in one run:
//   - local TCP, the simulator sending as fast as the connection takes frames: rows written
//     per second (each row opened, written and closed), CPU time per row and the CPU share,
//     and the rows against the frames the simulator counted;
//   - the bare row rate: AppendRecordRow alone, without link or displays;
//   - a pseudo-terminal paced at 115200 baud, the simulator again as fast as the line
//     takes frames: rows per second beside the line-rate limit 115200 / (48 x 10), the CPU
//     share, and frames lost or rows missing against the simulator's count.
//
// The simulator is told to send a fixed number of frames and then fall quiet; a timer in
// the event processing presses STOP RECORD (clears the running flag) once that many rows
// have been written, or when the time is up.
//
//     build/<dir>/bin/recorder_bench [tcp-frames] [tcp|serial]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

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
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "platform/testing/test_probes.h"
#include "platform/timefiles.h"
#include "process_cpu_time.h"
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

// The rows in the record file (no header: the file was not chosen through the dialog).
long RowsInFile(const std::string& path) {
    std::string text;
    if (ReadWholeFile(path, text) < 0) {
        return 0;
    }
    long rows = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++rows;
    }
    return rows;
}

struct StopAfter {
    long rows = 0;
    double deadline = 0;
};

void StopWhenEnough(void* data) {
    const auto* stop = static_cast<StopAfter*>(data);
    if (GoFlags().goRunning != 0 &&
        (Recorder().openEndedCounter >= stop->rows || Timer() > stop->deadline)) {
        GoFlags().goRunning = 0; // as STOP RECORD does
    }
}

// START TRIG. RECORD on the recorder page in the triggered mode, stopped once `rows`
// rows have been recorded.
RunResult RunTriggered(long rows, double maxSeconds) {
    RemoveFile(FilePaths().recorderFile);
    OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_RECORDER);
    OperatorChooseItem(Page(PAGE_RECORDER), REC_RING_MODE, RECORD_TRIGGERED);
    QueueConfirm(true);
    StopAfter stop{rows, Timer() + maxSeconds};
    const int timer = StartRepeatingTimer(5, StopWhenEnough, &stop);
    const double cpu0 = CpuSeconds();
    const double t0 = Timer();
    OperatorClickCtrl(Page(PAGE_RECORDER), REC_BUTTON_START_TRIG_REC, CLICK_LEFT);
    RunResult result;
    result.wall = Timer() - t0;
    result.cpu = CpuSeconds() - cpu0;
    StopRepeatingTimer(timer);
    result.rows = RowsInFile(FilePaths().recorderFile);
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
    std::printf("  simulator sent %ld frames; %ld rows written, %ld missing, %u lost in writing\n",
                sent, r.rows, sent - r.rows, Recorder().rowsLost);
}

} // namespace

int main(int argc, char** argv) {
    const long tcpFrames = argc > 1 ? std::max(100L, std::atol(argv[1])) : 20000;
    const std::string only = argc > 2 ? argv[2] : "";
    const long serialFrames = 1000;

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

    std::printf("Triggered recording with the live displays (talvexscope11, offscreen)\n\n");
    if (only != "serial") {
        std::printf("Local TCP, simulator sending as fast as the connection takes frames:\n");
        SensorSimProcess sim(SensorSimProcess::TcpArguments(
            {"--trigger-rate", "0", "--trigger-frames", std::to_string(tcpFrames)}));
        if (!Connect(sim, false, 0)) {
            std::fprintf(stderr, "no TCP connection to the simulator: %s\n",
                         sim.FirstLine().c_str());
            return 1;
        }
        const RunResult r = RunTriggered(tcpFrames, 120.0);
        PrintRun("triggered recording", r);
        PrintCounts(SimulatorSent(sim), r);
        PrintRun("AppendRecordRow alone", RunBareRows(tcpFrames));
        std::printf("\n");
        CloseLinkAtShutdown();
    }
    if (only != "tcp") {
        const double lineLimit = 115200.0 / (48 * 10);
        std::printf(
            "Pseudo-terminal, simulator paced at 115200 baud, as fast as the line takes frames:\n");
        SensorSimProcess sim(SensorSimProcess::PtyArguments(
            {"--pace", "--trigger-rate", "0", "--trigger-frames", std::to_string(serialFrames)}));
        constexpr int kComPort = 9;
        if (!Connect(sim, true, kComPort)) {
            std::fprintf(stderr, "no serial connection to the simulator: %s\n",
                         sim.FirstLine().c_str());
            return 1;
        }
        const RunResult r = RunTriggered(serialFrames, 60.0);
        PrintRun("triggered recording", r);
        PrintCounts(SimulatorSent(sim), r);
        std::printf(
            "  line-rate limit 115200 / (48 x 10) = %.1f frames/s; recording reaches %.1f %%\n",
            lineLimit, 100.0 * r.RowsPerSecond() / lineLimit);
        std::printf("\n");
        CloseLinkAtShutdown();
        AttachComPortDevice(kComPort, "");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak memory (ru_maxrss): %.1f MB\n", usage.ru_maxrss / 1024.0);
    std::filesystem::remove_all(folder);
    DiscardProgramPanels();
    return 0;
}
