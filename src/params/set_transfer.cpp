// A parameter set between the blocks and the sensor: the order of frames of a transfer and
// the sensor's plausibility counts.

#include "params/set_transfer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "link/frame.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "panels/version_profile.h"
#include "params/parameter_block.h"
#include "params/transfer_frames.h"

namespace {

// The payload words of one frame from the blocks into the staging area: the word count,
// or -1 when the frame does not fit the block or the area.
int StageFrame(const ParameterFrame& frame) {
    std::span<uint16_t> staging(FrameAreas().staging);
    return frame.parameterBlock ? CopyParametersToWords(Blocks(), staging)
                                : CopyTeachFrameToWords(Blocks(), frame.teachWords, staging);
}

// The words of the last reply into the blocks where the frame belongs. A reply shorter
// than the frame is refused as a whole (nothing of it mixes with the words already held):
// 1, or -1 with the failure shown.
int StoreReply(const ParameterFrame& frame) {
    const int copied = CopyReplyToStaging();
    const std::span<const uint16_t> words(FrameAreas().staging, static_cast<std::size_t>(copied));
    const int stored = frame.parameterBlock
                           ? CopyWordsToParameters(Blocks(), words)
                           : CopyWordsToTeachFrame(Blocks(), frame.teachWords, words);
    if (stored < 0) {
        ReportLinkFailure(kTextBadData);
        return -1;
    }
    return 1;
}

std::vector<ParameterFrame> FramesOfSet(uint16_t set) {
    const VersionProfile& profile = CurrentProfile();
    return ParameterFramePlan(set, profile.teachRows, profile.teachRowFrames);
}

} // namespace

int WriteParameterSet(uint16_t set, bool storeToEeprom) {
    const LinkAreas& areas = FrameAreas();
    // The frames always go to the sensor's RAM; EEPROM adds the store order afterwards.
    for (const ParameterFrame& frame : FramesOfSet(set)) {
        const int words = StageFrame(frame);
        if (words < 0) {
            return -1;
        }
        if (ExchangeOrder(ORD_PARA_WRITE, static_cast<uint16_t>(words), frame.argument,
                          static_cast<uint16_t>(words * 2)) != 1) {
            return -1;
        }
        if (areas.reply.argument != 0) {
            // The sensor has put its defaults in place of the failing values; the next
            // frame goes on regardless, and a later GET shows what the sensor holds.
            ReportLinkFailure(RamPlausibilityMessage(areas.reply.argument).c_str());
        }
    }
    if (storeToEeprom) {
        // A failure here has been shown by the link; a status reply (any code) means the
        // sensor did not store, which is shown too.
        return ExchangeOrder(ORD_EEPROM_STORE, 0, 0, 0);
    }
    return 1;
}

int ReadParameterSet(uint16_t set, bool loadEepromFirst) {
    const LinkAreas& areas = FrameAreas();
    if (loadEepromFirst) {
        // The sensor copies its EEPROM into RAM; the frames below then read RAM.
        if (ExchangeOrder(ORD_EEPROM_LOAD, 0, 0, 0) != 1) {
            return -1;
        }
        if (areas.reply.argument > 0) {
            ReportLinkFailure(EepromPlausibilityMessage(areas.reply.argument).c_str());
        }
    }
    for (const ParameterFrame& frame : FramesOfSet(set)) {
        if (ExchangeOrder(ORD_PARA_READ, 0, frame.argument, 0) != 1 || StoreReply(frame) != 1) {
            return -1;
        }
    }
    return 1;
}
