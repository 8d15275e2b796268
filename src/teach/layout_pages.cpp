// The layout steps that follow the modes with titles and pages, and the TRIGGER list with
// its interlocks.

#include <algorithm>

#include "panels/roles.h"
#include "params/parameter_block.h"
#include "params/transfer_state.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/tables.h"
#include "teach/control_access.h"
#include "teach/parameter_layout.h"
#include "teach/teach_rules.h"

namespace {

enum DataTab : int { DATA_TAB_XYI = 1, DATA_TAB_2D = 2, DATA_TAB_3D = 3 };

struct TriggerItem {
    const char* label;
    int value;
};
// The trigger modes that only EXTERN TEACH OFF allows: items 2 to 6 of the list.
constexpr TriggerItem kExternalTriggers[] = {
    {"EXT1", 2}, {"EXT2", 3}, {"EXT3", 4}, {"TRANS", 5}, {"PARA", 6}};
constexpr int kInternalTriggerItems = 2; // CONT and SELF

void SetProjectionTitles(int calculationMode, int evaluationMode) {
    if (IsThdMode(evaluationMode) || !Is3dMode(calculationMode)) {
        return;
    }
    const bool xy = IsXyIntMode(calculationMode);
    const int page = DataPage(DATA_TAB_3D);
    SetCtrlAttribute(page, DATA_3D_GRAPH_XY, ATTR_LABEL_TEXT, xy ? "X/Y" : "s/i");
    SetCtrlAttribute(page, DATA_3D_GRAPH_XINT, ATTR_LABEL_TEXT, xy ? "X/INT" : "s/M");
    SetCtrlAttribute(page, DATA_3D_GRAPH_YINT, ATTR_LABEL_TEXT, xy ? "Y/INT" : "i/M");
}

// The coordinate strip charts take the ranges of the mode, unless the operator lets them
// scale themselves.
void SetCoordinateChartRanges(int calculationMode) {
    const int page = DataPage(DATA_TAB_XYI);
    int mode = VAL_AUTOSCALE;
    double min = 0;
    double max = 0;
    if (GetAxisScalingMode(page, DATA_XYI_CHART_INT, VAL_LEFT_YAXIS, mode, min, max) < 0 ||
        mode != VAL_MANUAL) {
        return;
    }
    const auto maxima = CoordinateChartMaxima(calculationMode);
    const int charts[3] = {DATA_XYI_CHART_X, DATA_XYI_CHART_Y, DATA_XYI_CHART_INT};
    for (int i = 0; i < 3; ++i) {
        SetAxisScalingMode(page, charts[i], VAL_LEFT_YAXIS, VAL_MANUAL, 0, maxima[i]);
    }
}

void ShowDataPages(int calculationMode, int evaluationMode) {
    const int data = Panels().data;
    int active = 0;
    GetActiveTabPage(data, DATAP_TAB_DATA, active);
    const bool thd = IsThdMode(evaluationMode);
    const bool sphere = Is3dMode(calculationMode);
    SetTabPageAttribute(data, DATAP_TAB_DATA, DATA_TAB_XYI, ATTR_TAB_VISIBLE, thd ? 0 : 1);
    SetTabPageAttribute(data, DATAP_TAB_DATA, DATA_TAB_2D, ATTR_TAB_VISIBLE, !thd && !sphere);
    SetTabPageAttribute(data, DATAP_TAB_DATA, DATA_TAB_3D, ATTR_TAB_VISIBLE, !thd && sphere);
    for (int display : {DATAP_NUM_X, DATAP_NUM_Y, DATAP_NUM_INT}) {
        ShowControl(data, display, !thd);
    }
    if (thd) {
        // A page that is hidden cannot stay the one on show: the RGB page takes its place.
        if (active >= DATA_TAB_XYI) {
            SetActiveTabPage(data, DATAP_TAB_DATA, 0);
        }
        return;
    }
    if (active == DATA_TAB_2D || active == DATA_TAB_3D) {
        SetActiveTabPage(data, DATAP_TAB_DATA, sphere ? DATA_TAB_3D : DATA_TAB_2D);
    }
}

} // namespace

void ApplyTitlesAndPages(int calculationMode, int evaluationMode) {
    const auto titles = TeachColumnTitles(calculationMode, evaluationMode);
    const int teach = MainPage(PAGE_TEACH);
    for (int column = 1; column <= kTeachValueColumns; ++column) {
        SetTableColumnAttribute(teach, TEACH_TABLE, column, ATTR_COLUMN_LABEL_TEXT,
                                titles[static_cast<std::size_t>(column - 1)]);
    }
    SetProjectionTitles(calculationMode, evaluationMode);
    SetCoordinateChartRanges(calculationMode);
    ShowDataPages(calculationMode, evaluationMode);
}

void RebuildTriggerList() {
    const int para = MainPage(PAGE_PARAMETER);
    // Any EXTERN TEACH but OFF, also one that no rule names, allows only CONT and SELF; its
    // own value is left as the sensor sent it.
    if (ReadParameterWord(PW_EXTERN_TEACH) != EXTEACH_OFF) {
        if (ReadParameterWord(PW_TRIGGER) > TRIGGER_SELF) {
            SetCtrlVal(para, PARA_RING_TRIGGER, TRIGGER_CONT);
        }
        DeleteListItem(para, PARA_RING_TRIGGER, kInternalTriggerItems, -1);
        ReadParameterWord(PW_TRIGGER);
        return;
    }
    // Every item that the list lacks goes back to its place.
    for (const TriggerItem& item : kExternalTriggers) {
        int index = -1;
        if (GetIndexFromValue(para, PARA_RING_TRIGGER, index, item.value) >= 0 && index >= 0) {
            continue;
        }
        int count = 0;
        if (GetNumListItems(para, PARA_RING_TRIGGER, count) < 0) {
            return;
        }
        InsertListItem(para, PARA_RING_TRIGGER, std::min(item.value, count), item.label,
                       item.value);
    }
}

void ApplyTriggerInterlocks() {
    const PanelHandles& p = Panels();
    const int para = MainPage(PAGE_PARAMETER);
    const int trigger = ReadParameterWord(PW_TRIGGER);
    if (trigger > TRIGGER_SELF && trigger <= TRIGGER_PARA) {
        ForceAndLock(para, PARA_RING_EXTEACH, EXTEACH_OFF);
    } else {
        LockControl(para, PARA_RING_EXTEACH, false);
    }
    const bool parameterSets = trigger == TRIGGER_PARA;
    LockControl(p.main, MAINP_RADIO_PARASET0, !parameterSets);
    LockControl(p.main, MAINP_RADIO_PARASET1, !parameterSets);
    if (!parameterSets) {
        SetCtrlVal(p.main, MAINP_RADIO_PARASET0, 1);
        SetCtrlVal(p.main, MAINP_RADIO_PARASET1, 0);
        Transfer().parameterSet = 0;
    }
    const int externTeach = ReadParameterWord(PW_EXTERN_TEACH);
    ShowControl(p.data, DATAP_LED_TRIGGER, externTeach != EXTEACH_OFF || trigger != 0);
}
