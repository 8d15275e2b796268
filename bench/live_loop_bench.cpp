// End-to-end speed of the GO loop: the program's real panels offscreen, the real GO loop
// with every live display, against the sensor simulator over local TCP and over a
// pseudo-terminal paced at 115200 baud. Prints, in one run:
//   - frames per second and CPU time per frame of GO with all displays (TCP), per data page;
//   - the bare exchange rate: the same ORD_MEASURE exchanges without any display (TCP);
//   - GO over the paced serial line beside the line-rate limit of 205.7 frames per second,
//     with the program's CPU time as a share of the wall time, once as it is and once while
//     a second process (started by the benchmark) keeps one core busy;
//   - for each GO run, the time from the press to the first reply, the rate from the first
//     reply to the last (the running loop without its start and end), how often the data
//     window repainted, and the time from one reply to the next (median, 99th percentile,
//     longest);
//   - the program's peak memory.
//
// The loop is stopped from inside as an operator's STOP would stop it: at the loop's cycle
// hook, once it has taken the wanted number of replies, GO running is cleared, and the
// exchange in flight is the last. Frame counts are the simulator's own.
//
//     build/<dir>/bin/live_loop_bench [frames] [tcp|serial]
//
// frames: measurements per TCP run (default 20000; the serial run takes 1000); the second
// argument runs only that half.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/shell.h"
#include "link/frame.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"
#include "live/go_loop.h"
#include "live/live_displays.h"
#include "live/live_hooks.h"
#include "live/measurement_record.h"
#include "live/record_copy.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/serial.h"
#include "platform/tables.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "platform/testing/test_probes.h"
#include "platform/timefiles.h"
#include "process_cpu_time.h"
#include "sensor-sim/launch/spawn_with_pipes.h"
#include "taught_rows.h"

#ifndef TALVEX_BIN_DIR
#define TALVEX_BIN_DIR "."
#endif

namespace {

// CPU time of the calling thread, in seconds.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The simulator as a child process steered by control lines on its stdin.
class Simulator {
public:
    explicit Simulator(const std::vector<std::string>& arguments) {
        const tsim::ChildPipes child =
            tsim::spawnWithPipes(std::string(TALVEX_BIN_DIR) + "/talvex-sensor-sim", arguments);
        pid_ = child.pid;
        in_ = child.toChild;
        out_ = child.fromChild;
        if (pid_ > 0) {
            ReadLine(firstLine_, 10.0);
        }
    }
    ~Simulator() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        close(in_);
        close(out_);
    }
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    const std::string& FirstLine() const { return firstLine_; }
    bool Started() const { return pid_ > 0 && !firstLine_.empty(); }

    std::string Command(const std::string& line) {
        const std::string text = line + "\n";
        if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return std::string();
        }
        std::string answer;
        ReadLine(answer, 5.0);
        return answer;
    }

    // How many ORD_MEASURE frames the simulator has answered since the last reset.
    int Measurements() {
        std::istringstream line(Command("orders"));
        std::string word;
        while (line >> word) {
            if (word.rfind("8:", 0) == 0) {
                return std::atoi(word.c_str() + 2);
            }
        }
        return 0;
    }

private:
    bool ReadLine(std::string& line, double seconds) {
        const double deadline = Timer() + seconds;
        for (;;) {
            const auto end = buffered_.find('\n');
            if (end != std::string::npos) {
                line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return true;
            }
            const double left = deadline - Timer();
            if (left <= 0) {
                return false;
            }
            pollfd ready{out_, POLLIN, 0};
            const int polled = poll(&ready, 1, static_cast<int>(left * 1000) + 1);
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled <= 0) {
                return false;
            }
            char chunk[256];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0) {
                return false;
            }
            buffered_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffered_;
    std::string firstLine_;
};

struct RunResult {
    int frames = 0;
    double wall = 0;
    double cpu = 0;
    double FramesPerSecond() const { return wall > 0 ? frames / wall : 0; }
    double CpuMicrosecondsPerFrame() const { return frames > 0 ? cpu / frames * 1e6 : 0; }
    double CpuShare() const { return wall > 0 ? cpu / wall : 0; }
    // GO only, from the loop's own cycle points: the time from the press to the first
    // reply taken, and the rate between the first and the last reply taken (the loop's
    // running rate, without its start and end).
    double firstReplyMs = 0;
    double runningRate = 0;
    // Repaints of the data panel's window that went through during the run.
    int dataWindowRepaints = 0;
    // Time from one reply taken to the next, in microseconds: median, 99th percentile, longest.
    double gapMedianUs = 0;
    double gap99Us = 0;
    double gapLongestUs = 0;
};

int DataWindowRepaints() {
    int passed = 0;
    bool heldBack = false;
    PanelWindowRepaints(Panels().data, passed, heldBack);
    return passed;
}

// Times of the replies GO took, from the loop's own hook, and how many GO may take: once
// they are there, GO running is cleared as STOP clears it, and the reply in flight is the
// last one. Counting at the loop's hook keeps the benchmark off the simulator's control
// pipe while GO runs: asking the simulator how far it is, as an earlier version did ten
// times a second, held the loop up whenever a reply completed during the question.
struct ReplyLog {
    std::vector<double> times;
    std::size_t wanted = 0;
};
ReplyLog& Replies() {
    static ReplyLog log;
    return log;
}
void NoteReply(GoCyclePoint point) {
    ReplyLog& log = Replies();
    if (point != GO_REPLY_TAKEN || log.times.size() >= log.times.capacity()) {
        return;
    }
    log.times.push_back(Timer());
    if (log.times.size() + 1 >= log.wanted) {
        GoFlags().goRunning = 0; // as STOP does: the reply in flight is the last
    }
}

// The time limit of a run, looked at from the event processing.
struct StopAfter {
    double deadline = 0;
};

void StopWhenTimeIsUp(void* data) {
    const auto* stop = static_cast<StopAfter*>(data);
    if (GoFlags().goRunning != 0 && Timer() > stop->deadline) {
        GoFlags().goRunning = 0; // as STOP does
    }
}

// Presses GO and lets the real loop run until it has taken `frames` replies (or the time is
// up). The frames counted are the simulator's own.
RunResult RunGo(Simulator& sim, int frames, double maxSeconds) {
    sim.Command("orders reset");
    StopAfter stop{Timer() + maxSeconds};
    const int timer = StartRepeatingTimer(100, StopWhenTimeIsUp, &stop);
    ReplyLog& log = Replies();
    log.times.clear();
    log.times.reserve(static_cast<std::size_t>(frames) + 16);
    log.wanted = static_cast<std::size_t>(frames);
    LiveCalls().GoCycle = NoteReply;
    const int repaintsBefore = DataWindowRepaints();
    const double cpu0 = CpuSeconds();
    const double t0 = Timer();
    OperatorClickCtrl(Panels().main, MAINP_BUTTON_GO, CLICK_LEFT);
    RunResult result;
    result.wall = Timer() - t0;
    result.cpu = CpuSeconds() - cpu0;
    result.dataWindowRepaints = DataWindowRepaints() - repaintsBefore;
    LiveCalls().GoCycle = nullptr;
    StopRepeatingTimer(timer);
    const std::vector<double>& replies = log.times;
    if (replies.size() > 1) {
        result.firstReplyMs = (replies.front() - t0) * 1e3;
        result.runningRate =
            static_cast<double>(replies.size() - 1) / (replies.back() - replies.front());
        std::vector<double> gaps;
        gaps.reserve(replies.size());
        for (std::size_t i = 1; i < replies.size(); ++i) {
            gaps.push_back((replies[i] - replies[i - 1]) * 1e6);
        }
        std::sort(gaps.begin(), gaps.end());
        result.gapMedianUs = gaps[gaps.size() / 2];
        result.gap99Us = gaps[gaps.size() * 99 / 100];
        result.gapLongestUs = gaps.back();
    }
    result.frames = sim.Measurements();
    return result;
}

// An operator editing a teach cell while GO runs: the cell changes and its table's change
// event follows (blocks from the panels, all regions drawn again, the graphs rescaled).
struct CellEdits {
    int edits = 0;
};
void EditTeachCell(void* data) {
    auto* edits = static_cast<CellEdits*>(data);
    const int page = Panels().pages[PAGE_TEACH];
    const int value = 1000 + (edits->edits % 2) * 200;
    SetTableCellVal(page, TEACH_TABLE, TablePoint{1, 6}, value);
    CallCtrlCallback(page, TEACH_TABLE, EVENT_VAL_CHANGED, 6, 1);
    ++edits->edits;
}

// GO as RunGo, with a teach cell edited every editPeriodMs milliseconds.
RunResult RunGoEditing(Simulator& sim, int frames, double maxSeconds, int editPeriodMs,
                       int& edits) {
    CellEdits cellEdits;
    const int timer = StartRepeatingTimer(editPeriodMs, EditTeachCell, &cellEdits);
    const RunResult result = RunGo(sim, frames, maxSeconds);
    StopRepeatingTimer(timer);
    edits = cellEdits.edits;
    return result;
}

// The same ORD_MEASURE exchanges, one after the other, with nothing shown.
RunResult RunBareExchanges(Simulator& sim, int frames) {
    sim.Command("orders reset");
    const double cpu0 = CpuSeconds();
    const double t0 = Timer();
    int done = 0;
    for (; done < frames; ++done) {
        FrameAreas().currentOrder = ORD_MEASURE;
        BuildFrame(ORD_MEASURE, 0, 0, 0);
        if (ExchangeFrame(static_cast<int>(kHeaderSize)) != 1) {
            break;
        }
    }
    RunResult result;
    result.wall = Timer() - t0;
    result.cpu = CpuSeconds() - cpu0;
    result.frames = done;
    return result;
}

// A second process that keeps one core busy until it is ended: the load of another program
// on the operator's PC.
class BusyCore {
public:
    BusyCore() {
        pid_ = fork();
        if (pid_ == 0) {
            volatile unsigned long spin = 0;
            for (;;) {
                spin = spin + 1;
            }
        }
    }
    ~BusyCore() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The connection page in front, where the operator connects.
int ConnectionPage() {
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_CONNECTION);
    return Panels().pages[PAGE_CONNECTION];
}

// Where the time of one GO pass goes: the steps of a pass taken one after the other with a
// clock around each (the same calls as the loop's, without its overlap of the displays
// with the next exchange), wall and CPU time per frame. Repaints that the displays queue
// run inside the next exchange's event processing, so they count to the exchange.
void PrintBreakdown(int frames) {
    struct Piece {
        const char* name;
        double wall = 0;
        double cpu = 0;
    };
    Piece pieces[] = {{"exchange (waits, events, repaints)"},
                      {"record + ShowCalibrationLive"},
                      {"UpdateLiveDisplays"},
                      {"PlotLiveGraphs"}};
    int done = 0;
    const auto timed = [](Piece& piece, auto&& step) {
        const double w0 = Timer();
        const double c0 = ThreadCpuSeconds();
        const auto result = step();
        piece.wall += Timer() - w0;
        piece.cpu += ThreadCpuSeconds() - c0;
        return result;
    };
    for (; done < frames; ++done) {
        LinkAreas& a = FrameAreas();
        const int result = timed(pieces[0], [&] {
            a.currentOrder = ORD_MEASURE;
            BuildFrame(ORD_MEASURE, 0, 0, 0);
            return ExchangeFrame(static_cast<int>(kHeaderSize));
        });
        if (result != 1) {
            break;
        }
        timed(pieces[1], [&] {
            TakeRecordFromReply(a.receive, sizeof a.receive, a.reply.length, Measurement());
            ShowCalibrationLive();
            return 0;
        });
        timed(pieces[2], [] {
            UpdateLiveDisplays();
            return 0;
        });
        timed(pieces[3], [] {
            PlotLiveGraphs();
            return 0;
        });
    }
    std::printf("  breakdown of a pass over %d frames (us per frame, wall / main-thread CPU):\n",
                done);
    for (const Piece& piece : pieces) {
        std::printf("    %-36s %8.1f / %8.1f\n", piece.name,
                    done > 0 ? piece.wall / done * 1e6 : 0.0,
                    done > 0 ? piece.cpu / done * 1e6 : 0.0);
    }
}

bool ConnectTcp(Simulator& sim) {
    const std::string prefix = "TCP PORT ";
    if (sim.FirstLine().rfind(prefix, 0) != 0) {
        return false;
    }
    const int page = ConnectionPage();
    OperatorChooseItem(page, CONN_RING_INTERFACE, 1);
    OperatorType(page, CONN_COMBO_SERVER, "127.0.0.1");
    OperatorType(page, CONN_STRING_PORT_NUMBER, sim.FirstLine().substr(prefix.size()));
    OperatorClickCtrl(page, CONN_BUTTON_TRY_TO_CONNECT, CLICK_LEFT);
    return Connection().linkOk == 1;
}

bool ConnectSerial(Simulator& sim, int comPort) {
    const std::string prefix = "PTY ";
    if (sim.FirstLine().rfind(prefix, 0) != 0 ||
        AttachComPortDevice(comPort, sim.FirstLine().substr(prefix.size())) != 0) {
        return false;
    }
    const int page = ConnectionPage();
    OperatorChooseItem(page, CONN_RING_INTERFACE, 0);
    OperatorType(page, CONN_NUM_COM_PORT, std::to_string(comPort));
    OperatorClickCtrl(page, CONN_BUTTON_TRY_TO_CONNECT, CLICK_LEFT);
    return Connection().linkOk == 1;
}

// The program's panels as the operator sees them during GO: the main panel with the
// parameter page, the data panel with the given data page.
void ShowDataPage(int dataPage) {
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER);
    ShowSubPanel(Panels().data);
    SetActiveTabPage(Panels().data, DATAP_TAB_DATA, dataPage);
}

void PrintRun(const char* what, const RunResult& r) {
    std::printf("  %-34s %7d frames %7.2f s %9.1f frames/s %8.1f us CPU/frame %5.1f %% CPU\n", what,
                r.frames, r.wall, r.FramesPerSecond(), r.CpuMicrosecondsPerFrame(),
                100.0 * r.CpuShare());
    if (r.runningRate > 0) {
        std::printf("  %-34s first reply %.1f ms after the press; %.1f frames/s from the first "
                    "reply to the last; data window repainted %.1f times a second\n",
                    "", r.firstReplyMs, r.runningRate,
                    r.wall > 0 ? r.dataWindowRepaints / r.wall : 0.0);
        std::printf("  %-34s reply to reply: median %.0f us, 99th percentile %.0f us, longest "
                    "%.0f us\n",
                    "", r.gapMedianUs, r.gap99Us, r.gapLongestUs);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int tcpFrames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
    const std::string only = argc > 2 ? argv[2] : "";
    const int serialFrames = 1000;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::signal(SIGPIPE, SIG_IGN);
    if (!LoadProgramPanels(kVersion11, 0, nullptr)) {
        std::fprintf(stderr, "the program's panels could not be loaded\n");
        return 1;
    }
    // A failure shown during the run must not wait for a person.
    UseScriptedOperator();
    DisplayPanel(Panels().main);

    static const char* const kDataPages[] = {"RGB", "X Y INT", "2D", "3D"};
    std::printf("GO loop with every live display (talvexscope11, offscreen)\n\n");
    RunResult allPages;
    double bareRate = 0;
    if (only != "serial") {
        std::printf("Local TCP, simulator unpaced:\n");
        Simulator sim({"--tcp", "0", "--stdin-control"});
        if (!sim.Started() || !ConnectTcp(sim)) {
            std::fprintf(stderr, "no TCP connection to the simulator: %s\n",
                         sim.FirstLine().c_str());
            return 1;
        }
        for (int page = 0; page < 4; ++page) {
            ShowDataPage(page);
            const RunResult r = RunGo(sim, tcpFrames, 60.0);
            const std::string what = std::string("GO, data page ") + kDataPages[page];
            PrintRun(what.c_str(), r);
            allPages.frames += r.frames;
            allPages.wall += r.wall;
            allPages.cpu += r.cpu;
        }
        PrintRun("GO, all four pages together", allPages);
        // The region drawing after each teach-table edit, with 64 taught rows.
        TeachSixtyFourRows();
        ShowDataPage(2);
        const RunResult quiet = RunGo(sim, tcpFrames, 60.0);
        PrintRun("GO, data page 2D, 64 taught rows", quiet);
        int edits = 0;
        const RunResult editing = RunGoEditing(sim, tcpFrames, 60.0, 100, edits);
        PrintRun("GO, data page 2D, 64 taught rows, a teach cell edited every 100 ms", editing);
        std::printf("  %d edits; frame rate while editing / without: %.2f\n", edits,
                    quiet.FramesPerSecond() > 0
                        ? editing.FramesPerSecond() / quiet.FramesPerSecond()
                        : 0.0);
        const RunResult bare = RunBareExchanges(sim, tcpFrames);
        PrintRun("bare ORD_MEASURE exchanges", bare);
        bareRate = bare.FramesPerSecond();
        std::printf("  GO with every display / bare exchange rate: %.2f (goal >= 0.8)\n",
                    bareRate > 0 ? allPages.FramesPerSecond() / bareRate : 0.0);
        ShowDataPage(0);
        PrintBreakdown(tcpFrames / 4);
        std::printf("\n");
        CloseLinkAtShutdown();
    }

    const double lineLimit = 115200.0 / (56 * 10); // 8 + 48 bytes per frame, 10 bits a byte
    if (only != "tcp") {
        std::printf("Pseudo-terminal, simulator paced at 115200 baud (8N1):\n");
        Simulator sim({"--pty", "--pace", "--stdin-control"});
        constexpr int kComPort = 9;
        if (!sim.Started() || !ConnectSerial(sim, kComPort)) {
            std::fprintf(stderr, "no serial connection to the simulator: %s\n",
                         sim.FirstLine().c_str());
            return 1;
        }
        ShowDataPage(0);
        const RunResult go = RunGo(sim, serialFrames, 60.0);
        PrintRun("GO, data page RGB", go);
        RunResult loaded;
        {
            const BusyCore busy;
            if (!busy.Started()) {
                std::fprintf(stderr, "the busy process could not be started\n");
                return 1;
            }
            loaded = RunGo(sim, serialFrames, 60.0);
        }
        PrintRun("GO, data page RGB, one core busy", loaded);
        std::printf(
            "  GO reaches %.1f %% of the line-rate limit at %.1f %% CPU (goals >= 98 %%, <= "
            "6 %%)\n",
            100.0 * go.FramesPerSecond() / lineLimit, 100.0 * go.CpuShare());
        std::printf(
            "  GO with one core busy reaches %.1f %% of it at %.1f %% CPU (goal >= 95 %%)\n",
            100.0 * loaded.FramesPerSecond() / lineLimit, 100.0 * loaded.CpuShare());
        const RunResult bare = RunBareExchanges(sim, serialFrames / 2);
        PrintRun("bare ORD_MEASURE exchanges", bare);
        std::printf("  line-rate limit 115200 / (56 x 10) = %.1f frames/s\n", lineLimit);
        std::printf("  bare exchanges reach %.1f %% of it\n",
                    100.0 * bare.FramesPerSecond() / lineLimit);
        PrintBreakdown(serialFrames / 2);
        std::printf("\n");
        CloseLinkAtShutdown();
        AttachComPortDevice(kComPort, "");
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak memory (ru_maxrss): %.1f MB\n", usage.ru_maxrss / 1024.0);
    DiscardProgramPanels();
    return 0;
}
