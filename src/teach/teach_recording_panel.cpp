// Teach panel 2: recording measurements as points, picking one with the cursors, and
// teaching it.

#include "link/frame.h"
#include "link/link.h"
#include "link/link_state.h"
#include "live/measure_once.h"
#include "live/measurement_record.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "params/block_panels.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "teach/control_access.h"
#include "teach/parameter_layout.h"
#include "teach/teach_assist.h"
#include "teach/teach_assist_state.h"
#include "teach/teach_recording.h"
#include "teach/teach_regions.h"
#include "teach/teach_table.h"

namespace {

constexpr int kPointColour = 0xFF0000;
// kGraphs is indexed by the RecordingGraph number, and kDisplays is ordered x, y, intensity, which
// is the order ShowPoint and the teach button rely on.
constexpr int kGraphs[3] = {TP2_GRAPH_XY, TP2_GRAPH_XINT, TP2_GRAPH_YINT};
constexpr int kDisplays[3] = {TP2_NUM_X, TP2_NUM_Y, TP2_NUM_INT};

int Panel() {
    return Panels().teach2;
}

// The counter control doubles as the number of stored points, so setting it to 0 makes the next
// recording overwrite the store from entry 0.
int Counter() {
    return ReadControl(Panel(), TP2_NUM_COUNTER);
}

void ShowPoint(const RecordedPoint& point) {
    const int panel = Panel();
    const double values[3] = {point.x, point.y, point.intensity};
    for (int i = 0; i < 3; ++i) {
        SetCtrlVal(panel, kDisplays[i], static_cast<int>(DisplayedCoordinate(values[i])));
    }
}

void MoveCursors(const RecordedPoint& point) {
    for (int graph = GRAPH_X_Y; graph <= GRAPH_Y_INT; ++graph) {
        double a = 0.0;
        double b = 0.0;
        PointOnGraph(point, graph, a, b);
        // Cursor 1 of each graph goes to the point's pair on that graph, which keeps all three
        // graphs on one point.
        SetGraphCursor(Panel(), kGraphs[graph], 1, a, b);
    }
}

// One accepted measurement: shown, plotted, the cursors on it, stored while there is room.
void RecordPoint(const uint16_t* record) {
    // The three record words from RW_X onward are taken as X, Y and INT.
    const RecordedPoint point{static_cast<double>(record[RW_X]),
                              static_cast<double>(record[RW_X + 1]),
                              static_cast<double>(record[RW_X + 2])};
    ShowPoint(point);
    for (int graph = GRAPH_X_Y; graph <= GRAPH_Y_INT; ++graph) {
        double a = 0.0;
        double b = 0.0;
        PointOnGraph(point, graph, a, b);
        PlotPoint(Panel(), kGraphs[graph], a, b, VAL_SOLID_SQUARE, kPointColour);
    }
    MoveCursors(point);
    // The counter returned is written back so that the next point goes into the next entry of the
    // shared teach-assist store.
    const int count = StoreRecordedPoint(TeachAssist().recorded, Counter(), point);
    SetCtrlVal(Panel(), TP2_NUM_COUNTER, count);
    // Clearing GO running ends the loop in StartTeachRecording once this call returns.
    if (count >= kRecordedPointsMax) {
        GoFlags().goRunning = 0; // the store is full: the recording ends with this point
    }
}

int CBF_ButtonTeachRecVal(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        ShowSubPanel(Panel());
        LayoutTeachAssistants();
    }
    return 0;
}

int CBF_ButtonTP2Start(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    // StartTeachRecording returns only when GO running is cleared, so the second SetButtonsDimmed
    // call comes after the whole recording.
    SetButtonsDimmed(0, 1);
    // The table is copied to the blocks and the regions are redrawn first, so the recording is
    // plotted against what the table holds.
    PanelsToBlock();
    DrawTeachRegions();
    StartTeachRecording();
    SetButtonsDimmed(0, 0);
    return 0;
}

int CBF_ButtonTP2Reset(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    if (ConfirmPopup("ATTENTION!", "Do you really want to reset the table?") == 1) {
        // With the counter at 0, the cursor search finds nothing and falls back to entry 0, which
        // still holds the old point.
        for (int graph : kGraphs) {
            DeleteGraphPlot(Panel(), graph, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
        }
        SetCtrlVal(Panel(), TP2_NUM_COUNTER, 0); // the stored entries stay
    }
    return 0;
}

int CBF_ButtonTP2Teach(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    uint16_t* record = Measurement().record;
    for (int i = 0; i < 3; ++i) {
        // The displays show the picked point truncated to 16 bits and are written into the
        // measurement record, so TeachDataToRow teaches that point and not the last measurement.
        record[RW_X + i] = static_cast<uint16_t>(ReadControl(Panel(), kDisplays[i]));
    }
    TeachDataToRow();
    PanelsToBlock();
    DrawTeachRegions();
    return 0;
}

// The operator moved a graph's cursor: a drag reports every move, a release commits it.
int CursorMoved(int event, int graph) {
    if (event == EVENT_VAL_CHANGED || event == EVENT_COMMIT) {
        SyncTeachCursors(graph);
    }
    return 0;
}

int CBF_GraphXYTP2(int, int, int event, void*, int, int) {
    return CursorMoved(event, GRAPH_X_Y);
}

int CBF_GraphXIntTP2(int, int, int event, void*, int, int) {
    return CursorMoved(event, GRAPH_X_INT);
}

int CBF_GraphYIntTP2(int, int, int event, void*, int, int) {
    return CursorMoved(event, GRAPH_Y_INT);
}

} // namespace

// Measures once per pass until GO running is cleared, which happens here on a failed measurement
// or in RecordPoint when the store fills.
void StartTeachRecording() {
    GoLoopFlags& go = GoFlags();
    go.goRunning = 1;
    while (go.goRunning != 0) {
        const int measured = MeasureOnce();
        if (measured == MEASURE_FAILED) {
            go.goRunning = 0; // shown by the link, which has cleared GO running already
            break;
        }
        // A status reply carries no measurement: nothing to record.
        if (measured == MEASURE_RECORD) {
            RecordPoint(Measurement().record);
        }
    }
}

void SyncTeachCursors(int graph) {
    // The graph number indexes kGraphs, so a number outside 0..2 is ignored.
    if (graph < GRAPH_X_Y || graph > GRAPH_Y_INT) {
        return;
    }
    double a = 0.0;
    double b = 0.0;
    // A negative result means the cursor could not be read, and nothing changes then.
    if (GetGraphCursor(Panel(), kGraphs[graph], 1, a, b) < 0) {
        return;
    }
    const RecordedPoint* points = TeachAssist().recorded;
    // The cursor must sit exactly on a stored pair. Otherwise entry 0 is shown and all three
    // cursors jump to it.
    const RecordedPoint& found = points[FindRecordedPoint(points, Counter(), graph, a, b)];
    ShowPoint(found);
    MoveCursors(found);
}

// Each name is bound to its handler, so these strings must match the callback names the panels
// use.
void RegisterRecordingCallbacks() {
    RegisterCallback("CBF_ButtonTeachRecVal", CBF_ButtonTeachRecVal);
    RegisterCallback("CBF_ButtonTP2Start", CBF_ButtonTP2Start);
    RegisterCallback("CBF_ButtonTP2Reset", CBF_ButtonTP2Reset);
    RegisterCallback("CBF_ButtonTP2Teach", CBF_ButtonTP2Teach);
    RegisterCallback("CBF_GraphXYTP2", CBF_GraphXYTP2);
    RegisterCallback("CBF_GraphXIntTP2", CBF_GraphXIntTP2);
    RegisterCallback("CBF_GraphYIntTP2", CBF_GraphYIntTP2);
}
