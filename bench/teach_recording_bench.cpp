// End-to-end speed of teach by recording: the program's real panels offscreen, teach panel 2
// in front, its START pressed as the operator does, against the sensor simulator over local
// TCP, unpaced, with the light drifting, until the store's 60000th point ends the recording.
// Prints, in one run:
//   - points per second over the whole recording, and over the first and the last 1000
//     points, with the ratio of the two;
//   - a full repaint of the panel's three graphs with 3 x 60000 points (the points copied
//     from their cached images), and one that must draw every point anew (an axis change);
//   - a cursor move by the operator onto a recorded point, with SyncTeachCursors and the
//     cursors painted;
//   - the program's resident memory at the first point and at the 60000th;
//   - how often the program and the simulator ran on one CPU, by tenths and over the first
//     and the last 1000 points;
//   - the longest pauses between two samples, with the point where each ended.
//
//     build/<dir>/bin/teach_recording_bench [one-cpu|two-cpus]
//
// Every point is an exchange with the simulator, which runs on the same machine: each waits
// for the other in turn. Where the two run decides much of the pace: on one CPU a wake-up
// is a switch on that CPU, on two it is a wake-up from idle of the other (in a virtual
// machine tens of microseconds each way, and system time of the program as well). The
// system places them and may move them during a run; one-cpu and two-cpus fix the
// placement (the simulator, started by the program, inherits its CPU; with two-cpus it is
// then moved to the other), so that the program's own cost per point can be told from the
// placement's.
//
// The points per second come from a 1 ms timer in the loop's event processing that notes
// the counter display with the time and the CPUs of both processes; the memory from
// /proc/self/statm.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/shell.h"
#include "link/link.h"
#include "link/link_state.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "platform/testing/test_probes.h"
#include "platform/timefiles.h"
#include "process_cpu_time.h"
#include "resident_memory.h"
#include "sensor-sim/launch/spawn_with_pipes.h"
#include "teach/teach_assist_state.h"

#ifndef TALVEX_BIN_DIR
#define TALVEX_BIN_DIR "."
#endif

namespace {

// The simulator's TCP port from its first line ("TCP PORT n"), or "" when it did not start.
std::string StartSimulator(tsim::ChildPipes& child) {
    child = tsim::spawnWithPipes(std::string(TALVEX_BIN_DIR) + "/talvex-sensor-sim",
                                 {"--tcp", "0", "--stdin-control"});
    std::string line;
    char c = 0;
    pollfd ready{child.fromChild, POLLIN, 0};
    while (child.pid > 0 && poll(&ready, 1, 10000) > 0 && read(child.fromChild, &c, 1) == 1 &&
           c != '\n') {
        line += c;
    }
    const std::string prefix = "TCP PORT ";
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string();
}

// The CPU a process last ran on, from its open /proc/<pid>/stat (field 39), or -1.
int LastCpu(int statFile) {
    char text[1024];
    const ssize_t n = statFile < 0 ? -1 : pread(statFile, text, sizeof text - 1, 0);
    if (n <= 0) {
        return -1;
    }
    text[n] = '\0';
    // The name in parentheses may hold spaces: count the fields after its closing one.
    const char* p = std::strrchr(text, ')');
    for (int field = 2; p != nullptr && field < 39; ++field) {
        p = std::strchr(p + 1, ' ');
    }
    return p == nullptr ? -1 : std::atoi(p + 1);
}

// Pins the calling process (or pid) to one CPU; false when the system refuses.
bool PinTo(pid_t pid, int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(pid, sizeof set, &set) == 0;
}

// The counter display, the clock and where both processes ran, noted every millisecond
// during the recording.
struct Sample {
    double time;
    double cpu; // CPU time of this process
    int count;
    bool together; // the program and the simulator last ran on one CPU
};
struct Progress {
    std::vector<Sample> samples;
    double firstPointMegabytes = 0;
    int simulatorStat = -1;
};

void NoteProgress(void* data) {
    auto* progress = static_cast<Progress*>(data);
    int count = 0;
    GetCtrlVal(Panels().teach2, TP2_NUM_COUNTER, count);
    if (progress->firstPointMegabytes == 0 && count > 0) {
        progress->firstPointMegabytes = ResidentMegabytes();
    }
    if (progress->samples.size() < progress->samples.capacity()) {
        const bool together = sched_getcpu() == LastCpu(progress->simulatorStat);
        progress->samples.push_back(Sample{Timer(), CpuSeconds(), count, together});
    }
}

// The share (percent) of the samples from `from` to `to` points taken with both processes
// on one CPU.
double TogetherBetween(const std::vector<Sample>& samples, int from, int to) {
    int all = 0;
    int together = 0;
    for (const Sample& s : samples) {
        if (s.count >= from && s.count < to) {
            ++all;
            together += s.together ? 1 : 0;
        }
    }
    return all > 0 ? 100.0 * together / all : 0.0;
}

// The time (or, with cpu, the process's CPU time) the counter took from `from` to `to`
// points, from the samples around them.
double SecondsBetween(const std::vector<Sample>& samples, int from, int to, bool cpu = false) {
    double start = -1;
    double end = -1;
    for (const Sample& s : samples) {
        if (start < 0 && s.count >= from) {
            start = cpu ? s.cpu : s.time;
        }
        if (end < 0 && s.count >= to) {
            end = cpu ? s.cpu : s.time;
        }
    }
    return start < 0 || end < 0 ? 0 : end - start;
}

// Milliseconds per call of `step`, over `rounds` calls.
template <typename Step> double MillisecondsPer(int rounds, Step step) {
    const double t0 = Timer();
    for (int i = 0; i < rounds; ++i) {
        step(i);
    }
    return (Timer() - t0) * 1000.0 / rounds;
}

constexpr int kGraphs[3] = {TP2_GRAPH_XY, TP2_GRAPH_XINT, TP2_GRAPH_YINT};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::signal(SIGPIPE, SIG_IGN);
    const std::string placement = argc > 1 ? argv[1] : "";
    if (!placement.empty() && placement != "one-cpu" && placement != "two-cpus") {
        std::fprintf(stderr, "usage: teach_recording_bench [one-cpu|two-cpus]\n");
        return 2;
    }
    // The simulator inherits the CPU; two-cpus moves it to the next one below.
    const int programCpu = sched_getcpu();
    if (!placement.empty() && !PinTo(0, programCpu)) {
        std::fprintf(stderr, "the program could not be pinned to CPU %d\n", programCpu);
        return 1;
    }
    if (!LoadProgramPanels(kVersion11, 0, nullptr)) {
        std::fprintf(stderr, "the program's panels could not be loaded\n");
        return 1;
    }
    UseScriptedOperator();
    DisplayPanel(Panels().main);
    tsim::ChildPipes sim;
    const std::string port = StartSimulator(sim);
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    if (placement == "two-cpus" && (cpus < 2 || !PinTo(sim.pid, (programCpu + 1) % cpus))) {
        std::fprintf(stderr, "the simulator could not be moved to another CPU\n");
        return 1;
    }
    const int connection = Panels().pages[PAGE_CONNECTION];
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_CONNECTION);
    OperatorChooseItem(connection, CONN_RING_INTERFACE, 1);
    OperatorType(connection, CONN_COMBO_SERVER, "127.0.0.1");
    OperatorType(connection, CONN_STRING_PORT_NUMBER, port);
    OperatorClickCtrl(connection, CONN_BUTTON_TRY_TO_CONNECT, CLICK_LEFT);
    if (port.empty() || Connection().linkOk != 1) {
        std::fprintf(stderr, "no TCP connection to the simulator\n");
        return 1;
    }
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_TEACH);
    OperatorClickCtrl(Panels().pages[PAGE_TEACH], TEACH_BUTTON_TEACH_REC_VAL, CLICK_LEFT);
    const int panel = Panels().teach2;

    Progress progress;
    progress.samples.reserve(200000);
    progress.simulatorStat =
        open(("/proc/" + std::to_string(sim.pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    const int timer = StartRepeatingTimer(1, NoteProgress, &progress);
    const double t0 = Timer();
    const double cpu0 = CpuSeconds();
    OperatorClickCtrl(panel, TP2_BUTTON_START, CLICK_LEFT); // returns at the 60000th point
    const double wall = Timer() - t0;
    const double cpu = CpuSeconds() - cpu0;
    StopRepeatingTimer(timer);
    const double lastPointMegabytes = ResidentMegabytes();
    int count = 0;
    GetCtrlVal(panel, TP2_NUM_COUNTER, count);
    progress.samples.push_back(
        Sample{t0 + wall, cpu0 + cpu, count, sched_getcpu() == LastCpu(progress.simulatorStat)});
    // (the loop ended with the last point)

    std::printf("Teach by recording against the simulator (local TCP, unpaced, light drifting), "
                "%s\n",
                placement == "one-cpu"    ? "both on one CPU"
                : placement == "two-cpus" ? "each on a CPU of its own"
                                          : "where the system places them");
    const double first = SecondsBetween(progress.samples, 1, 1001);
    const double last = SecondsBetween(progress.samples, count - 1000, count);
    std::printf("  %d points in %.2f s: %.0f points/s\n", count, wall, count / wall);
    std::printf("  first 1000 points: %.0f points/s; last 1000: %.0f points/s; last/first %.2f\n",
                first > 0 ? 1000 / first : 0.0, last > 0 ? 1000 / last : 0.0,
                last > 0 ? first / last : 0.0);
    // The program's own CPU time per point: what the graphs cost, whatever else the machine
    // (and the simulator) does meanwhile.
    const double firstCpu = SecondsBetween(progress.samples, 1, 1001, true);
    const double lastCpu = SecondsBetween(progress.samples, count - 1000, count, true);
    std::printf("  program CPU: %.0f points per CPU second over the whole recording; first 1000 "
                "points %.1f us/point, last 1000 %.1f us/point; last/first rate %.2f\n",
                cpu > 0 ? count / cpu : 0.0, firstCpu * 1000.0, lastCpu * 1000.0,
                lastCpu > 0 ? firstCpu / lastCpu : 0.0);
    // A step of the program that takes long shows as a long pause between two samples (the
    // timer fires between points only), at the same point in every run; other processes
    // taking the CPU show at random points.
    std::vector<std::pair<double, int>> pauses;
    for (size_t i = 1; i < progress.samples.size(); ++i) {
        pauses.emplace_back(progress.samples[i].time - progress.samples[i - 1].time,
                            progress.samples[i].count);
    }
    std::sort(pauses.rbegin(), pauses.rend());
    std::printf("  longest pauses between samples (ms at point):");
    for (size_t i = 0; i < 5 && i < pauses.size(); ++i) {
        std::printf(" %.1f at %d", pauses[i].first * 1000.0, pauses[i].second);
    }
    std::printf("\n");
    std::printf("  points/s by tenths of the recording:");
    for (int tenth = 0; tenth < 10; ++tenth) {
        const double seconds =
            SecondsBetween(progress.samples, 1 + count * tenth / 10, count * (tenth + 1) / 10);
        std::printf(" %.0f", seconds > 0 ? count / 10.0 / seconds : 0.0);
    }
    std::printf("\n  program CPU us/point by tenths:");
    for (int tenth = 0; tenth < 10; ++tenth) {
        const double seconds = SecondsBetween(progress.samples, 1 + count * tenth / 10,
                                              count * (tenth + 1) / 10, true);
        std::printf(" %.1f", seconds * 1e6 / (count / 10.0));
    }
    std::printf("\n  program and simulator on one CPU, %% of the time by tenths:");
    for (int tenth = 0; tenth < 10; ++tenth) {
        std::printf(" %.0f", TogetherBetween(progress.samples, 1 + count * tenth / 10,
                                             count * (tenth + 1) / 10));
    }
    std::printf("; first 1000 points %.0f %%, last 1000 %.0f %%\n",
                TogetherBetween(progress.samples, 1, 1001),
                TogetherBetween(progress.samples, count - 1000, count + 1));

    // A title change makes every graph repaint whole: the clouds copy their cached images.
    RefreshGraphs();
    const double repaint = MillisecondsPer(20, [&](int i) {
        for (int graph : kGraphs) {
            SetCtrlAttribute(panel, graph, ATTR_LABEL_TEXT, i % 2 == 0 ? "A" : "B");
        }
        RefreshGraphs();
    });
    std::printf("  full repaint of the three graphs (3 x %d points): %.2f ms\n", count, repaint);
    const double redraw = MillisecondsPer(10, [&](int i) {
        for (int graph : kGraphs) {
            double min = 0;
            double max = 0;
            int mode = 0;
            GetAxisScalingMode(panel, graph, VAL_XAXIS, mode, min, max);
            SetAxisScalingMode(panel, graph, VAL_XAXIS, VAL_MANUAL, min - 1 - i, max + 1 + i);
        }
        RefreshGraphs();
    });
    std::printf("  repaint after an axis change (every point drawn anew): %.2f ms\n", redraw);

    // The operator drags the X-INT cursor from one recorded point to another.
    const RecordedPoint* points = TeachAssist().recorded;
    const double move = MillisecondsPer(20, [&](int i) {
        const RecordedPoint& p = points[(i * 2999) % count];
        OperatorMoveGraphCursor(panel, TP2_GRAPH_XINT, 1, p.x, p.intensity);
        RefreshGraphs();
    });
    std::printf("  cursor move with SyncTeachCursors, cursors painted: %.2f ms\n", move);
    std::printf("  resident memory: %.1f MB at the first point, %.1f MB at the %dth: +%.1f MB\n",
                progress.firstPointMegabytes, lastPointMegabytes, count,
                lastPointMegabytes - progress.firstPointMegabytes);
    std::printf("  goals: >= 10000 points/s, last/first >= 0.80, repaint < 50 ms, cursor move "
                "< 20 ms, memory growth < 30 MB\n");

    CloseLinkAtShutdown();
    if (progress.simulatorStat >= 0) {
        close(progress.simulatorStat);
    }
    if (sim.pid > 0) {
        kill(sim.pid, SIGTERM);
        int status = 0;
        waitpid(sim.pid, &status, 0);
    }
    return 0;
}
