// The command line of talvexctl, parsed without a link or a file.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ctl/ctl_options.h"

namespace {

// Splits on single spaces and drops empty words, so "a  b" gives {"a","b"} and "" gives an empty
// vector. There is no quoting, so no test line can hold an argument with a space in it.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : line) {
        if (ch == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

// Each parse asserts an empty error first, so a failed parse stops the test before its fields are
// read.
TEST(CtlOptions, LinksAndCommandsAreTakenAsGiven) {
    const CtlParse get =
        ParseCtlArguments(Split("get --tcp 10.0.0.7:2101 --mem eeprom --set 1 -o a.ini --v10"));
    ASSERT_EQ(get.error, "");
    EXPECT_EQ(get.options.command, CtlCommand::Get);
    EXPECT_TRUE(get.options.useTcp);
    EXPECT_EQ(get.options.host, "10.0.0.7");
    EXPECT_EQ(get.options.tcpPort, 2101u);
    EXPECT_EQ(get.options.memory, CtlMemory::Eeprom);
    EXPECT_EQ(get.options.parameterSet, 1);
    EXPECT_EQ(get.options.output, "a.ini");
    EXPECT_TRUE(get.options.version10);

    // A host with no colon takes kDefaultTcpPort.
    const CtlParse host = ParseCtlArguments(Split("identify --tcp sensor7"));
    ASSERT_EQ(host.error, "");
    EXPECT_EQ(host.options.host, "sensor7");
    EXPECT_EQ(host.options.tcpPort, static_cast<uint32_t>(kDefaultTcpPort));

    // A plain number after --serial is a COM port and leaves serialDevice empty. --baud 9600 gives
    // index 0, the first of 9600, 19200, 38400, 57600 and 115200.
    const CtlParse com = ParseCtlArguments(Split("identify --serial 17 --baud 9600"));
    ASSERT_EQ(com.error, "");
    EXPECT_FALSE(com.options.useTcp);
    EXPECT_EQ(com.options.comPort, 17);
    EXPECT_EQ(com.options.serialDevice, "");
    EXPECT_EQ(com.options.baudIndex, 0);

    // A path after --serial is a device, and comPort stays 0. With no --baud the index is 4, the
    // last of that list (115200).
    const CtlParse device = ParseCtlArguments(Split("send --serial /dev/ttyUSB0 -i p.ini --force"));
    ASSERT_EQ(device.error, "");
    EXPECT_EQ(device.options.comPort, 0);
    EXPECT_EQ(device.options.serialDevice, "/dev/ttyUSB0");
    EXPECT_EQ(device.options.baudIndex, 4);
    EXPECT_TRUE(device.options.force);
    EXPECT_EQ(device.options.input, "p.ini");

    const CtlParse record = ParseCtlArguments(Split("record --tcp h --count 100 --interval 0.5"));
    ASSERT_EQ(record.error, "");
    EXPECT_EQ(record.options.count, 100);
    // intervalSeconds is a double, so it is compared with EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(record.options.intervalSeconds, 0.5);
}

TEST(CtlOptions, BadCommandLinesAreRefusedWithTheirReason) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each error text is compared whole, so a change of wording in the parser fails here. The
    // bounds are shown by their neighbours: ports 0 and 65536 are refused, and so are COM 0 and
    // COM 49.
    const Case cases[] = {
        {"", "no command given"},
        {"fetch --tcp h", "unknown command fetch"},
        {"identify", "no link given: use --tcp HOST[:PORT] or --serial DEVICE"},
        {"identify --tcp", "--tcp wants a value"},
        {"identify --tcp h:0", "--tcp wants HOST, HOST:PORT or [V6-ADDRESS]:PORT"},
        {"identify --tcp h:65536", "--tcp wants HOST, HOST:PORT or [V6-ADDRESS]:PORT"},
        {"identify --tcp :80", "--tcp wants HOST, HOST:PORT or [V6-ADDRESS]:PORT"},
        {"identify --serial 49", "--serial wants a COM number 1-48 or a device"},
        {"identify --serial 0", "--serial wants a COM number 1-48 or a device"},
        {"identify --tcp h --baud 4800", "--baud wants 9600, 19200, 38400, 57600 or 115200"},
        {"get --tcp h", "-o FILE is needed (- for standard output)"},
        {"get --tcp h -o f --mem flash", "--mem wants ram or eeprom"},
        {"get --tcp h -o f --set 2", "--set wants 0 or 1"},
        {"get --tcp h -o f --set 1x", "--set wants 0 or 1"},
        {"send --tcp h", "-i FILE is needed"},
        {"record --tcp h", "--count N is needed (or --triggered)"},
        {"record --tcp h --count 0", "--count wants a number of records from 1"},
        {"record --tcp h --count 5 --interval -1", "--interval wants seconds (0 to 86400)"},
        {"record --tcp h --triggered --interval 1", "--interval does not go with --triggered"},
        {"identify --tcp h --verbose", "unknown option --verbose"},
        {"identify get --tcp h", "unexpected argument get"},
        {"identify --tcp [::1", "--tcp wants HOST, HOST:PORT or [V6-ADDRESS]:PORT"},
        {"identify --tcp []:80", "--tcp wants HOST, HOST:PORT or [V6-ADDRESS]:PORT"},
        {"identify --tcp [::1]80", "--tcp wants HOST, HOST:PORT or [V6-ADDRESS]:PORT"},
        {"identify --tcp [::1]:0", "--tcp wants HOST, HOST:PORT or [V6-ADDRESS]:PORT"},
        // Options that the command does not take are refused, not passed over.
        {"hwinfo --tcp h -o f --mem eeprom", "--mem does not apply to hwinfo"},
        {"record --tcp h --count 5 --set 1", "--set does not apply to record"},
        {"identify --tcp h -o f", "-o does not apply to identify"},
        {"get --tcp h -o f --force", "--force does not apply to get"},
        {"get --tcp h -o f --count 3", "--count does not apply to get"},
        {"send --tcp h -i f --output g", "--output does not apply to send"},
        {"hwinfo --tcp h -o f --triggered", "--triggered does not apply to hwinfo"},
        {"send --tcp h -i f --interval 1", "--interval does not apply to send"},
        {"identify --tcp h --baud 9600", "--baud does not apply to --tcp"},
    };
    for (const Case& c : cases) {
        // The failing line is streamed with the result, so the report names the case.
        EXPECT_EQ(ParseCtlArguments(Split(c.line)).error, c.error) << c.line;
    }
}

TEST(CtlOptions, IPv6AddressesTakeTheirPortInBrackets) {
    struct Case {
        const char* target;
        const char* host;
        uint32_t port;
    };
    const Case cases[] = {
        {"[fe80::1]:2101", "fe80::1", 2101},     {"[::1]", "::1", kDefaultTcpPort},
        {"fe80::1", "fe80::1", kDefaultTcpPort}, {"2001:db8::20", "2001:db8::20", kDefaultTcpPort},
        {"10.0.0.7:2101", "10.0.0.7", 2101},     {"sensor7", "sensor7", kDefaultTcpPort},
    };
    for (const Case& c : cases) {
        const CtlParse parse = ParseCtlArguments(Split(std::string("identify --tcp ") + c.target));
        // ASSERT stops at the first target that fails to parse, before its host and port are
        // compared.
        ASSERT_EQ(parse.error, "") << c.target;
        EXPECT_EQ(parse.options.host, c.host) << c.target;
        EXPECT_EQ(parse.options.tcpPort, c.port) << c.target;
    }
}

TEST(CtlOptions, AUsageErrorHintsAtTheCommandsHelp) {
    // The hint names the command's own help, and CtlCommand::None falls back to the general help.
    EXPECT_EQ(CtlUsageHint(CtlCommand::Record), "Try 'talvexctl record --help'.");
    EXPECT_EQ(CtlUsageHint(CtlCommand::None), "Try 'talvexctl --help'.");
    // The command is known even when the error comes before the link.
    const CtlParse parse = ParseCtlArguments(Split("hwinfo --tcp h --count 3 -o f"));
    EXPECT_EQ(parse.options.command, CtlCommand::HwInfo);
    EXPECT_EQ(parse.error, "--count does not apply to hwinfo");
}

TEST(CtlOptions, HelpNeedsNoLinkAndNamesWhatChangesARunningSensor) {
    // --help parses with no link given and no error.
    const CtlParse help = ParseCtlArguments(Split("get --help"));
    EXPECT_EQ(help.error, "");
    EXPECT_TRUE(help.options.help);
    // The get usage must warn that --mem eeprom makes the sensor load its EEPROM, which changes a
    // running sensor.
    EXPECT_NE(CtlUsage(CtlCommand::Get).find("--mem eeprom first makes the sensor load its EEPROM"),
              std::string::npos);
    EXPECT_NE(CtlUsage(CtlCommand::None).find("hwinfo"), std::string::npos);
}

TEST(CtlOptions, VersionNeedsNoCommandAndNamesBothSensorProtocols) {
    // --version is taken alone, after a command with no link, and after a full link, always
    // without error.
    for (const char* line : {"--version", "get --version", "record --tcp h --version"}) {
        const CtlParse parse = ParseCtlArguments(Split(line));
        EXPECT_EQ(parse.error, "") << line;
        EXPECT_TRUE(parse.options.version) << line;
    }
    const std::string text = CtlVersionText();
    // The first line names the program and its version, as the build gives it.
    EXPECT_TRUE(std::regex_search(text, std::regex("^talvexctl [0-9]+\\.[0-9]+[^\n]*\n"))) << text;
    // The text must name both protocols: 1.0, chosen with --v10, and 1.1, with 64 teach rows.
    EXPECT_NE(text.find("1.0 (--v10"), std::string::npos) << text;
    EXPECT_NE(text.find("1.1 (64 teach rows)"), std::string::npos) << text;
}

} // namespace
