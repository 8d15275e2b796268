#pragma once

// The command line of talvexctl: what a run is asked to do, parsed without touching the
// link, a file or the display, and the help text of every command.

#include <cstdint>
#include <string>
#include <vector>

enum class CtlCommand { None, Identify, Get, Send, Record, HwInfo };

enum class CtlMemory { Ram, Eeprom };

// Exit statuses of talvexctl. A run stopped by SIGINT, SIGTERM or SIGHUP ends with 128 + the
// signal; one whose reader went away with 128 + SIGPIPE.
enum CtlExit : int {
    CTL_EXIT_OK = 0,
    CTL_EXIT_LINK = 1,  // the link failed, or the sensor refused (status reply, plausibility)
    CTL_EXIT_USAGE = 2, // bad usage, or a file that cannot be read or written
};

inline constexpr int kDefaultTcpPort = 10001;

struct CtlOptions {
    CtlCommand command = CtlCommand::None;
    bool help = false;
    bool version = false;
    // The link: TCP (host and port) or a serial device (a COM number or a device path).
    bool useTcp = false;
    std::string host;
    uint32_t tcpPort = kDefaultTcpPort;
    int comPort = 0;          // a COM number, or 0 when a device path was given
    std::string serialDevice; // a device path, or ""
    uint16_t baudIndex = 4;   // 9600, 19200, 38400, 57600, 115200 = 0..4
    bool version10 = false;
    // get, send
    CtlMemory memory = CtlMemory::Ram;
    uint16_t parameterSet = 0;
    bool force = false;
    // files: get, record, hwinfo write to output; send reads input
    std::string output;
    std::string input;
    // record
    long count = 0; // 0 = not given
    double intervalSeconds = 0.0;
    bool triggered = false;
};

struct CtlParse {
    CtlOptions options;
    std::string error; // "" when the command line is usable
};

// Parses the arguments after the program name.
CtlParse ParseCtlArguments(const std::vector<std::string>& arguments);

// The help of one command (CtlCommand::None: the overview of all commands).
std::string CtlUsage(CtlCommand command);

// The hint after a usage error: "Try 'talvexctl get --help'."
std::string CtlUsageHint(CtlCommand command);

// What --version prints: the program's version and the sensor protocol versions it speaks.
std::string CtlVersionText();
