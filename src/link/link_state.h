#pragma once

// The link's process-wide state: the frame areas with the fields of the last reply, and
// the connection state. One instance of each lives for the whole program; one exchange at a
// time uses them (the busy state keeps a second one out).

#include <cstdint>
#include <string>
#include <string_view>

#include "link/frame.h"

// The transmit, word staging and receive areas, the fields of the last valid reply header
// and the order of the frame being built.
struct LinkAreas {
    uint8_t transmit[kTransmitAreaSize] = {}; // header in bytes 0-7, payload from byte 8
    uint16_t staging[kStagingWordCount] = {}; // words to send; words of some replies
    uint8_t receive[kReceiveAreaSize] = {};   // zeroed before every exchange
    ReplyFields reply;                        // from the last header that passed CheckHeader
    uint8_t currentOrder = 1;
};

enum LinkInterface : uint16_t {
    INTERFACE_RS232 = 0,
    INTERFACE_TCP = 1,
};

inline constexpr std::size_t kServerNameMax = 255;
inline constexpr std::size_t kPortTextMax = 31;
inline constexpr std::size_t kMessageAreaSize = 256;
// The firmware identification keeps at most 71 characters and its terminating zero.
inline constexpr std::size_t kFirmwareIdSize = 72;

struct ConnectionState {
    uint16_t interfaceType = INTERFACE_RS232;
    uint16_t comPort = 1;
    uint16_t baudIndex = 4;  // 0-4 = 9600-115200; others open at 115200
    std::string serverName;  // at most kServerNameMax characters
    std::string portText;    // at most kPortTextMax characters
    uint32_t portNumber = 0; // the port text's leading decimal integer
    uint32_t conversationHandle = 0;
    uint16_t tcpOpen = 0;
    // The server closed the conversation (shown then): until the next connect, an exchange
    // fails at once with the closed-connection text instead of waiting out its time-outs.
    uint16_t closedByServer = 0;
    int32_t openResult = 0;    // last serial open or TCP connect; 0 or more is success
    int32_t comStatus = 0;     // line-error bits read after the last serial wait
    int32_t receivedCount = 0; // TCP: bytes in the receive area; serial: last queue length
    uint16_t linkOk = 0;       // set before a multi-step sequence, cleared by ShowLinkError
    char message[kMessageAreaSize] = {};   // what ShowLinkError shows
    char firmwareId[kFirmwareIdSize] = {}; // the sensor's identification text
    std::string sensorId;                  // the operator's name for the sensor
    uint32_t failuresShown = 0; // ShowLinkError calls so far: a sequence compares it across a
                                // step to learn that the step reported a failure
};

LinkAreas& FrameAreas();
ConnectionState& Connection();

// True when the link is the serial line (the port), false for a TCP conversation.
inline bool UsesSerial() {
    return Connection().interfaceType == INTERFACE_RS232;
}

// Puts a text into the message area, cut to what the area holds.
void SetLinkMessage(std::string_view text);
