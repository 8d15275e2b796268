#include "calibration/calibration_orders.h"

#include <algorithm>
#include <cstdint>

#include "calibration/calibration_fields.h"
#include "calibration/calibration_state.h"
#include "calibration/calibration_texts.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "params/transfer_frames.h"
#include "platform/popups.h"

namespace {

enum : uint16_t { kCalTargetFactors = 0, kCalTargetOffsets = 1 };

// One order with the given payload words. 1 when the sensor answered the order (any order
// byte but a status reply's); -1 when the exchange failed or a status reply came (the sensor
// did not carry the order out, and its argument is no answer): shown either way.
int ExchangeCalibrationOrder(uint8_t order, uint16_t argument, const ChannelValues* payload) {
    uint16_t words = 0;
    if (payload != nullptr) {
        std::copy(payload->begin(), payload->end(), FrameAreas().staging);
        words = static_cast<uint16_t>(payload->size());
    }
    return ExchangeOrder(order, words, argument, static_cast<uint16_t>(words * 2));
}

// The first `count` words of the last reply into out; a reply that carries fewer is
// refused as a whole, so nothing of it mixes with the values shown.
bool TakeReplyWords(uint16_t* out, int count) {
    if (CopyReplyToStaging() < count) {
        ReportLinkFailure(kTextBadData);
        return false;
    }
    std::copy_n(FrameAreas().staging, count, out);
    return true;
}

// ORD_CAL_WRITE with three words; a reply argument above 0 counts the values the sensor
// replaced by its defaults.
int WriteCalibration(uint16_t target, const ChannelValues& values) {
    if (ExchangeCalibrationOrder(ORD_CAL_WRITE, target, &values) != 1) {
        return -1;
    }
    const uint16_t replaced = FrameAreas().reply.argument;
    if (replaced > 0) {
        ReportLinkFailure(RamPlausibilityMessage(replaced).c_str());
        return -1;
    }
    return 1;
}

} // namespace

int SendCalibrationFactors() {
    return WriteCalibration(kCalTargetFactors, ReadFactorFields());
}

int SendOffsets() {
    return WriteCalibration(kCalTargetOffsets, ReadOffsetFields());
}

int GetCalibrationData() {
    uint16_t words[6] = {};
    if (ExchangeCalibrationOrder(ORD_CAL_READ, 0, nullptr) != 1 || !TakeReplyWords(words, 6)) {
        return -1;
    }
    CalibrationState& state = CalibrationData();
    std::copy_n(words, 3, state.factors.begin());
    std::copy_n(words + 3, 3, state.offsets.begin());
    ShowFactorFields(state.factors);
    ShowOffsetFields(state.offsets);
    return 1;
}

int SelfCalibrate() {
    ConnectionState& connection = Connection();
    connection.linkOk = 1;
    uint16_t words[5] = {};
    if (ExchangeCalibrationOrder(ORD_SELF_CAL, 0, nullptr) != 1 || connection.linkOk == 0 ||
        !TakeReplyWords(words, 5)) {
        return -1;
    }
    CalibrationState& state = CalibrationData();
    std::copy_n(words, 3, state.factors.begin());
    state.setValue = words[3];
    state.maxDelta = words[4];
    ShowFactorFields(state.factors);
    ShowSelfCalibrationLimits(state.setValue, state.maxDelta);
    MessagePopup(kTitleAttention, kTextConfirmWithSendCf);
    return 1;
}

int DetectOffsets() {
    if (ExchangeCalibrationOrder(ORD_OFFSET_DETECT, 1, nullptr) != 1 || GetCalibrationData() != 1) {
        return -1;
    }
    ShowOffsetDisplays(CalibrationData().offsets);
    return 1;
}
