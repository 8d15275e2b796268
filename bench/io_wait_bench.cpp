// How long the layer's waits last and what they cost: the event processing with and
// without a bound, a bounded wait ended by a timer, a serial read and a TCP read that time
// out, and a TCP connect to a server that never answers. The tests check what ends each
// wait; the times belong here, where a loaded machine shows as a slow figure rather than a
// failed test. Each reports its wall time per call and `cpu_share`, the process's CPU time
// over the wall time (near 0 for a wait that sleeps, near 1 for one that spins).

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "offscreen_benchmark_main.h"

#include "platform/event_wait.h"
#include "platform/panels.h"
#include "platform/serial.h"
#include "platform/tcp.h"
#include "platform/testing/test_probes.h"
#include "process_cpu_time.h"

namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Runs one wait per iteration and reports the CPU share over all of them.
template <typename Wait> void MeasureWait(benchmark::State& state, Wait wait) {
    const double cpuStart = CpuSeconds();
    const double wallStart = WallSeconds();
    for (auto _ : state) {
        wait();
    }
    const double wall = WallSeconds() - wallStart;
    state.counters["cpu_share"] = wall > 0.0 ? (CpuSeconds() - cpuStart) / wall : 0.0;
}

void BM_ProcessSystemEventsIdle(benchmark::State& state) {
    MeasureWait(state, [] { ProcessSystemEvents(); });
}
BENCHMARK(BM_ProcessSystemEventsIdle)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ProcessSystemEventsFor100ms(benchmark::State& state) {
    MeasureWait(state, [] { ProcessSystemEventsFor(0.1); });
}
BENCHMARK(BM_ProcessSystemEventsFor100ms)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WaitBoundedAt1sEndedByA20msTimer(benchmark::State& state) {
    static int ticks = 0;
    MeasureWait(state, [] {
        ticks = 0;
        const int timer = StartRepeatingTimer(
            20, [](void*) { ++ticks; }, nullptr);
        while (ticks == 0) {
            ProcessSystemEventsFor(1.0);
        }
        StopRepeatingTimer(timer);
    });
}
BENCHMARK(BM_WaitBoundedAt1sEndedByA20msTimer)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SerialReadTimesOutAfter400ms(benchmark::State& state) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    termios mode{};
    tcgetattr(master, &mode);
    cfmakeraw(&mode);
    tcsetattr(master, TCSANOW, &mode);
    constexpr int kPort = 7;
    if (OpenComConfig(kPort, ptsname(master), 115200, 0, 8, 1, 1024, 1024) != 0 ||
        SetComTime(kPort, 0.4) != 0) {
        state.SkipWithError("port not opened");
        ::close(master);
        return;
    }
    char buffer[8];
    MeasureWait(state, [&] { benchmark::DoNotOptimize(ComRd(kPort, buffer, 8)); });
    CloseCom(kPort);
    ::close(master);
}
BENCHMARK(BM_SerialReadTimesOutAfter400ms)->UseRealTime()->Unit(benchmark::kMillisecond);

// A listener on a free port of 127.0.0.1 (backlog 1); its port, or -1.
int Listen(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

void BM_TcpReadTimesOutAfter300ms(benchmark::State& state) {
    int port = 0;
    const int listener = Listen(port);
    unsigned handle = 0;
    if (listener < 0 || ConnectToTCPServer(handle, static_cast<unsigned>(port), "127.0.0.1",
                                           nullptr, nullptr, 2000) < 0) {
        state.SkipWithError("no connection");
        return;
    }
    char buffer[16];
    MeasureWait(state, [&] {
        benchmark::DoNotOptimize(ClientTCPRead(handle, buffer, sizeof buffer, 300));
    });
    DisconnectFromTCPServer(handle);
    ::close(listener);
}
BENCHMARK(BM_TcpReadTimesOutAfter300ms)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TcpConnectTimesOutAfter400ms(benchmark::State& state) {
    // A listener whose accept queue is full drops further connection requests, so a connect
    // to it hangs without any traffic leaving the machine.
    int port = 0;
    const int listener = Listen(port);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<unsigned short>(port));
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    ProcessSystemEventsFor(0.1);
    MeasureWait(state, [&] {
        unsigned handle = 0;
        benchmark::DoNotOptimize(ConnectToTCPServer(handle, static_cast<unsigned>(port),
                                                    "127.0.0.1", nullptr, nullptr, 400));
    });
    for (const int fd : fillers) {
        ::close(fd);
    }
    ::close(listener);
}
BENCHMARK(BM_TcpConnectTimesOutAfter400ms)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
