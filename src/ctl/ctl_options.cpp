/*
 * Parses talvexctl's arguments into CtlOptions in one pass, then checks the combination, and
 * builds the help and version texts. ParseCtlArguments takes the first bare word as the command
 * and sets flags directly. It hands each value option, with the argument after it, to TakeOption,
 * which dispatches to the small parsers here. Option names, not their values, are collected so
 * that CheckCommand can refuse options a command does not take. The first error text found ends
 * parsing, and an empty error means the run can go on.
 */
#include "ctl/ctl_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

// Maps each command word to its enum; NameOf reads the table backwards for messages and help
// hints.
struct CommandName {
    const char* name;
    CtlCommand command;
};
constexpr CommandName kCommands[] = {{"identify", CtlCommand::Identify},
                                     {"get", CtlCommand::Get},
                                     {"send", CtlCommand::Send},
                                     {"record", CtlCommand::Record},
                                     {"hwinfo", CtlCommand::HwInfo}};

// Highest COM number --serial accepts; the help text spreads 1-48 over three device families.
constexpr long kMaxComNumber = 48;
// The index into this table is what baudIndex holds, so ParseBaud's loop bound of 5 and
// CtlOptions' default index 4 (115200) rely on these five entries in this order.
constexpr long kBaudRates[] = {9600, 19200, 38400, 57600, 115200};

// A whole decimal number within [low, high], nothing else.
bool ParseInteger(std::string_view text, long low, long high, long& value) {
    long parsed = 0;
    // from_chars takes no leading blanks or plus sign, and it reports a number too large for long
    // as an error, so "12x", " 5" and an empty text all fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseSeconds(const std::string& text, double& value) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // The empty check is needed because strtod on "" stops at the start, which is also the end.
    // !(parsed >= 0.0) refuses negatives and NaN alike, and the upper bound caps the value at one
    // day.
    if (text.empty() || end != text.c_str() + text.size() || !(parsed >= 0.0) || parsed > 86400.0) {
        return false;
    }
    value = parsed;
    return true;
}

// The port after a host, from the colon on; "" (the default port) is fine.
bool ParsePortAfter(std::string_view rest, CtlOptions& options) {
    if (rest.empty()) {
        return true;
    }
    long port = 0;
    // ":8080" gives port 8080; ":" and ":0" fail, because the digits are empty or out of range; a
    // rest that does not start with a colon fails.
    if (rest.front() != ':' || !ParseInteger(rest.substr(1), 1, 65535, port)) {
        return false;
    }
    options.tcpPort = static_cast<uint32_t>(port);
    return true;
}

// HOST, HOST:PORT, [V6-ADDRESS], [V6-ADDRESS]:PORT or a bare V6-ADDRESS (more than one
// colon: no port).
bool ParseTcpTarget(const std::string& text, CtlOptions& options) {
    // Bracketed form: for "[::1]:8080" the bracket is found at 4, the host is "::1" and the port
    // 8080; "[]" is refused for its empty host.
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos) {
            return false;
        }
        options.host = text.substr(1, close - 1);
        return !options.host.empty() &&
               ParsePortAfter(std::string_view(text).substr(close + 1), options);
    }
    const std::size_t colon = text.find(':');
    // Two or more colons without brackets can only be an IPv6 address, as in "fe80::1": the whole
    // text becomes the host and tcpPort keeps the value it already had.
    if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
        options.host = text;
        return true;
    }
    // With no colon, substr takes the whole text; "host:" fails because ParsePortAfter then gets
    // an empty number.
    options.host = text.substr(0, colon);
    return !options.host.empty() && (colon == std::string::npos ||
                                     ParsePortAfter(std::string_view(text).substr(colon), options));
}

// A COM number (1-48) or a device path.
bool ParseSerialTarget(const std::string& text, CtlOptions& options) {
    // An all-digit text is always read as a COM number, so "0" or "49" is refused rather than
    // taken as a path; an empty text falls through and fails below.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        long number = 0;
        if (!ParseInteger(text, 1, kMaxComNumber, number)) {
            return false;
        }
        options.comPort = static_cast<int>(number);
        return true;
    }
    options.serialDevice = text;
    return !text.empty();
}

bool ParseBaud(const std::string& text, CtlOptions& options) {
    long baud = 0;
    // Any whole number is read first, then only the five table rates are accepted; 14400, for
    // example, fails.
    if (!ParseInteger(text, 1, 1000000, baud)) {
        return false;
    }
    for (uint16_t i = 0; i < 5; ++i) {
        if (kBaudRates[i] == baud) {
            options.baudIndex = i;
            return true;
        }
    }
    return false;
}

// One option with its value; the error text, or "" when taken.
std::string TakeOption(const std::string& name, const std::string& value, CtlOptions& o) {
    // Shared by --set and --count, which both read their value through ParseInteger.
    long number = 0;
    if (name == "--tcp") {
        // The link kind is set before its target is parsed, so of several --tcp and --serial
        // options the last one decides useTcp.
        o.useTcp = true;
        return ParseTcpTarget(value, o) ? "" : "--tcp wants HOST, HOST:PORT or [V6-ADDRESS]:PORT";
    }
    if (name == "--serial") {
        o.useTcp = false;
        return ParseSerialTarget(value, o) ? "" : "--serial wants a COM number 1-48 or a device";
    }
    if (name == "--baud") {
        return ParseBaud(value, o) ? "" : "--baud wants 9600, 19200, 38400, 57600 or 115200";
    }
    if (name == "--mem") {
        if (value == "ram" || value == "eeprom") {
            o.memory = value == "ram" ? CtlMemory::Ram : CtlMemory::Eeprom;
            return "";
        }
        return "--mem wants ram or eeprom";
    }
    if (name == "--set") {
        if (!ParseInteger(value, 0, 1, number)) {
            return "--set wants 0 or 1";
        }
        o.parameterSet = static_cast<uint16_t>(number);
        return "";
    }
    if (name == "-o" || name == "--output") {
        o.output = value;
        // The value is stored even when empty; the error text then stops the parse.
        return value.empty() ? "-o wants a file (or - for standard output)" : "";
    }
    if (name == "-i" || name == "--input") {
        o.input = value;
        return value.empty() ? "-i wants a file" : "";
    }
    if (name == "--count") {
        if (!ParseInteger(value, 1, 1000000000, number)) {
            return "--count wants a number of records from 1";
        }
        o.count = number;
        return "";
    }
    if (name == "--interval") {
        return ParseSeconds(value, o.intervalSeconds) ? ""
                                                      : "--interval wants seconds (0 to 86400)";
    }
    return "unknown option " + name;
}

// Every option TakeOption accepts. One listed here consumes the next argument whatever it begins
// with, so "-o -" reaches TakeOption with the value "-".
constexpr const char* kValueOptions[] = {"--tcp",   "--serial", "--baud",    "--mem",
                                         "--set",   "-o",       "--output",  "-i",
                                         "--input", "--count",  "--interval"};

bool TakesValue(const std::string& name) {
    for (const char* option : kValueOptions) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

// The options each command takes beside the link's (--tcp, --serial, --baud, --v10).
struct CommandOptions {
    CtlCommand command;
    std::vector<std::string_view> options;
};
// Checked by name only, since option values never enter the list the checks see; identify takes
// the link options alone.
const CommandOptions kCommandOptions[] = {
    {CtlCommand::Identify, {}},
    {CtlCommand::Get, {"--mem", "--set", "-o", "--output"}},
    {CtlCommand::Send, {"--mem", "--set", "-i", "--input", "--force"}},
    {CtlCommand::Record, {"--count", "--interval", "--triggered", "-o", "--output"}},
    {CtlCommand::HwInfo, {"--set", "-o", "--output"}},
};

bool IsLinkOption(std::string_view name) {
    return name == "--tcp" || name == "--serial" || name == "--baud" || name == "--v10";
}

const char* NameOf(CtlCommand command) {
    for (const CommandName& c : kCommands) {
        if (c.command == command) {
            return c.name;
        }
    }
    return "";
}

// The first option given that the command does not take; "" when none.
std::string OptionNotTaken(CtlCommand command, const std::vector<std::string>& given) {
    for (const CommandOptions& entry : kCommandOptions) {
        if (entry.command != command) {
            continue;
        }
        for (const std::string& name : given) {
            // Link options are accepted by every command; any other name must match an entry of
            // the command's own list.
            bool taken = IsLinkOption(name);
            for (std::string_view option : entry.options) {
                taken = taken || name == option;
            }
            // The names are checked in the order typed, so "get --count 5" reports --count as the
            // first option get does not take.
            if (!taken) {
                return name;
            }
        }
    }
    return "";
}

// What a command needs beyond the options themselves; "" when the run can go on.
std::string CheckCommand(const CtlOptions& o, bool linkGiven,
                         const std::vector<std::string>& given) {
    // Help and version end all checks, so an option the command does not take passes when --help
    // is also given; unknown options were already refused during the scan.
    if (o.help || o.version) {
        return "";
    }
    if (o.command == CtlCommand::None) {
        return "no command given";
    }
    if (!linkGiven) {
        return "no link given: use --tcp HOST[:PORT] or --serial DEVICE";
    }
    const std::string notTaken = OptionNotTaken(o.command, given);
    if (!notTaken.empty()) {
        return notTaken + " does not apply to " + NameOf(o.command);
    }
    // useTcp holds the last link kind given: --serial, then --tcp, with --baud is refused, but
    // --tcp, then --serial, with --baud is not.
    if (o.useTcp && std::find(given.begin(), given.end(), "--baud") != given.end()) {
        return "--baud does not apply to --tcp";
    }
    switch (o.command) {
    case CtlCommand::Get:
    case CtlCommand::HwInfo:
        return o.output.empty() ? "-o FILE is needed (- for standard output)" : "";
    case CtlCommand::Send:
        return o.input.empty() ? "-i FILE is needed" : "";
    case CtlCommand::Record:
        // Only a positive interval conflicts, so --interval 0 with --triggered passes; a count of
        // 0 means --count was not given.
        if (o.triggered && o.intervalSeconds > 0.0) {
            return "--interval does not go with --triggered";
        }
        return !o.triggered && o.count == 0 ? "--count N is needed (or --triggered)" : "";
    default:
        return "";
    }
}

} // namespace

CtlParse ParseCtlArguments(const std::vector<std::string>& arguments) {
    CtlParse parse;
    CtlOptions& o = parse.options;
    bool linkGiven = false;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A word that does not start with '-' is the command. A second such word, or one that
        // names no command, ends the parse with an error. Option values never arrive here, because
        // the step that consumes them skips them.
        if (argument.rfind('-', 0) != 0) {
            if (o.command != CtlCommand::None) {
                parse.error = "unexpected argument " + argument;
                return parse;
            }
            // The names are distinct, so at most one entry matches.
            for (const CommandName& c : kCommands) {
                if (argument == c.name) {
                    o.command = c.command;
                }
            }
            if (o.command == CtlCommand::None) {
                parse.error = "unknown command " + argument;
                return parse;
            }
            continue;
        }
        // given feeds OptionNotTaken and the --baud check; help and version stay out because every
        // command accepts them.
        if (argument != "--help" && argument != "-h" && argument != "--version") {
            given.push_back(argument);
        }
        if (argument == "--help" || argument == "-h") {
            o.help = true;
        } else if (argument == "--version") {
            o.version = true;
        } else if (argument == "--v10") {
            o.version10 = true;
        } else if (argument == "--force") {
            o.force = true;
        } else if (argument == "--triggered") {
            o.triggered = true;
        } else if (!TakesValue(argument)) {
            parse.error = "unknown option " + argument;
            return parse;
        } else if (i + 1 >= arguments.size()) {
            parse.error = argument + " wants a value";
            return parse;
        } else {
            parse.error = TakeOption(argument, arguments[i + 1], o);
            if (!parse.error.empty()) {
                return parse;
            }
            // Only --tcp and --serial count as a link; --baud or --v10 alone still gives "no link
            // given".
            linkGiven = linkGiven || argument == "--tcp" || argument == "--serial";
            // Skips the value just consumed.
            ++i;
        }
    }
    // Also runs when no argument was given, which yields "no command given".
    parse.error = CheckCommand(o, linkGiven, given);
    return parse;
}

std::string CtlVersionText() {
    return std::string("talvexctl ") + TALVEX_VERSION +
           "\nSensor protocol versions: 1.0 (--v10: 31 teach rows), 1.1 (64 teach rows)\n";
}

std::string CtlUsageHint(CtlCommand command) {
    // None gets the general hint, because NameOf would give it an empty name.
    return command == CtlCommand::None
               ? "Try 'talvexctl --help'."
               : std::string("Try 'talvexctl ") + NameOf(command) + " --help'.";
}

std::string CtlUsage(CtlCommand command) {
    // Text pieces shared by several help pages; each page below joins its own text to them.
    const std::string link =
        "Link (every command):\n"
        "  --tcp HOST[:PORT]   the sensor as a TCP server (port 10001 unless given); an\n"
        "                      IPv6 address as [ADDRESS]:PORT, or bare without a port\n"
        "  --serial DEVICE     a COM number (1-16 /dev/ttyS0-15, 17-32 /dev/ttyUSB0-15,\n"
        "                      33-48 /dev/ttyACM0-15) or a device path such as /dev/ttyUSB0\n"
        "  --baud RATE         9600, 19200, 38400, 57600 or 115200 (default 115200;\n"
        "                      serial only)\n"
        "  --v10               a version-1.0 sensor (31 teach rows, one teach frame)\n";
    const std::string exits =
        "Exit status: 0 everything asked for was done; 1 a link failure, a status reply\n"
        "or a plausibility count of the sensor (its text on standard error); 2 bad usage,\n"
        "or a file that cannot be read or written; 128 + the signal (130 Ctrl-C, 143\n"
        "SIGTERM, 129 SIGHUP) when stopped, after the sensor was told to stop; 141 when\n"
        "the reader of standard output or of a FIFO went away.\n";
    const std::string wholeFile =
        "FILE: a regular file or a new path is replaced only once it has been written\n"
        "whole; a FIFO, a character device (/dev/null) or - (standard output) is written\n"
        "through, never replaced; a symbolic link is followed (its target is written and\n"
        "the link stays). The path is checked before the sensor is asked anything.\n\n";
    // Every command has its own page; None breaks out to the overview of all commands below.
    switch (command) {
    case CtlCommand::Identify:
        return "Usage: talvexctl identify LINK\n\nPrints the sensor's identification text.\n\n" +
               link + "\n" + exits;
    case CtlCommand::Get:
        return "Usage: talvexctl get LINK [--mem ram|eeprom] [--set 0|1] -o FILE\n\n"
               "Reads parameter set 0 or 1 of the sensor and writes it as a parameter file,\n"
               "as read (the operator program's panel layout rules are not applied).\n"
               "--mem eeprom first makes the sensor load its EEPROM into its RAM, as GET\n"
               "does: this changes the parameters a running sensor works with.\n" +
               wholeFile + link + "\n" + exits;
    case CtlCommand::Send:
        return "Usage: talvexctl send LINK -i FILE [--mem ram|eeprom] [--set 0|1] [--force]\n\n"
               "Sends a parameter file to parameter set 0 or 1 of the sensor's RAM\n"
               "(--mem eeprom: then stores it in the EEPROM). Items the file lacks take\n"
               "their defaults and are listed on standard error. A file that is no\n"
               "parameter file or is of the other version is refused unless --force is\n"
               "given. The file is read before the sensor is asked anything, then the\n"
               "sensor's set, so that the words a file never holds go back unchanged. A\n"
               "plausibility count of the sensor is shown and gives exit status 1.\n\n" +
               link + "\n" + exits;
    case CtlCommand::Record:
        return "Usage: talvexctl record LINK --count N [--interval S] [-o FILE]\n"
               "       talvexctl record LINK --triggered [--count N] [-o FILE]\n\n"
               "Records measurements in the record file's format: polled every S seconds\n"
               "(default: as fast as the sensor answers) until N rows, or as the sensor\n"
               "sends them on its trigger (until N rows, or until stopped). A status reply\n"
               "of the sensor makes no row: it is reported and gives exit status 1; ten in\n"
               "a row end the recording. Ctrl-C, SIGTERM and SIGHUP end it after the row in\n"
               "hand (a triggered one after the sensor was told to stop); so does a reader\n"
               "of the rows that goes away (exit status 141, no message).\n"
               "FILE: a regular file or a new path gets the rows appended (opened and\n"
               "closed for each row; a new or empty file gets the header first); a FIFO, a\n"
               "character device or - gets the header and the rows as a stream; a symbolic\n"
               "link is followed. Without -o the rows go to standard output. A progress\n"
               "line shows when standard error is a terminal and the rows do not go to one.\n\n" +
               link + "\n" + exits;
    case CtlCommand::HwInfo:
        return "Usage: talvexctl hwinfo LINK [--set 0|1] -o FILE\n\n"
               "Writes the hardware info file, as the connection page does: parameter set\n"
               "0 or 1 from the sensor's RAM, its calibration factors and offsets, its\n"
               "hardware information block and its identification.\n" +
               wholeFile + link + "\n" + exits;
    case CtlCommand::None:
        break;
    }
    return "Usage: talvexctl COMMAND LINK [OPTIONS]\n\n"
           "The TALVEX sensor from the command line. Commands:\n"
           "  identify   print the sensor's identification\n"
           "  get        read a parameter set into a parameter file\n"
           "  send       send a parameter file to a parameter set\n"
           "  record     record measurements to a record file\n"
           "  hwinfo     write the hardware info file\n\n"
           "talvexctl COMMAND --help tells more; talvexctl --version prints the version\n"
           "and the sensor protocol versions it speaks.\n\n" +
           link + "\n" + exits;
}
