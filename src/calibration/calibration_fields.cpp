/*
 * Reads and fills the red, green and blue field triples of the calibration and service pages
 * through the platform's control calls. Three constant id arrays list each triple in red, green,
 * blue order. The shared Read and Show helpers walk an id array and a ChannelValues in step, so
 * the order of the ids decides which channel lands in which field. The set value and maximum delta
 * fields are read and written one by one.
 */
#include "calibration/calibration_fields.h"

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"

namespace {

using Channels = std::array<int, 3>;

constexpr Channels kFactorFields{CAL_NUM_CF_RED, CAL_NUM_CF_GREEN, CAL_NUM_CF_BLUE};
constexpr Channels kOffsetFields{SERVICE_NUM_RED_OFFSET, SERVICE_NUM_GREEN_OFFSET,
                                 SERVICE_NUM_BLUE_OFFSET};
constexpr Channels kOffsetDisplays{SERVICE_NUM_RED_OFFSET_DISP, SERVICE_NUM_GREEN_OFFSET_DISP,
                                   SERVICE_NUM_BLUE_OFFSET_DISP};

// The page handle is looked up through Panels() on every call and is not kept here.
int CalibrationPage() {
    return Panels().pages[PAGE_CALIBRATION];
}

int ServicePage() {
    return Panels().pages[PAGE_SERVICE];
}

ChannelValues Read(int panel, const Channels& controls) {
    ChannelValues values{};
    for (std::size_t c = 0; c < values.size(); ++c) {
        GetCtrlVal(panel, controls[c], values[c]);
    }
    return values;
}

void Show(int panel, const Channels& controls, const ChannelValues& values) {
    for (std::size_t c = 0; c < values.size(); ++c) {
        // Each 16-bit value is widened to int for the control.
        SetCtrlVal(panel, controls[c], static_cast<int>(values[c]));
    }
}

} // namespace

ChannelValues ReadFactorFields() {
    return Read(CalibrationPage(), kFactorFields);
}

void ShowFactorFields(const ChannelValues& factors) {
    Show(CalibrationPage(), kFactorFields, factors);
}

CalculationLimits ReadCalculationLimits() {
    CalculationLimits limits;
    GetCtrlVal(CalibrationPage(), CAL_NUM_SET_VALUE, limits.setValue);
    GetCtrlVal(CalibrationPage(), CAL_NUM_MAX_DELTA, limits.maxDelta);
    return limits;
}

void ShowSelfCalibrationLimits(uint16_t setValue, uint16_t maxDelta) {
    SetCtrlVal(CalibrationPage(), CAL_NUM_SET_VALUE, static_cast<int>(setValue));
    SetCtrlVal(CalibrationPage(), CAL_NUM_MAX_DELTA, static_cast<int>(maxDelta));
}

ChannelValues ReadOffsetFields() {
    return Read(ServicePage(), kOffsetFields);
}

void ShowOffsetFields(const ChannelValues& offsets) {
    Show(ServicePage(), kOffsetFields, offsets);
}

void ShowOffsetDisplays(const ChannelValues& offsets) {
    // The displays get their own ids, so showing offsets here leaves the service page's edit
    // fields untouched.
    Show(ServicePage(), kOffsetDisplays, offsets);
}
