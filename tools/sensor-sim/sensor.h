#pragma once

// The simulated sensor: answers each order with the reply a sensor gives, keeps the
// parameter sets, calibration and baud rate, and sends frames of its own while a
// triggered recording runs or a scan completes. Pure: time comes in as seconds on the
// caller's monotonic clock, frames go out as bytes.
//
// Arguments that select something (parameter part, on/off, baud index, key, calibration
// target) are checked, and a wrong one, or a payload of the wrong size, is answered with
// status 1. Arguments and payloads of orders that take none are ignored. An order whose
// payload checksum fails is not carried out and is answered with status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sensor-sim/frame.h"
#include "sensor-sim/frame_parser.h"
#include "sensor-sim/measurement.h"
#include "sensor-sim/params.h"
#include "sensor-sim/scope.h"
#include "sensor-sim/trigger_stream.h"

namespace tsim {

struct SensorConfig {
    int rows = 64;                  // 64: version 1.1; 31: version 1.0
    std::string ident;              // empty: "TALVEX SIM V1.1" or "... V1.0"
    double triggerPeriod = 0.2;     // seconds between frames of a triggered recording (0: as
                                    // fast as the link takes them)
    std::uint64_t triggerLimit = 0; // frames per triggered recording (0: no limit)
    int cycleMicros = 500;          // one scan of the sensor
    int baudIndex = 4;
};

inline constexpr std::size_t kMaxIdentLength = 255;
inline constexpr std::uint16_t kSelfCalSetValue = 2000;
inline constexpr double kMaxScanCapture = 5.0; // seconds

Bytes statusReply(std::uint16_t code);

class Sensor {
public:
    explicit Sensor(const SensorConfig& config);

    // The replies to one received frame (normally exactly one).
    std::vector<Bytes> handle(const ParsedFrame& frame, double now);
    // Frames the sensor sends on its own that are due by `now`; queuedBytes is what the
    // link has still to send (an unpaced triggered recording waits for it to run low).
    std::vector<Bytes> poll(double now, std::size_t queuedBytes = 0);
    // When poll() next has something; negative when nothing is pending.
    double nextEventTime() const;
    // A triggered recording sends as soon as the link takes more (no time to wait for).
    bool streamWaitsForOutput() const { return trigger_.waitsForOutput(); }
    // The link is gone: stop the triggered recording and any pending scan.
    void stopStreams();

    void setIdent(std::string text);
    const std::string& ident() const { return ident_; }
    // Report `value` as the plausibility count of the next `count` write/load replies
    // (0 = until cleared; value 0 clears).
    void setPlausibilityOverride(std::uint16_t value, int count);
    void setIn0(bool high) { in0_ = high; }
    void setTriggerPeriod(double seconds) { trigger_.setPeriod(seconds); }
    void setTriggerLimit(std::uint64_t frames) { trigger_.setLimit(frames); }
    // Frames sent since the last ORD_TRIG_RECORD 1.
    std::uint64_t triggerFramesSent() const { return trigger_.sent(); }
    OpticsModel& optics() { return optics_; }

    int rows() const { return params_.rows(); }
    int baudIndex() const { return baudIndex_; }
    bool triggerRecording() const { return trigger_.running(); }
    bool scanPending() const { return scan_.has_value(); }
    ParameterStore& parameters() { return params_; }
    const ParameterStore& parameters() const { return params_; }
    Calibration& calibration() { return calibration_; }
    int eepromStores() const { return eepromStores_; }

    // The record the sensor would report at `now`. Without a trigger word the TRIGGER
    // mode decides it (CONT 0, SELF: colour other than 0, others: IN0).
    Record measure(double now, std::optional<std::uint16_t> triggerWord = std::nullopt);
    std::vector<std::uint16_t> hardwareInfo() const;

private:
    struct PendingScan {
        ScopeSettings settings;
        double due = 0.0;
        Rgb before;
        Rgb after;
        std::uint16_t ringTrigger = 0;
        int paramSet = 0;
    };

    const ParameterSet& activeSet() const;
    int activeSetIndex() const;
    std::uint16_t plausibility(int counted);
    Bytes reply(std::uint8_t order, std::uint16_t argument,
                const std::vector<std::uint16_t>& words = {}) const;

    Bytes onParaWrite(const ParsedFrame& f);
    Bytes onParaRead(const ParsedFrame& f);
    Bytes onIdent() const;
    Bytes onTrigRecord(const ParsedFrame& f, double now);
    Bytes onCalWrite(const ParsedFrame& f);
    Bytes onSelfCal(double now);
    Bytes onCycleTime() const;
    Bytes onScan(const ParsedFrame& f, double now);

    ParameterStore params_;
    Calibration calibration_;
    OpticsModel optics_;
    std::string ident_;
    int cycleMicros_;
    int baudIndex_;
    int storedBaudIndex_;
    bool in0_ = false;
    std::uint16_t plausibilityValue_ = 0;
    int plausibilityCount_ = 0;
    TriggerStream trigger_;
    std::optional<PendingScan> scan_;
    int scans_ = 0;
    int eepromStores_ = 0;
    double lastMeasure_ = -1.0;
};

} // namespace tsim
