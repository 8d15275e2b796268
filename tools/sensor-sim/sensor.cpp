/*
 * Answers the orders of the simulated sensor. handle() passes each parsed frame to a reply
 * builder. Parameter transfers go through ParameterStore, and their plausibility counts go through
 * plausibility(), which an override can replace. A scan takes two steps: onScan() records the
 * settings, the colours before and after the target change, and a due time, and poll() sends the
 * four scope blocks once that time has passed. poll() also emits the measurement frames the
 * trigger stream reports as due. nextEventTime() combines the two, so the caller knows when to
 * poll next.
 */
#include "sensor-sim/sensor.h"

#include <algorithm>
#include <cmath>

#include "sensor-sim/orders.h"

namespace tsim {

namespace {

constexpr Range kFactorRange{0, 4096, 1024};
constexpr Range kOffsetRange{0, 2047, 0};

// This applies the same rule as the parameter check: each out-of-range channel is replaced by the
// fallback and counted. Example: factors {5000, 100, 9000} are stored as {1024, 100, 1024} and the
// call returns 2.
int checkCalibration(std::array<std::uint16_t, 3>& values, const Range& range) {
    int failed = 0;
    for (auto& v : values) {
        if (v < range.lo || v > range.hi) {
            v = range.fallback;
            ++failed;
        }
    }
    return failed;
}

} // namespace

// The status code travels as the frame argument of an ORD_STATUS frame.
Bytes statusReply(std::uint16_t code) {
    return encodeFrame(kOrdStatus, code);
}

// A cycle time below 1 µs is raised to 1, because onCycleTime divides by it. The stored baud index
// starts equal to the live one, so hardware info reports the configured rate until an EEPROM
// store.
Sensor::Sensor(const SensorConfig& config)
    : params_(config.rows), cycleMicros_(std::max(1, config.cycleMicros)),
      baudIndex_(config.baudIndex), storedBaudIndex_(config.baudIndex) {
    setIdent(config.ident);
    trigger_.setPeriod(config.triggerPeriod);
    trigger_.setLimit(config.triggerLimit);
}

void Sensor::setIdent(std::string text) {
    // An empty text picks one of two defaults by row count, 64 rows or any other.
    if (text.empty()) {
        text = params_.rows() == 64 ? "TALVEX SIM V1.1" : "TALVEX SIM V1.0";
    }
    // The text travels zero-terminated: it cannot hold a zero byte of its own.
    text = text.substr(0, std::min(text.find('\0'), kMaxIdentLength));
    ident_ = std::move(text);
}

// plausibilityCount_ has three states: 0 means no override, a positive value is the number of
// replies left, and -1 means until cleared. Example: (7, 3) reports 7 on the next three write/load
// replies, and (7, 0) reports 7 until a call with value 0. A negative count with a nonzero value
// ends as 0, which means no override.
void Sensor::setPlausibilityOverride(std::uint16_t value, int count) {
    plausibilityValue_ = value;
    plausibilityCount_ = value == 0 ? 0 : std::max(0, count);
    if (value != 0 && count == 0) {
        plausibilityCount_ = -1; // until cleared
    }
}

// Without an override the real count is reported, capped at 0xFFFF so that it fits the reply
// argument. A positive count goes down by one per reply, and -1 never runs out.
std::uint16_t Sensor::plausibility(int counted) {
    if (plausibilityCount_ == 0) {
        return static_cast<std::uint16_t>(std::min(counted, 0xFFFF));
    }
    if (plausibilityCount_ > 0) {
        --plausibilityCount_;
    }
    return plausibilityValue_;
}

// Set 0's own TRIGGER word decides. Example: with set 0 at TRIGGER PARA and IN0 high, set 1 works.
// Any other TRIGGER value uses set 0 whatever IN0 says.
int Sensor::activeSetIndex() const {
    // TRIGGER PARA: IN0 chooses the set; otherwise set 0 works.
    return params_.ram(0).block[kTrigger] == kTriggerPara && in0_ ? 1 : 0;
}

const ParameterSet& Sensor::activeSet() const {
    return params_.ram(activeSetIndex());
}

Bytes Sensor::reply(std::uint8_t order, std::uint16_t argument,
                    const std::vector<std::uint16_t>& words) const {
    return encodeFrame(order, argument, wordsToBytes(words));
}

// A damaged frame is answered with the communication-error status before its order is looked at,
// so nothing in it is carried out.
std::vector<Bytes> Sensor::handle(const ParsedFrame& f, double now) {
    if (f.status != FrameStatus::Ok) {
        return {statusReply(kStatusCommError)};
    }
    switch (f.order) {
    case kOrdParaWrite:
        return {onParaWrite(f)};
    case kOrdParaRead:
        return {onParaRead(f)};
    case kOrdEepromStore:
        // The store copies RAM of both sets to EEPROM and keeps the live baud index as the stored
        // one. The counter feeds word 6 of hardware info.
        params_.store();
        storedBaudIndex_ = baudIndex_;
        ++eepromStores_;
        return {reply(kOrdEepromStore, 0)};
    case kOrdEepromLoad:
        // A load reports how many EEPROM values the check replaced, unless an override is active.
        return {reply(kOrdEepromLoad, plausibility(params_.load()))};
    case kOrdIdent:
        return {onIdent()};
    case kOrdMeasure: {
        const Record rec = measure(now);
        // The measurement record's words travel as the reply data, with argument 0.
        return {reply(kOrdMeasure, 0, {rec.begin(), rec.end()})};
    }
    case kOrdTrigRecord:
        return {onTrigRecord(f, now)};
    case kOrdOffsetDetect:
        if (f.argument != 1) {
            return {statusReply(kStatusInvalidOrder)};
        }
        // The receiver is covered: what it sees is the dark level.
        calibration_.offsets = {static_cast<std::uint16_t>(kDarkLevel.r),
                                static_cast<std::uint16_t>(kDarkLevel.g),
                                static_cast<std::uint16_t>(kDarkLevel.b)};
        return {reply(kOrdOffsetDetect, 0)};
    case kOrdCalWrite:
        return {onCalWrite(f)};
    case kOrdCalRead: {
        const auto& c = calibration_;
        return {reply(
            kOrdCalRead, 0,
            {c.factors[0], c.factors[1], c.factors[2], c.offsets[0], c.offsets[1], c.offsets[2]})};
    }
    case kOrdSelfCal:
        return {onSelfCal(now)};
    case kOrdCycleTime:
        return {onCycleTime()};
    case kOrdScan:
        return {onScan(f, now)};
    case kOrdBaudrate:
        // Baud indices 0..4 are accepted.
        if (f.argument > 4) {
            return {statusReply(kStatusInvalidOrder)};
        }
        // The reply still leaves at the old rate; the caller switches after queueing it.
        baudIndex_ = f.argument;
        return {reply(kOrdBaudrate, 0)};
    case kOrdHwInfo:
        // Hardware info is only given when the argument matches the key, and word 0 of the reply
        // echoes that key.
        if (f.argument != kHwInfoKey) {
            return {statusReply(kStatusInvalidOrder)};
        }
        return {reply(kOrdHwInfo, 0, hardwareInfo())};
    default:
        return {statusReply(kStatusInvalidOrder)};
    }
}

Bytes Sensor::onParaWrite(const ParsedFrame& f) {
    const Transfer t = resolveTransfer(f.argument, params_.rows());
    // The payload must hold exactly the addressed words at two bytes each. A block write needs 34
    // bytes, and a write of 32 rows needs 32 * 8 * 2 = 512.
    if (t.kind == Transfer::Invalid || f.payload.size() != t.words() * 2) {
        return statusReply(kStatusInvalidOrder);
    }
    const int failed = params_.write(t, bytesToWords(f.payload));
    return reply(kOrdParaWrite, plausibility(failed));
}

Bytes Sensor::onParaRead(const ParsedFrame& f) {
    const Transfer t = resolveTransfer(f.argument, params_.rows());
    if (t.kind == Transfer::Invalid) {
        return statusReply(kStatusInvalidOrder);
    }
    // The reply echoes the argument, so the reader can tell which set and part the words belong
    // to.
    return reply(kOrdParaRead, f.argument, params_.read(t));
}

Bytes Sensor::onIdent() const {
    // The text goes out with a terminating zero byte; setIdent() has already cut it at any zero
    // byte of its own.
    Bytes text(ident_.begin(), ident_.end());
    text.push_back(0);
    return encodeFrame(kOrdIdent, 0, text);
}

Bytes Sensor::onTrigRecord(const ParsedFrame& f, double now) {
    if (f.argument > 1) {
        return statusReply(kStatusInvalidOrder);
    }
    // Argument 1 starts a triggered recording at now, and argument 0 stops it. Either way the
    // reply is an empty acknowledgement.
    if (f.argument == 1) {
        trigger_.start(now);
    } else {
        trigger_.stop();
    }
    return reply(kOrdTrigRecord, 0);
}

Bytes Sensor::onCalWrite(const ParsedFrame& f) {
    if (f.argument > 1 || f.payload.size() != 6) {
        return statusReply(kStatusInvalidOrder);
    }
    const std::vector<std::uint16_t> w = bytesToWords(f.payload);
    // Argument 0 replaces the three factors and argument 1 the three offsets, leaving the other
    // triple as it was.
    std::array<std::uint16_t, 3> values{w[0], w[1], w[2]};
    int failed = 0;
    if (f.argument == 0) {
        failed = checkCalibration(values, kFactorRange);
        calibration_.factors = values;
    } else {
        failed = checkCalibration(values, kOffsetRange);
        calibration_.offsets = values;
    }
    return reply(kOrdCalWrite, plausibility(failed));
}

Bytes Sensor::onSelfCal(double now) {
    // Factors that bring the present raw levels to the set value; they are reported, not
    // applied: the operator confirms them with a calibration write.
    const Scan s = optics_.scan(now, activeSet(), calibration_);
    const int raw[3] = {s.raw.r, s.raw.g, s.raw.b};
    std::vector<std::uint16_t> words;
    for (int c : raw) {
        // Factor = set value * 1024 / raw, with raw 0 taken as 1 and the result capped at 4096.
        // Example: raw 1600 gives 2000 * 1024 / 1600 = 1280, and raw 400 would give 5120, which is
        // capped to 4096.
        const long factor = static_cast<long>(kSelfCalSetValue) * 1024 / std::max(c, 1);
        words.push_back(static_cast<std::uint16_t>(std::min(factor, 4096L)));
    }
    // The reply words are the three factors, then the set value, then the spread between the
    // highest and lowest raw channel.
    const int spread = std::max({raw[0], raw[1], raw[2]}) - std::min({raw[0], raw[1], raw[2]});
    words.push_back(kSelfCalSetValue);
    words.push_back(static_cast<std::uint16_t>(spread));
    return reply(kOrdSelfCal, 0, words);
}

Bytes Sensor::onCycleTime() const {
    // A = the 8 s counting window in tenths of a second, B = scans counted in it;
    // cycle time (ms) = A / (B * 0.01).
    const std::int32_t a = 80;
    // Example: a cycle time of 500 µs gives B = 8e6 / 500 = 16000, so the reader works out 80 /
    // (16000 * 0.01) = 0.5 ms.
    const auto b = static_cast<std::int32_t>(std::lround(8.0e6 / cycleMicros_));
    Bytes data;
    // Both values go out as four bytes each, lowest byte first.
    for (std::int32_t v : {a, b}) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        }
    }
    return encodeFrame(kOrdCycleTime, 0, data);
}

Bytes Sensor::onScan(const ParsedFrame& f, double now) {
    // Argument 0 cancels a pending scan and argument 1 starts one from a 10-byte settings payload.
    // Any other argument, or bad settings, is answered with the invalid-order status.
    if (f.argument == 0) {
        scan_.reset();
        return reply(kOrdScan, 0);
    }
    const std::optional<ScopeSettings> settings =
        f.argument == 1 ? parseScopeSettings(f.payload) : std::nullopt;
    if (!settings) {
        return statusReply(kStatusInvalidOrder);
    }
    PendingScan scan;
    scan.settings = *settings;
    scan.paramSet = activeSetIndex();
    const ParameterSet& set = params_.ram(scan.paramSet);
    scan.before = optics_.scan(now, set, calibration_).calibrated;
    // Trigger mode 3 uses taught row 0 as the second colour, but only when the active set's vector
    // count, bounded by the row count, says at least one row is taught.
    if (settings->triggerMode == 3 && std::min<int>(set.block[kMaxVecNo], rows()) > 0) {
        scan.after = rgbFor(set.block[kCalculationMode], taughtPoint(set, 0));
    } else {
        // Another target passes: the colour the drifting light shows a few seconds on.
        scan.after = optics_.scan(now + 5.0, set, calibration_).calibrated;
    }
    ++scans_;
    // The trigger's ring position changes from scan to scan. Example: the first scan gives (37 +
    // 11) % 128 = 48 and the second gives (74 + 11) % 128 = 85.
    scan.ringTrigger = static_cast<std::uint16_t>((scans_ * 37 + 11) % kScopeSamples);
    // Capture time is 128 samples times the scan rate times the cycle time. Example: rate 1 at 500
    // µs gives 0.064 s. The result is kept between 0.02 s and kMaxScanCapture.
    const double capture =
        kScopeSamples * static_cast<double>(settings->scanRate) * cycleMicros_ * 1e-6;
    scan.due = now + std::clamp(capture, 0.02, kMaxScanCapture);
    // Only one scan is pending at a time; a new start replaces any earlier one.
    scan_ = scan;
    return reply(kOrdScan, 0);
}

std::vector<Bytes> Sensor::poll(double now, std::size_t queuedBytes) {
    std::vector<Bytes> out;
    // The scope blocks use the set recorded when the scan started, not the one active now. They go
    // out as four scan frames with arguments 0..3, and then the scan is cleared.
    if (scan_ && now >= scan_->due) {
        const ParameterSet& set = params_.ram(scan_->paramSet);
        const auto trace = scopeTrace(scan_->settings, scan_->before, scan_->after);
        const auto blocks = scopeBlocks(scan_->settings, trace, set, rows(), scan_->ringTrigger);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            out.push_back(reply(kOrdScan, static_cast<std::uint16_t>(b), blocks[b]));
        }
        scan_.reset();
    }
    // takeDue decides, from the time and the bytes still queued, how many triggered frames go out
    // now. Each frame is measured at now with trigger word 1.
    for (int n = trigger_.takeDue(now, queuedBytes); n > 0; --n) {
        const Record rec = measure(now, 1);
        out.push_back(reply(kOrdMeasure, 0, {rec.begin(), rec.end()}));
    }
    return out;
}

// The result is the earlier of the scan due time and the trigger stream's next due time, where a
// negative value means none.
double Sensor::nextEventTime() const {
    double next = -1.0;
    if (scan_) {
        next = scan_->due;
    }
    const double trigger = trigger_.nextDue();
    if (trigger >= 0 && (next < 0 || trigger < next)) {
        next = trigger;
    }
    return next;
}

void Sensor::stopStreams() {
    trigger_.stop();
    scan_.reset();
}

Record Sensor::measure(double now, std::optional<std::uint16_t> triggerWord) {
    const ParameterSet& set = activeSet();
    const Scan scan = optics_.scan(now, set, calibration_);
    // Range of the calibrated channels over the scans since the last record (at most 1 s).
    const double from = lastMeasure_ < 0 ? now - 0.1 : std::max(lastMeasure_, now - 1.0);
    lastMeasure_ = now;
    Rgb lo = scan.calibrated;
    Rgb hi = scan.calibrated;
    constexpr int kSamples = 8;
    for (int i = 0; i < kSamples; ++i) {
        const double t = from + (now - from) * i / kSamples;
        const Rgb c = optics_.scan(t, set, calibration_).calibrated;
        lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b)};
        hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b)};
    }
    Record rec = makeRecord(scan, set, rows(), 0, temperatureAt(now), lo, hi);
    // An explicit trigger word wins. Otherwise TRIGGER 0 gives 0, TRIGGER 1 gives 1 when the
    // colour number is nonzero, and any other mode follows IN0.
    if (triggerWord) {
        rec[kRecTrigger] = *triggerWord;
    } else if (set.block[kTrigger] == 0) {
        rec[kRecTrigger] = 0;
    } else if (set.block[kTrigger] == 1) {
        rec[kRecTrigger] = rec[kRecColor] != 0 ? 1 : 0;
    } else {
        rec[kRecTrigger] = in0_ ? 1 : 0;
    }
    return rec;
}

std::vector<std::uint16_t> Sensor::hardwareInfo() const {
    // The 256 words are the key, version, row count, serial and revision words, the EEPROM store
    // count, the stored baud index and the cycle time, then filler derived from each word's index.
    std::vector<std::uint16_t> w(256, 0);
    w[0] = kHwInfoKey;
    w[1] = params_.rows() == 64 ? 0x0101 : 0x0100; // firmware version
    w[2] = static_cast<std::uint16_t>(params_.rows());
    w[3] = 0x5EB5; // serial number, low and high word
    w[4] = 0x0001;
    w[5] = 3; // hardware revision
    w[6] = static_cast<std::uint16_t>(eepromStores_);
    // This is the baud index of the last EEPROM store, not the one in use.
    w[7] = static_cast<std::uint16_t>(storedBaudIndex_);
    w[8] = static_cast<std::uint16_t>(cycleMicros_);
    for (std::size_t i = 9; i < w.size(); ++i) {
        w[i] = static_cast<std::uint16_t>((i * 0x9E37u) ^ (i << 3));
    }
    return w;
}

} // namespace tsim
