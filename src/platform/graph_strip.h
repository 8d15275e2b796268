#pragma once

// Inside the layer only: the data of a strip chart.
//
// Each trace keeps its latest points in a ring of pointsPerScreen values (allocated once,
// when the chart is made or its points per screen change), so plotting costs only writing
// the values. At repaint time the ring is copied into the traces' QCPGraphs: point i (the
// i-th oldest) at x = i, written in place, so a full chart paints without allocating.

#include <vector>

#include "platform/graph_qcp.h"

namespace platform_detail {

class StripChart {
public:
    static constexpr int kMaxTraces = 16;
    static constexpr int kMinPoints = 2;
    static constexpr int kMaxPoints = 1000000;

    // colors: one 0xRRGGBB per trace (missing ones get a default).
    StripChart(QCustomPlot* plot, int traces, int pointsPerScreen, const std::vector<int>& colors);
    StripChart(const StripChart&) = delete;
    StripChart& operator=(const StripChart&) = delete;

    int Traces() const { return traces_; }
    int PointsPerScreen() const { return points_; }
    int Filled() const { return filled_; }

    // Values interleaved by trace; UIE_BAD_VALUE_TYPE (and nothing plotted) when the count
    // is negative or not a multiple of the number of traces.
    int Plot(const double* values, int count);
    void Clear();
    // Empties the chart and keeps pointsPerScreen points per trace from now on.
    void Resize(int pointsPerScreen);
    // Copies the kept points of a trace (0-based), oldest first; returns the count.
    int CopyTrace(int trace, double* values, int maxCount) const;
    // Writes the kept points into the trace graphs when they changed.
    void Sync();

    // Trace attributes (trace 0-based): UIE_OK, UIE_BAD_ATTRIBUTE or UIE_BAD_VALUE_TYPE.
    int SetTraceAttribute(int trace, int attribute, int value);
    int GetTraceAttribute(int trace, int attribute, int& value) const;

private:
    struct Trace {
        QCPGraph* graph = nullptr;
        int color = 0;
        int pointStyle = 1; // VAL_SIMPLE_DOT: a plain line
        bool visible = true;
    };
    void ApplyTraceLook(Trace& trace);
    void Put(int slot, const double* row);

    QCustomPlot* plot_;
    int traces_;
    int points_;
    std::vector<double> ring_; // trace-major: ring_[trace * points_ + slot]
    int head_ = 0;             // slot of the oldest point
    int filled_ = 0;
    bool changed_ = true;
    std::vector<Trace> trace_;
};

} // namespace platform_detail
