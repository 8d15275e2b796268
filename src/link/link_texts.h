#pragma once

// The link's texts for the operator, the meaning of the open-error codes, the baud rates
// and the port text. Pure: no panel, no port.

#include <cstdint>
#include <string>
#include <string_view>

// Messages put into the message area and shown by ShowLinkError.
inline constexpr const char* kTextTimeout = "TIMEOUT! \nNO DATA RECEIVED! \nCOMMUNICATION ERROR! "
                                            "\nCHECK POWER SUPPLY AND COM SETTINGS. \nTRY TO "
                                            "CONNECT AGAIN!";
inline constexpr const char* kTextBadHeader = "ATTENTION! \nRECEIVED HEADER FRAME IS INCORRECT!";
inline constexpr const char* kTextBadData = "ATTENTION! \nRECEIVED DATA FRAME IS INCORRECT!";
inline constexpr const char* kTextInvalidOrder =
    "INVALIDE ORDER NUMBER!\nVERIFY PC AND SENSOR SOFTWARE!";
inline constexpr const char* kTextControlUnitError =
    "COMMUNICATION ERROR ON CONTROL UNIT!\nYOU MAY HAVE TO REDUCE THE BAUDRATE!";
inline constexpr const char* kTextServerClosed = "SERVER HAS CLOSED CONNECTION!";

// The data panel's status field.
inline constexpr const char* kStatusTimeout = "TIMEOUT!";
inline constexpr const char* kStatusTryToConnect = "TRY TO CONNECT!";

// Lines of the connection log.
inline constexpr const char* kLogTryToConnect = "TRY TO CONNECT!\n";
inline constexpr const char* kLogTryToChangeBaudrate = "TRY TO CHANGE BAUDRATE!\n";
inline constexpr const char* kLogSuccess = "SUCCESS!\n";
inline constexpr const char* kLogConfirmBaudrate =
    "ATTENTION!!!   CONFIRM NEW BAUDRATE WITH EEPROM AND SEND!\n\n";
// What follows every message and identification in the log.
inline constexpr const char* kLogBlankLine = "\n\n";

// The text for a negative result of opening the serial port ("RS-232 error!" for codes
// without a text of their own).
const char* SerialOpenErrorText(int code);
// The text for a negative result of connecting to the TCP server ("Connection to server
// failed" for codes without a text of their own).
const char* TcpConnectErrorText(int code);

// Baud index 0 to 4 = 9600, 19200, 38400, 57600, 115200; any other index 115200.
long BaudRateForIndex(uint16_t index);

// The port text's leading decimal integer (after leading blanks); 0 when there is none.
// Values beyond the unsigned 32-bit range stay at its largest value.
uint32_t PortNumberFromText(std::string_view text);

// The device a COM PORT number opens, as the connection page shows it beside the field
// ("" for a number that opens none).
std::string ComPortDeviceLabel(std::string_view device);
// The log line a failed open of a serial port adds before its message, naming the device
// it tried: "COM17: /dev/ttyUSB0".
std::string ComPortDeviceLogLine(int port, std::string_view device);
