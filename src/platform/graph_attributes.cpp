// Control attributes of graphs, answered for the control module.

#include "platform/graph_attributes.h"

#include "platform/graph_widget.h"
#include "platform/ui_types.h"

namespace platform_detail {

// This covers attributes of both value types. Asking the int functions for a text attribute, or
// the reverse, answers UIE_BAD_ATTRIBUTE.
bool IsGraphAttribute(int attribute) {
    switch (attribute) {
    case ATTR_POINTS_PER_SCREEN:
    case ATTR_TEXT_BGCOLOR:
    case ATTR_LABEL_TEXT:
    case ATTR_XNAME:
    case ATTR_YNAME:
        return true;
    default:
        return false;
    }
}

int SetGraphCtrlAttribute(QWidget* widget, int attribute, int value) {
    // A widget that is not a graph gives the same code as an unknown attribute.
    TalvexGraph* graph = AsGraph(widget);
    if (graph == nullptr) {
        return UIE_BAD_ATTRIBUTE;
    }
    switch (attribute) {
    case ATTR_POINTS_PER_SCREEN:
        // The result of SetPointsPerScreen is returned unchanged.
        return graph->SetPointsPerScreen(value); // empties the strip chart
    case ATTR_TEXT_BGCOLOR:
        // The colour is checked before the background is touched, so an invalid value changes
        // nothing.
        if (!IsValidColor(value)) {
            return UIE_BAD_VALUE_TYPE;
        }
        graph->SetPlotBackground(value);
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int GetGraphCtrlAttribute(QWidget* widget, int attribute, int& value) {
    TalvexGraph* graph = AsGraph(widget);
    if (graph == nullptr) {
        return UIE_BAD_ATTRIBUTE;
    }
    switch (attribute) {
    case ATTR_POINTS_PER_SCREEN:
        // Reading points per screen from a graph that is not a strip chart is refused as an
        // unknown attribute.
        if (!graph->IsStripChart()) {
            return UIE_BAD_ATTRIBUTE;
        }
        value = graph->Strip().PointsPerScreen();
        return UIE_OK;
    case ATTR_TEXT_BGCOLOR:
        value = graph->PlotBackground();
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int SetGraphCtrlAttributeText(QWidget* widget, int attribute, const QString& value) {
    TalvexGraph* graph = AsGraph(widget);
    if (graph == nullptr) {
        return UIE_BAD_ATTRIBUTE;
    }
    switch (attribute) {
    case ATTR_LABEL_TEXT:
        graph->SetTitle(value);
        // The title returns here and does not reach the MarkDirty below. The two axis names break
        // to reach it.
        return UIE_OK;
    case ATTR_XNAME:
        graph->xAxis->setLabel(value);
        break;
    case ATTR_YNAME:
        graph->yAxis->setLabel(value);
        break;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
    // Only ATTR_XNAME and ATTR_YNAME reach this line, so a renamed axis is repainted.
    graph->MarkDirty();
    return UIE_OK;
}

int GetGraphCtrlAttributeText(QWidget* widget, int attribute, QString& value) {
    TalvexGraph* graph = AsGraph(widget);
    if (graph == nullptr) {
        return UIE_BAD_ATTRIBUTE;
    }
    switch (attribute) {
    case ATTR_LABEL_TEXT:
        value = graph->Title();
        return UIE_OK;
    case ATTR_XNAME:
        value = graph->xAxis->label();
        return UIE_OK;
    case ATTR_YNAME:
        value = graph->yAxis->label();
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

} // namespace platform_detail
