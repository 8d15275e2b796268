#pragma once

// Shared by the graph tests: the test panel, the events its callbacks receive, a folder
// for pictures, and a reader for the BMP pictures SavePanelDisplayToFile writes (so the
// tests can count the pixels a plot paints without reaching into Qt).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/testing/operator_input.h"
#include "support/temp_folder.h"

namespace graph_test {

using ::TempFolder;

enum : int {
    CURSORGRAPH = 7101, // two snapping cursors, zoom, axes 0..100
    STRIP,              // strip chart: 3 traces, 10 points per screen, y -10..10, 1 cursor
    PLAIN,              // no cursors, no zoom, axes 0..10
    FREEGRAPH,          // one cursor that does not snap, axes 0..100
    BUTTON,             // not a graph
    UNPLACED,           // registered, but on no panel
    MARGINGRAPH,        // both axes autoscaled with a margin of 5 %, 1 cursor
};

struct Event {
    int panel;
    int control;
    int event;
    int data1;
    int data2;
};

inline std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
}

inline int RecordEvent(int panel, int control, int event, void*, int data1, int data2) {
    Events().push_back(Event{panel, control, event, data1, data2});
    return 0;
}

inline std::string PanelFile() {
    return std::string(TALVEX_TEST_DATA_DIR) + "/platform/graphs/graph_panels.ui";
}

// Runs the event loop for about the given number of milliseconds (it sleeps between
// events, see ProcessSystemEvents).
inline void Pump(int milliseconds) {
    for (int i = 0; i < milliseconds; ++i) {
        ProcessSystemEvents();
    }
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// An uncompressed 24- or 32-bit BMP, as 0xRRGGBB pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // row 0 at the top

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int Count(uint32_t rgb) const {
        int n = 0;
        for (uint32_t p : pixels) {
            n += p == rgb ? 1 : 0;
        }
        return n;
    }
};

inline uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

inline bool ReadBmp(const std::string& path, Picture& picture) {
    const std::vector<uint8_t> b = ReadBytes(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        return false;
    }
    const uint32_t offset = Le32(b, 10);
    const int width = static_cast<int>(Le32(b, 18));
    const int rawHeight = static_cast<int>(Le32(b, 22));
    const int bits = b[28] | (b[29] << 8);
    const uint32_t compression = Le32(b, 30);
    if ((bits != 24 && bits != 32) || width <= 0 || rawHeight == 0 ||
        (compression != 0 && compression != 3)) {
        return false;
    }
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    const size_t bytesPerPixel = static_cast<size_t>(bits / 8);
    const size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) & ~size_t{3};
    if (offset + stride * static_cast<size_t>(height) > b.size()) {
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            const size_t p = row + static_cast<size_t>(x) * bytesPerPixel;
            picture.pixels[static_cast<size_t>(y) * width + x] =
                (b[p + 2] << 16) | (b[p + 1] << 8) | b[p];
        }
    }
    return true;
}

// Loads the test panel and records what its callbacks receive.
class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const ControlName names[] = {
            {CURSORGRAPH, "CURSORGRAPH"}, {STRIP, "STRIP"},   {PLAIN, "PLAIN"},
            {FREEGRAPH, "FREEGRAPH"},     {BUTTON, "BUTTON"}, {UNPLACED, "UNPLACED"},
            {MARGINGRAPH, "MARGINGRAPH"},
        };
        RegisterControlNames(names, static_cast<int>(std::size(names)));
        RegisterCallback("CBF_GRAPH", RecordEvent);
        RegisterCallback("CBF_GRAPHS", RecordEvent);
        panel_ = LoadPanel(0, PanelFile(), "GRAPHS");
        ASSERT_GT(panel_, 0);
        Events().clear();
    }

    void TearDown() override {
        if (panel_ > 0) {
            DiscardPanel(panel_);
        }
        Events().clear();
    }

    // Shows the panel and lets it settle (first layout and paint).
    void Show() {
        ASSERT_EQ(DisplayPanel(panel_), 0);
        Pump(30);
    }

    static int CountEvents(int control, int event) {
        int n = 0;
        for (const Event& e : Events()) {
            n += e.control == control && e.event == event ? 1 : 0;
        }
        return n;
    }

    // Paints the panel into a BMP and reads it back.
    Picture Snapshot() {
        Picture picture;
        EXPECT_TRUE(folder_.ok());
        const std::string path = folder_.file("panel-" + std::to_string(shots_++) + ".bmp");
        EXPECT_EQ(SavePanelDisplayToFile(panel_, path), 0);
        EXPECT_TRUE(ReadBmp(path, picture)) << path;
        return picture;
    }

    int panel_ = 0;
    TempFolder folder_;
    int shots_ = 0;
};

} // namespace graph_test
