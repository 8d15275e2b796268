// Titles and locks of the two teach assistants.

#include "teach/teach_assist_layout.h"

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/tables.h"
#include "teach/control_access.h"
#include "teach/teach_rules.h"

// Each case returns every text both panels need. The two 3D modes set intensityShown false, and
// any mode not named here takes the default X/Y texts with CTO and ITO.
AssistantTitles TitlesForCalculationMode(int calculationMode) {
    switch (calculationMode) {
    case CALC_SIM_2D:
        return {{"s", "i", "M"},
                "d (s/i)",
                "d M",
                "TEACH siTO WITH",
                {"VALUE siTO", "d (s/i)", "d (s/i)+VALUE siTO"},
                "VALUE siTO",
                "TEACH MTO WITH",
                {"VALUE MTO", "d M", "d M+VALUE MTO"},
                "VALUE MTO",
                {"s/i", "s/M", "i/M"},
                {"s", "i", "M"},
                true};
    case CALC_XY_INT_3D:
        return {{"X", "Y", "INT"},
                "d (X/Y/INT)",
                "d INT",
                "TEACH TOL WITH",
                {"VALUE TOL", "d (X/Y/INT)", "d (X/Y/INT)+VALUE TOL"},
                "VALUE TOL",
                "TEACH ITO WITH",
                {"VALUE ITO", "d INT", "d INT+VALUE ITO"},
                "VALUE ITO",
                {"X/Y", "X/INT", "Y/INT"},
                {"X", "Y", "INT"},
                false};
    case CALC_SIM_3D:
        return {{"s", "i", "M"},
                "d (s/i/INT)",
                "d M",
                "TEACH TOL WITH",
                {"VALUE TOL", "d (s/i/INT)", "d (s/i/INT)+VALUE TOL"},
                "VALUE TOL",
                "TEACH MTO WITH",
                {"VALUE MTO", "d M", "d M+VALUE MTO"},
                "VALUE MTO",
                {"s/i", "s/M", "i/M"},
                {"s", "i", "M"},
                false};
    default:
        return {{"X", "Y", "INT"},
                "d (X/Y)",
                "d INT",
                "TEACH CTO WITH",
                {"VALUE CTO", "d (X/Y)", "d (X/Y)+VALUE CTO"},
                "VALUE CTO",
                "TEACH ITO WITH",
                {"VALUE ITO", "d INT", "d INT+VALUE ITO"},
                "VALUE ITO",
                {"X/Y", "X/INT", "Y/INT"},
                {"X", "Y", "INT"},
                true};
    }
}

namespace {

// The captured and mean tables take the same three titles in columns 4 to 6, the positions of X, Y
// and INT in a frame.
void TitleCaptureTables(int panel, const AssistantTitles& t) {
    for (int table : {TP1_TABLE_VALUES, TP1_TABLE_MEAN}) {
        for (int i = 0; i < 3; ++i) {
            SetTableColumnAttribute(panel, table, 4 + i, ATTR_COLUMN_LABEL_TEXT, t.columns[i]);
        }
    }
}

// Retitles a choice list, replaces its items 0 to 2 in place with values 0 to 2, so the meaning of
// a selected value stays the same, then retitles the value field beside it.
void TitleChoices(int panel, int ring, int field, const char* ringTitle,
                  const std::array<const char*, 3>& items, const char* fieldTitle) {
    SetCtrlAttribute(panel, ring, ATTR_LABEL_TEXT, ringTitle);
    for (int i = 0; i < 3; ++i) {
        ReplaceListItem(panel, ring, i, items[i], i);
    }
    SetCtrlAttribute(panel, field, ATTR_LABEL_TEXT, fieldTitle);
}

void LayoutCapturePanel(int calculationMode, int evaluationMode) {
    const int panel = Panels().teach1;
    const AssistantTitles t = TitlesForCalculationMode(calculationMode);
    TitleCaptureTables(panel, t);
    SetCtrlAttribute(panel, TP1_NUM_MAX_DELTA_XY, ATTR_LABEL_TEXT, t.colourDistance);
    SetCtrlAttribute(panel, TP1_NUM_MAX_DELTA_INT, ATTR_LABEL_TEXT, t.intensityDistance);
    TitleChoices(panel, TP1_RING_TEACH_CTO_WITH, TP1_NUM_VALUE_CTO, t.colourChoice, t.colourItems,
                 t.colourValue);
    TitleChoices(panel, TP1_RING_TEACH_ITO_WITH, TP1_NUM_VALUE_ITO, t.intensityChoice,
                 t.intensityItems, t.intensityValue);
    // The intensity distance display, its choice list and its value field are shown or hidden
    // together.
    for (int control : {TP1_NUM_MAX_DELTA_INT, TP1_RING_TEACH_ITO_WITH, TP1_NUM_VALUE_ITO}) {
        ShowControl(panel, control, t.intensityShown);
    }
    // Under MIN DIST the teach writes a fixed colour tolerance, so the colour choice and its value
    // field are locked.
    const bool minDist = evaluationMode == EVAL_MIN_DIST;
    LockControl(panel, TP1_RING_TEACH_CTO_WITH, minDist);
    LockControl(panel, TP1_NUM_VALUE_CTO, minDist);
}

void LayoutRecordingPanel(int calculationMode) {
    const int panel = Panels().teach2;
    const AssistantTitles t = TitlesForCalculationMode(calculationMode);
    const int graphs[3] = {TP2_GRAPH_XY, TP2_GRAPH_XINT, TP2_GRAPH_YINT};
    const int displays[3] = {TP2_NUM_X, TP2_NUM_Y, TP2_NUM_INT};
    for (int i = 0; i < 3; ++i) {
        SetCtrlAttribute(panel, graphs[i], ATTR_LABEL_TEXT, t.graphs[i]);
        SetCtrlAttribute(panel, displays[i], ATTR_LABEL_TEXT, t.cursorDisplays[i]);
    }
    // The first two displays in the colours of the data panel's X and Y (s and i).
    const int data = Panels().data;
    // Only displays 0 and 1 take the data panel's colours, and the INT display keeps its own.
    for (int i = 0; i < 2; ++i) {
        for (int attribute : {ATTR_TEXT_BGCOLOR, ATTR_FRAME_COLOR}) {
            int colour = 0;
            // An attribute that cannot be read is skipped, and that display keeps its colour.
            if (GetCtrlAttribute(data, i == 0 ? DATAP_NUM_X : DATAP_NUM_Y, attribute, colour) ==
                0) {
                SetCtrlAttribute(panel, displays[i], attribute, colour);
            }
        }
    }
}

} // namespace

// Both panels are retitled on every call. The recording panel does not depend on the evaluation
// mode.
void LayoutTeachAssistantPanels(int calculationMode, int evaluationMode) {
    LayoutCapturePanel(calculationMode, evaluationMode);
    LayoutRecordingPanel(calculationMode);
}
