// Showing a frame runs thousands of times a second during GO: once the displays have been
// drawn, redrawing the strip charts and rescaling the colour graphs must not allocate.
// The calls of the global operator new are counted (Qt's own containers allocate with
// malloc and are not seen here).

#include <string>
#include <vector>

#include "live_test_support.h"
#include "support/new_counter.h"

namespace {

using LiveAllocations = LivePanelsTest;

// Allocations in 500 frames after a warm-up, in one calculation mode.
enum class Frames {
    // A moving record, and only the graphs redrawn.
    MovingGraphsOnly,
    // The same record each frame on every display: the shown numbers keep their text,
    // which leaves out the labels' own text rendering and counts the program's work.
    RepeatedEveryDisplay,
};

long CountedFrames(int mode, Frames kind) {
    SetCtrlVal(Panels().pages[PAGE_PARAMETER], PARA_RING_CALC_MODE, mode);
    Extent() = {100, 3000, 200, 2500, 0, 4000};
    // Warm up: the first frames set the charts' widths and draw everything once.
    for (int n = 0; n < 3; ++n) {
        UpdateLiveDisplays();
        PlotLiveGraphs();
    }
    RefreshGraphs();
    new_counter::Start();
    for (int n = 0; n < 500; ++n) {
        if (kind == Frames::RepeatedEveryDisplay) {
            UpdateLiveDisplays();
        } else {
            uint16_t* record = Measurement().record;
            record[RW_RED] = static_cast<uint16_t>(n % 4096);
            record[RW_X] = static_cast<uint16_t>(n % 5000); // beyond the extent and back
            record[RW_INT] = static_cast<uint16_t>((7 * n) % 5000);
        }
        PlotLiveGraphs();
    }
    return new_counter::Stop();
}

// The counter counts: allocations the compiler cannot leave out (their pointers escape)
// are seen one by one, and Start begins again from zero. Without this a counter that never
// counts would let the tests below pass.
TEST(NewCounter, CountsEveryAllocationWhileOn) {
    new_counter::Start();
    for (int n = 0; n < 3; ++n) {
        int* single = new int(n);
        asm volatile("" : : "g"(single) : "memory");
        delete single;
    }
    std::vector<char> block(1000);
    asm volatile("" : : "g"(block.data()) : "memory");
    std::string text(200, 'x');
    asm volatile("" : : "g"(text.data()) : "memory");
    EXPECT_EQ(new_counter::Stop(), 5);

    new_counter::Start();
    EXPECT_EQ(new_counter::Stop(), 0);
    // Not counted while off.
    std::string after(300, 'y');
    asm volatile("" : : "g"(after.data()) : "memory");
    new_counter::Start();
    EXPECT_EQ(new_counter::Stop(), 0);
}

TEST_F(LiveAllocations, RedrawingTheLiveGraphsDoesNotAllocate) {
    for (int mode : {0, 1, 2, 3}) {
        EXPECT_EQ(CountedFrames(mode, Frames::MovingGraphsOnly), 0) << "calculation mode " << mode;
    }
}

TEST_F(LiveAllocations, ShowingARepeatedFrameOnEveryDisplayDoesNotAllocate) {
    for (int mode : {0, 3}) {
        EXPECT_EQ(CountedFrames(mode, Frames::RepeatedEveryDisplay), 0)
            << "calculation mode " << mode;
    }
}

} // namespace
