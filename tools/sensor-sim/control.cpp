/*
 * Turns the simulator's control lines and command-line arguments into Command and Options values,
 * and prints the per-order counts. parseCommand splits a line into blank-separated words, chooses
 * a case by the verb and the word count, and checks every number against its range with
 * parseNumber. Fault, status and plausibility lines all go through faultCommand, which also serves
 * the --fault and --plausibility options by way of parseFaultArgument, so both paths accept the
 * same kinds and give the same errors. Bad input never throws: it returns an Invalid command or an
 * OptionsResult that carries the message.
 */
#include "sensor-sim/control.h"

#include <charconv>
#include <sstream>

namespace tsim {

namespace {

// Gives a value only when the whole text is one decimal number within lo to hi. Empty text,
// trailing characters ("12x" stops at the x), a value too large for long, or a value outside the
// range all give nullopt. from_chars takes a leading minus but not a plus.
std::optional<long> parseNumber(std::string_view text, long lo, long hi) {
    long value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || err != std::errc{} || end != text.data() + text.size() || value < lo ||
        value > hi) {
        return std::nullopt;
    }
    return value;
}

// A trigger rate in frames per second as the seconds between two frames (0: unpaced).
double periodForRate(long framesPerSecond) {
    // Worked example: 50 frames per second gives 0.02 s between frames.
    return framesPerSecond == 0 ? 0.0 : 1.0 / static_cast<double>(framesPerSecond);
}

// The upper bounds that the control lines and the options share, so both accept the same range.
constexpr long kMaxTriggerRate = 100000;
constexpr long kMaxTriggerFrames = 1000000000;

// Runs of spaces and tabs, including leading and trailing ones, produce no empty words. The views
// point into line and stay valid only as long as the text behind it.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // This check drops the empty stretch at the end of a line that ends in blanks.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

// Only kind and error are set. The other fields keep the defaults of Command.
Command invalid(std::string message) {
    Command c;
    c.kind = Command::Kind::Invalid;
    c.error = std::move(message);
    return c;
}

// KIND with an optional COUNT, shared by the command line and the control lines.
Command faultCommand(std::string_view kind, std::optional<std::string_view> countText) {
    // The count is checked first, so a bad count is reported even when the kind is bad as well.
    Command c;
    if (countText) {
        const auto n = parseNumber(*countText, 0, 1000000);
        if (!n) {
            return invalid("bad count: " + std::string(*countText));
        }
        c.count = static_cast<int>(*n);
    }
    // substr(12) skips the twelve letters of "plausibility" and then drops one '-', so
    // "plausibility-3" and "plausibility3" both give 3. A bare "plausibility" leaves empty digits
    // and fails.
    if (kind.starts_with("plausibility")) {
        std::string_view digits = kind.substr(12);
        if (digits.starts_with('-')) {
            digits.remove_prefix(1);
        }
        const auto n = parseNumber(digits, 0, 0xFFFF);
        if (!n) {
            return invalid("bad plausibility count: " + std::string(kind));
        }
        c.kind = Command::Kind::Plausibility;
        // The range check above stops at 0xFFFF, so the cast keeps the value.
        c.value = static_cast<std::uint16_t>(*n);
        return c;
    }
    const auto request = parseFaultKind(kind);
    if (!request) {
        return invalid("unknown fault: " + std::string(kind));
    }
    c.kind = Command::Kind::Fault;
    c.fault = *request;
    // The parsed count is copied into the fault request, so it travels with the fault.
    c.fault.count = c.count;
    return c;
}

} // namespace

Command parseFaultArgument(std::string_view text) {
    // The text is "KIND" or "KIND:COUNT", split at the first colon. An empty count after the colon
    // fails parseNumber.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return faultCommand(text, std::nullopt);
    }
    return faultCommand(text.substr(0, colon), text.substr(colon + 1));
}

Command parseCommand(std::string_view line) {
    // A line read with its CR or LF parses the same as one without.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    const auto w = words(line);
    if (w.empty()) {
        return invalid("empty line");
    }
    const std::string_view verb = w[0];
    Command c;
    // Accepted forms are "fault KIND [COUNT] [after ORDER N]" and "status CODE [COUNT] [after
    // ORDER N]".
    if ((verb == "fault" || verb == "status") && w.size() >= 2) {
        // An optional "after ORDER N" at the end holds the fault back.
        std::size_t end = w.size();
        int afterOrder = -1;
        int afterCount = 0;
        // The after clause needs the verb and a kind in front of it, so at least five words. For
        // "fault silence after 2 1", afterOrder becomes 2, afterCount becomes 1, and end drops to
        // 2.
        if (end >= 5 && w[end - 3] == "after") {
            const auto order = parseNumber(w[end - 2], 0, 255);
            const auto n = parseNumber(w[end - 1], 1, 1000000);
            if (!order || !n) {
                return invalid("bad after: " + std::string(w[end - 2]) + " " +
                               std::string(w[end - 1]));
            }
            afterOrder = static_cast<int>(*order);
            afterCount = static_cast<int>(*n);
            end -= 3;
        }
        // Once the clause is removed, only the verb with a kind, or the verb with a kind and a
        // count, remains valid. Other lengths fall through the remaining verbs and end as an
        // unknown command.
        if (end == 2 || end == 3) {
            const auto countText = end == 3 ? std::optional(w[2]) : std::nullopt;
            Command fault;
            if (verb == "fault") {
                fault = faultCommand(w[1], countText);
            } else if (!parseNumber(w[1], 0, 0xFFFF)) {
                return invalid("bad status: " + std::string(w[1]));
            } else {
                fault = faultCommand("status-" + std::string(w[1]), countText);
            }
            // Only a Fault takes the after clause. An Invalid result is returned unchanged, and a
            // plausibility given as a fault kind drops the clause.
            if (fault.kind == Command::Kind::Fault) {
                fault.afterOrder = afterOrder;
                fault.afterCount = afterCount;
            }
            return fault;
        }
    }
    // "none" is stored as order 0, which the numeric form below cannot give because its range
    // starts at 1.
    if (verb == "reply-order" && w.size() == 2 && w[1] == "none") {
        c.kind = Command::Kind::ReplyOrder;
        c.value = 0;
        return c;
    }
    if (verb == "reply-order" && (w.size() == 2 || w.size() == 3)) {
        const auto order = parseNumber(w[1], 1, 255);
        // The count defaults to 1 when it is left out. An explicit 0 is allowed.
        const auto count = w.size() == 3 ? parseNumber(w[2], 0, 1000000) : std::optional(1L);
        if (!order || !count) {
            return invalid("reply-order takes an order 1 to 255 and a count, or none");
        }
        c.kind = Command::Kind::ReplyOrder;
        c.value = static_cast<std::uint16_t>(*order);
        c.count = static_cast<int>(*count);
        return c;
    }
    // The kind is prefixed with "plausibility-" so this line shares the ranges and messages of
    // --plausibility.
    if (verb == "plausibility" && (w.size() == 2 || w.size() == 3)) {
        return faultCommand("plausibility-" + std::string(w[1]),
                            w.size() == 3 ? std::optional(w[2]) : std::nullopt);
    }
    if (verb == "ident" && w.size() >= 2) {
        // The rest of the line, as typed (inner spaces kept).
        const auto at = static_cast<std::size_t>(w[1].data() - line.data());
        c.kind = Command::Kind::Ident;
        c.text = std::string(line.substr(at));
        return c;
    }
    // The bare "orders" is told apart from "orders reset" below only by the word count.
    if (verb == "orders" && w.size() == 1) {
        c.kind = Command::Kind::Orders;
        return c;
    }
    if (verb == "overlaps" && w.size() == 1) {
        c.kind = Command::Kind::Overlaps;
        return c;
    }
    if (verb == "orders" && w.size() == 2 && w[1] == "reset") {
        c.kind = Command::Kind::OrdersReset;
        return c;
    }
    if (verb == "target" && w.size() == 2 && w[1] == "drift") {
        c.kind = Command::Kind::TargetDrift;
        return c;
    }
    if (verb == "target" && w.size() == 4) {
        const auto r = parseNumber(w[1], 0, 4095);
        const auto g = parseNumber(w[2], 0, 4095);
        const auto b = parseNumber(w[3], 0, 4095);
        if (!r || !g || !b) {
            return invalid("target values are 0 to 4095");
        }
        c.kind = Command::Kind::Target;
        c.rgb = {static_cast<int>(*r), static_cast<int>(*g), static_cast<int>(*b)};
        return c;
    }
    if (verb == "in0" && w.size() == 2) {
        const auto v = parseNumber(w[1], 0, 1);
        if (!v) {
            return invalid("in0 takes 0 or 1");
        }
        c.kind = Command::Kind::In0;
        c.value = static_cast<std::uint16_t>(*v);
        return c;
    }
    if (verb == "trigger-period" && w.size() == 2) {
        // Milliseconds are stored as seconds. For example, 200 gives 0.2.
        const auto ms = parseNumber(w[1], 10, 600000);
        if (!ms) {
            return invalid("trigger-period takes 10 to 600000 ms");
        }
        c.kind = Command::Kind::TriggerPeriod;
        c.seconds = static_cast<double>(*ms) / 1000.0;
        return c;
    }
    if (verb == "trigger-rate" && w.size() == 2) {
        const auto hz = parseNumber(w[1], 0, kMaxTriggerRate);
        if (!hz) {
            return invalid("trigger-rate takes 0 (as fast as the link takes them) to 100000");
        }
        // The rate becomes the same TriggerPeriod kind as trigger-period, so whatever consumes the
        // command sees only a period. A rate of 0 gives period 0.
        c.kind = Command::Kind::TriggerPeriod;
        c.seconds = periodForRate(*hz);
        return c;
    }
    if (verb == "trigger-frames" && w.size() == 2) {
        const auto n = parseNumber(w[1], 0, kMaxTriggerFrames);
        if (!n) {
            return invalid("trigger-frames takes 0 (no limit) to 1000000000");
        }
        c.kind = Command::Kind::TriggerFrames;
        // The upper bound of 1000000000 fits in int, so the cast keeps the value.
        c.count = static_cast<int>(*n);
        return c;
    }
    if (verb == "triggered" && w.size() == 1) {
        c.kind = Command::Kind::Triggered;
        return c;
    }
    if (verb == "hwinfo" && w.size() == 1) {
        c.kind = Command::Kind::HwInfo;
        return c;
    }
    if (verb == "calibration" && w.size() == 1) {
        c.kind = Command::Kind::Calibration;
        return c;
    }
    if (verb == "quit" && w.size() == 1) {
        c.kind = Command::Kind::Quit;
        return c;
    }
    // The error text repeats the whole trimmed line.
    return invalid("unknown command: " + std::string(line));
}

// Arguments are read left to right, and the first error returns at once with its message. A later
// --rows, --ident, --baud, --fault or trigger option replaces an earlier one. For example,
// --trigger-rate given after --trigger-period replaces the period. Only the transport may be given
// once.
OptionsResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    OptionsResult result;
    // Copies the message into result and hands result back as the function's return value.
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // value() advances i past the word it takes, so the loop does not read that word again as
        // an option. It gives nullopt when the option is the last argument.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--tcp") {
            const auto v = value();
            // Port 0 is accepted, and the usage text describes it as picking a free port.
            const auto port = v ? parseNumber(*v, 0, 65535) : std::nullopt;
            if (!port) {
                return fail("--tcp needs a port from 0 to 65535");
            }
            // This check runs after the port has parsed, so a second --tcp fails here just as
            // --pty after --tcp does.
            if (o.transport != Options::Transport::None) {
                return fail("give either --tcp or --pty, once");
            }
            o.transport = Options::Transport::Tcp;
            o.tcpPort = static_cast<int>(*port);
        } else if (a == "--pty") {
            if (o.transport != Options::Transport::None) {
                return fail("give either --tcp or --pty, once");
            }
            o.transport = Options::Transport::Pty;
        } else if (a == "--rows") {
            const auto v = value();
            // Only the literal texts are accepted, so "064" is rejected.
            if (!v || (*v != "64" && *v != "31")) {
                return fail("--rows takes 64 or 31");
            }
            o.rows = *v == "64" ? 64 : 31;
        } else if (a == "--ident") {
            const auto v = value();
            if (!v) {
                return fail("--ident needs a text");
            }
            o.ident = *v;
        } else if (a == "--pace") {
            o.pace = true;
        } else if (a == "--baud") {
            const auto v = value();
            const auto idx = v ? parseNumber(*v, 0, 4) : std::nullopt;
            if (!idx) {
                return fail("--baud takes an index from 0 (9600) to 4 (115200)");
            }
            o.baudIndex = static_cast<int>(*idx);
        } else if (a == "--fault" || a == "--plausibility") {
            const auto v = value();
            if (!v) {
                return fail(a + " needs an argument");
            }
            const Command c =
                a == "--fault" ? parseFaultArgument(*v) : parseFaultArgument("plausibility-" + *v);
            if (c.kind == Command::Kind::Invalid) {
                return fail(c.error);
            }
            // A plausibility fills its own two fields. Any other fault replaces o.fault as a
            // whole.
            if (c.kind == Command::Kind::Plausibility) {
                o.plausibility = c.value;
                o.plausibilityCount = c.count;
            } else {
                o.fault = c.fault;
            }
        } else if (a == "--trigger-period") {
            const auto v = value();
            const auto ms = v ? parseNumber(*v, 10, 600000) : std::nullopt;
            if (!ms) {
                return fail("--trigger-period takes 10 to 600000 ms");
            }
            o.triggerPeriod = static_cast<double>(*ms) / 1000.0;
        } else if (a == "--trigger-rate") {
            const auto v = value();
            const auto hz = v ? parseNumber(*v, 0, kMaxTriggerRate) : std::nullopt;
            if (!hz) {
                return fail("--trigger-rate takes 0 to 100000 frames per second");
            }
            o.triggerPeriod = periodForRate(*hz);
        } else if (a == "--trigger-frames") {
            const auto v = value();
            const auto n = v ? parseNumber(*v, 0, kMaxTriggerFrames) : std::nullopt;
            if (!n) {
                return fail("--trigger-frames takes 0 to 1000000000");
            }
            // Widened to the 64-bit limit field. The usage text gives 0 as no limit.
            o.triggerLimit = static_cast<std::uint64_t>(*n);
        } else if (a == "--cycle-us") {
            const auto v = value();
            const auto us = v ? parseNumber(*v, 1, 1000000) : std::nullopt;
            if (!us) {
                return fail("--cycle-us takes 1 to 1000000");
            }
            o.cycleMicros = static_cast<int>(*us);
        } else if (a == "--stdin-control") {
            o.stdinControl = true;
        } else if (a == "--verbose" || a == "-v") {
            o.verbose = true;
        } else {
            return fail("unknown option: " + a);
        }
    }
    // --help on its own is enough. Every other run must choose a transport.
    if (!o.help && o.transport == Options::Transport::None) {
        return fail("give --tcp PORT or --pty");
    }
    result.options = o;
    return result;
}

std::string usageText() {
    return "usage: talvex-sensor-sim (--tcp PORT | --pty) [options]\n"
           "  --tcp PORT             serve TCP on 127.0.0.1:PORT (0 picks a free port)\n"
           "  --pty                  serve a pseudo-terminal (a serial line)\n"
           "  --rows 64|31           teach rows: 64 (version 1.1, default) or 31 (1.0)\n"
           "  --ident TEXT           identification text\n"
           "  --pace                 send no faster than the baud rate allows\n"
           "  --baud INDEX           starting baud index 0..4 (9600..115200), default 4\n"
           "  --fault KIND[:COUNT]   arm a fault (bad-header, bad-data, silence, cut, short, "
           "close,\n"
           "                         status-N, plausibility-N); COUNT 0 = until cleared\n"
           "  --plausibility N[:COUNT]  report N on the next write/load replies\n"
           "  --trigger-period MS    period of triggered recording frames (default 200)\n"
           "  --trigger-rate HZ      the same as frames per second; 0 = as fast as the link\n"
           "                         takes them\n"
           "  --trigger-frames N     frames per triggered recording, then quiet (0 = no limit)\n"
           "  --cycle-us US          scan cycle time in microseconds (default 500)\n"
           "  --stdin-control        read control lines from stdin; stop when it closes\n"
           "  --verbose              log frames to stderr\n";
}

// Appends "order:count" for each order with a nonzero count, in ascending order number, and prints
// only "ORDERS" when every count is zero. Counts of 3 for order 1 and 1 for order 3 print "ORDERS
// 1:3 3:1".
std::string OrderCounter::format() const {
    std::ostringstream out;
    out << "ORDERS";
    for (std::size_t order = 0; order < counts_.size(); ++order) {
        if (counts_[order] != 0) {
            out << ' ' << order << ':' << counts_[order];
        }
    }
    return out.str();
}

} // namespace tsim
