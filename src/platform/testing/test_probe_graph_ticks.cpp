// Test probe: where a graph's tick labels stand.

#include <QFontMetrics>

#include <cmath>

#include "platform/graph_ticks.h"
#include "platform/graph_widget.h"
#include "platform/graphs.h"
#include "platform/testing/test_probes.h"

using namespace platform_detail;

// Clears labels first, so every error return leaves it empty. Only the X axis and the left Y axis
// are accepted. An X label is centred on its tick pixel below the plot area: a tick at pixel 200
// with a 30 px label starts at 185. A Y label ends at the plot area's left edge and is centred
// vertically on its tick. The loop stops at the shorter of the tick and label lists.
int DescribeGraphTickLabels(int panel, int control, int axis, std::vector<TickLabelProbe>& labels) {
    labels.clear();
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (axis != VAL_XAXIS && axis != VAL_LEFT_YAXIS) {
        return UIE_BAD_VALUE_TYPE;
    }
    QCPAxis* a = axis == VAL_XAXIS ? graph->xAxis : graph->yAxis;
    const QFontMetrics metrics(a->tickLabelFont());
    const QVector<double> ticks = a->tickVector();
    const QVector<QString> texts = a->tickVectorLabels();
    for (int i = 0; i < ticks.size() && i < texts.size(); ++i) {
        const int centre = static_cast<int>(std::lround(a->coordToPixel(ticks[i])));
        const int width = metrics.boundingRect(texts[i]).width();
        const int height = metrics.height();
        TickLabelProbe probe;
        probe.text = texts[i].toStdString();
        if (axis == VAL_XAXIS) {
            probe.rect = ProbeRect{centre - width / 2, a->axisRect()->bottom(), width, height};
        } else {
            probe.rect =
                ProbeRect{a->axisRect()->left() - width, centre - height / 2, width, height};
        }
        labels.push_back(probe);
    }
    return 0;
}
