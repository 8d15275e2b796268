#pragma once

// The link to the sensor: opening the serial port or the TCP connection, one order/reply
// exchange at a time with fixed time-outs, the TCP data callback, the identification after
// a connect, and the one way every link failure is shown.
//
// Operations that talk to the sensor return 1 on success and -1 on a failure that has
// already been shown (through the message area and ShowLinkError). Calling order for one
// order: put the payload words into FrameAreas().staging, store the order in
// FrameAreas().currentOrder, BuildFrame, ExchangeFrame(8 + payload bytes), then on 1 read
// FrameAreas().reply and the receive area.

#include <cstdint>
#include <string>

#include "link/link_timeouts.h"

// The real times of the link (CurrentLinkTimeouts() gives the ones in use).
inline constexpr double kHeaderWaitSeconds = kRealLinkTimeouts.headerWaitSeconds;
inline constexpr double kPayloadWaitSeconds = kRealLinkTimeouts.payloadWaitSeconds;
inline constexpr double kSerialIoTimeoutSeconds = kRealLinkTimeouts.serialIoSeconds;
inline constexpr int kTcpWriteTimeoutMs = kRealLinkTimeouts.tcpWriteMs;
inline constexpr int kTcpReadTimeoutMs = kRealLinkTimeouts.tcpReadMs;
inline constexpr int kTcpConnectTimeoutMs = kRealLinkTimeouts.tcpConnectMs;
inline constexpr int kSerialQueueSize = 1024;

// Builds an order frame in the transmit area from the staging words. byteLength payload
// bytes follow the header (at most what the transmit area holds). Returns the header
// checksum.
uint8_t BuildFrame(uint8_t order, uint16_t wordCount, uint16_t argument, uint16_t byteLength);

// Checks the 8 header bytes in the receive area: 1 and the reply fields taken from it, or
// the header message shown and -1 (the reply fields stay as they were).
int CheckHeader();

// (Re)opens the serial port with the connection's COM port and baud index. Returns the open
// result (negative codes have been shown).
int OpenSerialLink();
// (Re)connects to the connection's server name and port number. Returns the open result
// (negative codes have been shown).
int OpenTcpLink();

// Sends byteCount bytes of the transmit area and receives the reply: 1 or -1.
int ExchangeFrame(int byteCount);
// One order built from byteLength bytes of staging words, exchanged, and its reply checked:
// 1 for a reply with any order byte but the status reply's 0; -1 when the exchange failed or
// a status reply came (the sensor did not carry the order out). Shown either way: a status
// code the link has no text of its own for shows the invalid-order text.
int ExchangeOrder(uint8_t order, uint16_t wordCount, uint16_t argument, uint16_t byteLength);
// The two receive steps of an exchange (also used for frames the sensor sends unasked).
int WaitHeader();
int ReadDataFrame();
// Drops what the sensor still sends (the rest of a refused reply, frames on their way) until
// the line has been quiet for a moment (50 ms), at most for `seconds`.
void DropReplyTail(double seconds);
// The status code of a status reply (order byte 0) reported as every exchange reports it:
// 1 and 2 with their texts through ReportLinkFailure, any other code without a word.
void ReportStatusCode(uint16_t code);

// Disconnects the TCP conversation when one is open (no callback follows for it).
void CloseTcpLink();

// Copies the last reply's payload as words into the staging area (reply length / 2 words,
// never more than the receive area and the staging area hold). Returns the words copied.
int CopyReplyToStaging();

// The TCP client callback given to the connect: fills the receive area on data ready,
// reports a disconnect. Returns 0.
int OnTcpEvent(unsigned handle, int event, int error, void* callbackData);

// Asks the sensor for its identification after a successful open, shows it, runs GET and
// makes ACCEPT, CHANGE BAUDRATE and the hardware info file button usable. 1 or -1.
int IdentifySensor();
// The parameter transfer that follows the identification.
void RunGetAfterIdentify();

// Shows the message area: stops GO, clears link-OK, "TIMEOUT!" in the status field, the
// message in the connection log, the three buttons dimmed, the connection page active.
void ShowLinkError();
// Puts the text into the message area and shows it with ShowLinkError.
void ReportLinkFailure(const char* text);

// Appends a text to the connection page's log.
void AppendToConnectionLog(const std::string& text);

// Dims (1) or enables (0) ACCEPT, CHANGE BAUDRATE and the hardware info file button.
void SetIdentifiedButtonsDimmed(int dimmed);

// At exit: disconnects an open TCP conversation and closes the COM port in use.
void CloseLinkAtShutdown();
