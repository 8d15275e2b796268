#include "ctl/ctl_options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

struct CommandName {
    const char* name;
    CtlCommand command;
};
constexpr CommandName kCommands[] = {{"identify", CtlCommand::Identify},
                                     {"get", CtlCommand::Get},
                                     {"send", CtlCommand::Send},
                                     {"record", CtlCommand::Record},
                                     {"hwinfo", CtlCommand::HwInfo}};

constexpr long kMaxComNumber = 48;
constexpr long kBaudRates[] = {9600, 19200, 38400, 57600, 115200};

// A whole decimal number within [low, high], nothing else.
bool ParseInteger(std::string_view text, long low, long high, long& value) {
    long parsed = 0;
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
    if (text.empty() || end != text.c_str() + text.size() || !(parsed >= 0.0) || parsed > 86400.0) {
        return false;
    }
    value = parsed;
    return true;
}

// HOST or HOST:PORT.
bool ParseTcpTarget(const std::string& text, CtlOptions& options) {
    const std::size_t colon = text.rfind(':');
    options.host = text.substr(0, colon);
    if (colon != std::string::npos) {
        long port = 0;
        if (!ParseInteger(std::string_view(text).substr(colon + 1), 1, 65535, port)) {
            return false;
        }
        options.tcpPort = static_cast<uint32_t>(port);
    }
    return !options.host.empty();
}

// A COM number (1-48) or a device path.
bool ParseSerialTarget(const std::string& text, CtlOptions& options) {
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
    long number = 0;
    if (name == "--tcp") {
        o.useTcp = true;
        return ParseTcpTarget(value, o) ? "" : "--tcp wants HOST or HOST:PORT";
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
        return value.empty() ? "-o wants a file" : "";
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

// What a command needs beyond the options themselves; "" when the run can go on.
std::string CheckCommand(const CtlOptions& o, bool linkGiven) {
    if (o.help || o.version) {
        return "";
    }
    if (o.command == CtlCommand::None) {
        return "no command given";
    }
    if (!linkGiven) {
        return "no link given: use --tcp HOST[:PORT] or --serial DEVICE";
    }
    switch (o.command) {
    case CtlCommand::Get:
    case CtlCommand::HwInfo:
        return o.output.empty() ? "-o FILE is needed" : "";
    case CtlCommand::Send:
        return o.input.empty() ? "-i FILE is needed" : "";
    case CtlCommand::Record:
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
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind('-', 0) != 0) {
            if (o.command != CtlCommand::None) {
                parse.error = "unexpected argument " + argument;
                return parse;
            }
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
            linkGiven = linkGiven || argument == "--tcp" || argument == "--serial";
            ++i;
        }
    }
    parse.error = CheckCommand(o, linkGiven);
    return parse;
}

std::string CtlVersionText() {
    return std::string("talvexctl ") + TALVEX_VERSION +
           "\nSensor protocol versions: 1.0 (--v10: 31 teach rows), 1.1 (64 teach rows)\n";
}

std::string CtlUsage(CtlCommand command) {
    const std::string link =
        "Link (every command):\n"
        "  --tcp HOST[:PORT]   the sensor as a TCP server (port 10001 unless given)\n"
        "  --serial DEVICE     a COM number (1-16 /dev/ttyS0-15, 17-32 /dev/ttyUSB0-15,\n"
        "                      33-48 /dev/ttyACM0-15) or a device path such as /dev/ttyUSB0\n"
        "  --baud RATE         9600, 19200, 38400, 57600 or 115200 (default 115200)\n"
        "  --v10               a version-1.0 sensor (31 teach rows, one teach frame)\n";
    const std::string exits = "Exit status: 0 done, 1 link failure or the sensor refused "
                              "(its text on standard error),\n2 bad usage or a file that "
                              "cannot be read or written.\n";
    switch (command) {
    case CtlCommand::Identify:
        return "Usage: talvexctl identify LINK\n\nPrints the sensor's identification text.\n\n" +
               link + "\n" + exits;
    case CtlCommand::Get:
        return "Usage: talvexctl get LINK [--mem ram|eeprom] [--set 0|1] -o FILE\n\n"
               "Reads parameter set 0 or 1 of the sensor and writes it as a parameter file,\n"
               "as read (the operator program's panel layout rules are not applied).\n"
               "--mem eeprom first makes the sensor load its EEPROM into its RAM, as GET\n"
               "does: this changes the parameters a running sensor works with.\n"
               "The file is replaced only once it has been written whole.\n\n" +
               link + "\n" + exits;
    case CtlCommand::Send:
        return "Usage: talvexctl send LINK -i FILE [--mem ram|eeprom] [--set 0|1] [--force]\n\n"
               "Sends a parameter file to parameter set 0 or 1 of the sensor's RAM\n"
               "(--mem eeprom: then stores it in the EEPROM). Items the file lacks take\n"
               "their defaults and are listed on standard error. A file that is no\n"
               "parameter file or is of the other version is refused unless --force is\n"
               "given. The sensor's set is read first, so that the words a file never\n"
               "holds go back unchanged. A plausibility count of the sensor is shown and\n"
               "gives exit status 1.\n\n" +
               link + "\n" + exits;
    case CtlCommand::Record:
        return "Usage: talvexctl record LINK --count N [--interval S] [-o FILE]\n"
               "       talvexctl record LINK --triggered [--count N] [-o FILE]\n\n"
               "Records measurements in the record file's format: polled every S seconds\n"
               "(default: as fast as the sensor answers), or as the sensor sends them on\n"
               "its trigger (until N rows or Ctrl-C). Rows are appended to FILE (a new\n"
               "file gets the header first) or written to standard output.\n\n" +
               link + "\n" + exits;
    case CtlCommand::HwInfo:
        return "Usage: talvexctl hwinfo LINK [--set 0|1] -o FILE\n\n"
               "Writes the hardware info file, as the connection page does: parameter set\n"
               "0 or 1 from the sensor's RAM, its calibration factors and offsets, its\n"
               "hardware information block and its identification. The file is replaced\n"
               "only once it has been written whole.\n\n" +
               link + "\n" + exits;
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
