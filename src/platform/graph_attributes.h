#pragma once

// Inside the layer only: the control attributes that graphs and strip charts answer,
// called by the control module for widgets made by CreateGraphWidget.
//
// int-valued:  ATTR_POINTS_PER_SCREEN (strip charts; setting it empties the chart),
//              ATTR_TEXT_BGCOLOR (plot background, 0xRRGGBB or VAL_TRANSPARENT).
// text-valued: ATTR_LABEL_TEXT (graph title), ATTR_XNAME, ATTR_YNAME (axis names).
//
// Each returns UIE_OK, UIE_BAD_ATTRIBUTE (not a graph attribute of that value type, or
// not a graph widget) or UIE_BAD_VALUE_TYPE (value out of range).

#include <QString>
#include <QWidget>

namespace platform_detail {

// True for attributes handled here (of either value type).
bool IsGraphAttribute(int attribute);
int SetGraphCtrlAttribute(QWidget* graph, int attribute, int value);
int GetGraphCtrlAttribute(QWidget* graph, int attribute, int& value);
int SetGraphCtrlAttributeText(QWidget* graph, int attribute, const QString& value);
int GetGraphCtrlAttributeText(QWidget* graph, int attribute, QString& value);

} // namespace platform_detail
