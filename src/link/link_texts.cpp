/*
 * Turns serial-open and TCP-connect result codes into operator texts, maps baud indexes to rates,
 * reads the port number from the port text and builds the device log line. Each code table is
 * searched in order. A code missing from a table gets the caller's fallback text, and a baud index
 * past the table gets its last rate.
 */
#include "link/link_texts.h"

#include <cstddef>
#include <limits>

namespace {

struct CodeText {
    int code;
    const char* text;
};

constexpr CodeText kSerialOpenTexts[] = {
    {-1, "Unknown system error"}, {-2, "Invalid port number"},
    {-3, "Port is not open"},     {-4, "Unknown I/0 error"},
    {-6, "No serial port found"}, {-7, "Cannot open port"},
    {-14, "Invalid Baudrate"},    {-99, "Timeout"},
};

constexpr CodeText kTcpConnectTexts[] = {
    {-1, "UnableToRegisterService"},
    {-2, "UnableToEstablishConnection"},
    {-3, "ExistingServer"},
    {-4, "FailedToConnect"},
    {-5, "ServerNotRegistered"},
    {-6, "TooManyConversations"},
    {-7, "ReadFailed"},
    {-8, "WriteFailed"},
    {-9, "InvalidParameter"},
    {-10, "OutOfMemory"},
    {-11, "TimeOutError"},
    {-12, "NoConnectionEstablished"},
    {-13, "GeneralIOErr"},
    {-14, "ConnectionClosed"},
    {-15, "UnableToLoadWinsockDLL"},
    {-16, "IncorrectWinsockDLLVersion"},
    {-17, "NetworkSubsystemNotReady"},
    {-18, "ConnectionsStillOpen"},
    {-19, "DisconnectPending"},
    {-20, "InfoNotAvailable"},
};

// Returns the text of the first entry with that code. Each code appears once per table, so the
// order of entries never changes the result.
template <std::size_t N>
const char* Lookup(const CodeText (&table)[N], int code, const char* otherwise) {
    for (const CodeText& entry : table) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return otherwise;
}

constexpr long kBaudRates[] = {9600, 19200, 38400, 57600, 115200};

} // namespace

const char* SerialOpenErrorText(int code) {
    return Lookup(kSerialOpenTexts, code, "RS-232 error!");
}

const char* TcpConnectErrorText(int code) {
    return Lookup(kTcpConnectTexts, code, "Connection to server failed");
}

long BaudRateForIndex(uint16_t index) {
    constexpr std::size_t count = sizeof kBaudRates / sizeof kBaudRates[0];
    // Index 7, for example, lies past the five rates and gives 115200.
    return index < count ? kBaudRates[index] : kBaudRates[count - 1];
}

uint32_t PortNumberFromText(std::string_view text) {
    std::size_t i = 0;
    // Only blanks and tabs are skipped. Any other leading character ends the number at once,
    // giving 0.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const uint32_t digit = static_cast<uint32_t>(text[i] - '0');
        // The test runs before the multiply so the value never wraps. With value 429496729: digit
        // 5 passes, since (4294967295 - 5) / 10 = 429496729, and gives 4294967295. Digit 6 fails,
        // since the limit is then 429496728, and returns the largest value.
        if (value > (kMax - digit) / 10) {
            return kMax;
        }
        value = value * 10 + digit;
    }
    // Stops at the first non-digit, so "4001 tcp" gives 4001.
    return value;
}

std::string ComPortDeviceLabel(std::string_view device) {
    // An empty device name is shown as "no device".
    return device.empty() ? std::string("no device") : std::string(device);
}

std::string ComPortDeviceLogLine(int port, std::string_view device) {
    return "COM" + std::to_string(port) + ": " + ComPortDeviceLabel(device) + "\n";
}
