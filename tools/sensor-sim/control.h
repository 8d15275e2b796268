#pragma once

// The command line and the control lines read from stdin (--stdin-control), parsed into
// plain values, and the order counts the control line "orders" prints.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sensor-sim/evaluation.h"
#include "sensor-sim/faults.h"

namespace tsim {

struct Options {
    enum class Transport { None, Tcp, Pty };
    Transport transport = Transport::None;
    int tcpPort = 0;
    int rows = 64;
    std::string ident;
    bool pace = false;
    int baudIndex = 4;
    FaultRequest fault;
    std::uint16_t plausibility = 0;
    int plausibilityCount = 1;
    double triggerPeriod = 0.2; // 0: triggered frames as fast as the link takes them
    std::uint64_t triggerLimit = 0;
    int cycleMicros = 500;
    bool stdinControl = false;
    bool verbose = false;
    bool help = false;
};

struct OptionsResult {
    std::optional<Options> options;
    std::string error;
};

OptionsResult parseOptions(const std::vector<std::string>& args);
std::string usageText();

struct Command {
    enum class Kind {
        Invalid,
        Fault,         // fault KIND [COUNT] [after ORDER N] / status N [COUNT] [after ORDER N]
        ReplyOrder,    // reply-order N [COUNT] / reply-order none (value 0)
        Plausibility,  // plausibility N [COUNT]
        Ident,         // ident TEXT
        Orders,        // orders
        OrdersReset,   // orders reset
        Overlaps,      // overlaps
        Target,        // target R G B
        TargetDrift,   // target drift
        In0,           // in0 0|1
        TriggerPeriod, // trigger-period MS / trigger-rate HZ (seconds; 0 = unpaced)
        TriggerFrames, // trigger-frames N (count; 0 = no limit)
        Triggered,     // triggered
        HwInfo,        // hwinfo
        Calibration,   // calibration
        Quit,          // quit
    };
    Kind kind = Kind::Invalid;
    FaultRequest fault;
    // Fault: armed only once order afterOrder has been answered afterCount more times
    // (afterOrder -1: at once), so that it meets a reply in the middle of a sequence.
    int afterOrder = -1;
    int afterCount = 0;
    std::uint16_t value = 0;
    int count = 1;
    std::string text;
    Rgb rgb;
    double seconds = 0.0;
    std::string error; // for Invalid
};

Command parseCommand(std::string_view line);

// A fault argument "KIND[:COUNT]" of the command line. Plausibility kinds
// ("plausibility-N") come back as Command::Kind::Plausibility.
Command parseFaultArgument(std::string_view text);

class OrderCounter {
public:
    void count(std::uint8_t order) { ++counts_[order]; }
    // An order that arrived while a frame of ours was still going out: the program did
    // not wait for the end of the reply before it sent.
    void countOverlap() { ++overlaps_; }
    std::uint64_t overlaps() const { return overlaps_; }
    void reset() {
        counts_.fill(0);
        overlaps_ = 0;
    }
    std::uint64_t get(std::uint8_t order) const { return counts_[order]; }
    // "ORDERS 1:3 2:3 7:1 8:120": every order received at least once, ascending.
    std::string format() const;

private:
    std::array<std::uint64_t, 256> counts_{};
    std::uint64_t overlaps_ = 0;
};

} // namespace tsim
