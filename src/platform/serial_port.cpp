// RS-232 ports over Qt SerialPort: port numbers, opening with line settings, blocking
// reads with a time-out, queue lengths and line-error status.
//
// The program drives the port from the UI thread and polls it: GetInQLen between
// rounds of event processing, then a blocking ComRd. Reads and writes therefore use
// Qt's blocking calls (which sleep in poll), not the event loop.

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "platform/direct_write.h"
#include "platform/serial.h"
#include "platform/serial_input_wake.h"
#include "platform/serial_line_probe.h"

namespace {

// I/O time-out of a port until SetComTime changes it.
constexpr double kDefaultTimeoutSeconds = 10.0;
// Longest single sleep inside a blocking read or write, so that a vanished device is
// noticed promptly even when Qt does not wake us for it.
constexpr int kWaitSliceMs = 100;

struct PortState {
    std::unique_ptr<QSerialPort> port;
    std::unique_ptr<platform_detail::SerialLineProbe> probe;
    std::unique_ptr<platform_detail::SerialInputWake> inputWake;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // Status bits gathered from Qt's error reports since the last GetComStat.
    int errorBits = 0;
    QMetaObject::Connection errorReports;
};

struct SerialState {
    std::array<std::string, kMaxComPort + 1> attachedDevice; // "" = fixed table
    std::array<PortState, kMaxComPort + 1> ports;            // index 0 unused
};

SerialState g_serial;

#ifndef _WIN32
// Sixteen port numbers for each family of serial devices, in this order.
constexpr const char* kDeviceFamilies[] = {"/dev/ttyS", "/dev/ttyUSB", "/dev/ttyACM"};
#endif

bool ValidPort(int port) {
    return port >= 1 && port <= kMaxComPort;
}

std::string FixedDeviceName(int port) {
#ifdef _WIN32
    return "COM" + std::to_string(port);
#else
    const int index = port - 1;
    return std::string(kDeviceFamilies[index / 16]) + std::to_string(index % 16);
#endif
}

// The open port of a number, or nullptr; code receives -2 or -3 when there is none.
PortState* OpenPort(int port, int& code) {
    if (!ValidPort(port)) {
        code = COM_INVALID_PORT;
        return nullptr;
    }
    PortState& state = g_serial.ports[port];
    if (!state.port || !state.port->isOpen()) {
        code = COM_PORT_NOT_OPEN;
        return nullptr;
    }
    code = 0;
    return &state;
}

int BitsForQtError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        return COM_STAT_READ_ERROR;
    default:
        return 0;
    }
}

// Takes Qt's current error into the status bits and clears it, so the next failure
// is reported again.
void CollectQtError(PortState& state) {
    const auto error = state.port->error();
    if (error != QSerialPort::NoError) {
        state.errorBits |= BitsForQtError(error);
        state.port->clearError();
    }
}

void ClosePortState(PortState& state) {
    state.probe.reset();
    state.inputWake.reset();
    if (state.port) {
        QObject::disconnect(state.errorReports);
        state.port->close();
        state.port.reset();
    }
    state.errorBits = 0;
}

QSerialPort::Parity ParityFor(int parity) {
    switch (parity) {
    case 1:
        return QSerialPort::OddParity;
    case 2:
        return QSerialPort::EvenParity;
    default:
        return QSerialPort::NoParity;
    }
}

int OpenCode(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnsupportedOperationError: // not a serial device
        return COM_CANNOT_OPEN_PORT;
    default:
        return COM_UNKNOWN_SYSTEM_ERROR;
    }
}

// Before the event processing sleeps, every port's input gets the wake threshold its
// current wait wants.
void ApplyWantedInputWakes() {
    for (PortState& state : g_serial.ports) {
        if (state.inputWake) {
            state.inputWake->ApplyWanted();
        }
    }
}

void ApplyWakesBeforeEverySleep() {
    static bool connected = false;
    if (auto* dispatcher = QAbstractEventDispatcher::instance(); !connected && dispatcher) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                         ApplyWantedInputWakes);
        connected = true;
    }
}

int MillisecondsLeft(const QDeadlineTimer& deadline) {
    const qint64 left = deadline.remainingTime();
    return static_cast<int>(std::min<qint64>(left, kWaitSliceMs));
}

} // namespace

std::string ComPortDeviceName(int port) {
    if (!ValidPort(port)) {
        return "";
    }
    const std::string& attached = g_serial.attachedDevice[port];
    return attached.empty() ? FixedDeviceName(port) : attached;
}

std::string ComPortsPresent() {
    // Qt lists the machine's serial devices; attached devices (pseudo-terminals) are
    // not listed there, so for them it is enough that the path exists.
    QSet<QString> known;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        known.insert(info.systemLocation());
        known.insert(info.portName());
    }
    std::string present;
    for (int port = 1; port <= kMaxComPort; ++port) {
        const QString device = QString::fromStdString(ComPortDeviceName(port));
        const bool attached = !g_serial.attachedDevice[port].empty();
        if (known.contains(device) || (attached && QFileInfo::exists(device))) {
            if (!present.empty()) {
                present += ' ';
            }
            present += std::to_string(port);
        }
    }
    return present;
}

int AttachComPortDevice(int port, const std::string& devicePath) {
    if (!ValidPort(port)) {
        return COM_INVALID_PORT;
    }
    g_serial.attachedDevice[port] = devicePath;
    return 0;
}

int OpenComConfig(int port, const std::string& deviceName, long baudRate, int parity, int dataBits,
                  int stopBits, int inputQueueSize, int outputQueueSize) {
    if (!ValidPort(port)) {
        return COM_INVALID_PORT;
    }
    if (baudRate <= 0 || baudRate > INT_MAX) {
        return COM_INVALID_BAUD_RATE;
    }
    if (parity < 0 || parity > 2 || dataBits < 5 || dataBits > 8 ||
        (stopBits != 1 && stopBits != 2) || inputQueueSize < 0 || outputQueueSize < 0) {
        return COM_INVALID_PARAMETER;
    }

    PortState& state = g_serial.ports[port];
    ClosePortState(state);
    state.timeoutSeconds = kDefaultTimeoutSeconds;

    const std::string device = deviceName.empty() ? ComPortDeviceName(port) : deviceName;
    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(QString::fromStdString(device));
    // The queue sizes are checked but do not cap Qt's input buffer: a reply longer than
    // the queue must still arrive whole, and Qt's buffer grows as needed.
    serial->setReadBufferSize(0);
    if (!serial->open(QIODevice::ReadWrite)) {
        return OpenCode(serial->error());
    }
    if (!serial->setBaudRate(static_cast<qint32>(baudRate))) {
        serial->close();
        return COM_INVALID_BAUD_RATE;
    }
    if (!serial->setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) ||
        !serial->setParity(ParityFor(parity)) ||
        !serial->setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) ||
        !serial->setFlowControl(QSerialPort::NoFlowControl)) {
        serial->close();
        return COM_INVALID_PARAMETER;
    }
    // Input that came before the port was configured belongs to nobody.
    serial->clear(QSerialPort::AllDirections);
    serial->clearError();

    state.probe = std::make_unique<platform_detail::SerialLineProbe>(serial->handle());
    state.inputWake = std::make_unique<platform_detail::SerialInputWake>(serial->handle());
    ApplyWakesBeforeEverySleep();
    PortState* statePtr = &state;
    state.errorReports = QObject::connect(serial.get(), &QSerialPort::errorOccurred,
                                          [statePtr](QSerialPort::SerialPortError error) {
                                              statePtr->errorBits |= BitsForQtError(error);
                                          });
    state.port = std::move(serial);
    return 0;
}

int CloseCom(int port) {
    if (!ValidPort(port)) {
        return COM_INVALID_PORT;
    }
    ClosePortState(g_serial.ports[port]);
    return 0;
}

int SetComTime(int port, double timeoutSeconds) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    // Negative or absurd values (and NaN) are refused rather than turned into an
    // endless or an immediate wait.
    if (!(timeoutSeconds >= 0.0 && timeoutSeconds <= 1.0e6)) {
        return COM_INVALID_PARAMETER;
    }
    state->timeoutSeconds = timeoutSeconds;
    return 0;
}

int SetCTSMode(int port, int mode) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    if (mode != 0 && mode != 1) {
        return COM_INVALID_PARAMETER;
    }
    const auto flow = mode == 1 ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl;
    const bool set = state->port->setFlowControl(flow);
    state->inputWake->Reload(); // Qt wrote its own copy of the settings
    return set ? 0 : COM_UNKNOWN_IO_ERROR;
}

int FlushInQ(int port) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    // A purge of what was received (driver and Qt), not a flush of output.
    return state->port->clear(QSerialPort::Input) ? 0 : COM_UNKNOWN_IO_ERROR;
}

int FlushOutQ(int port) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    return state->port->clear(QSerialPort::Output) ? 0 : COM_UNKNOWN_IO_ERROR;
}

int ComWrt(int port, const void* data, int count) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    if (count < 0 || (data == nullptr && count > 0)) {
        return COM_INVALID_PARAMETER;
    }
    if (count == 0) {
        return 0;
    }
    QSerialPort& serial = *state->port;
    const char* bytes = static_cast<const char*>(data);
    const int total = count;
#ifndef _WIN32
    // With nothing queued in Qt, the bytes go to the driver straight away.
    if (serial.bytesToWrite() == 0 && platform_detail::WriteWhatTheSystemTakes(
                                          static_cast<int>(serial.handle()), false, bytes, count)) {
        return total;
    }
#endif
    if (serial.write(bytes, count) != count) {
        CollectQtError(*state);
        return COM_UNKNOWN_IO_ERROR;
    }
    // Hand the bytes to the driver within the port's time-out; the driver sends them
    // at the line's pace.
    QDeadlineTimer deadline(static_cast<qint64>(state->timeoutSeconds * 1000.0), Qt::PreciseTimer);
    while (serial.bytesToWrite() > 0) {
        // Always try once, even with a time-out of 0: Qt hands bytes to the driver only
        // while waiting or during event processing.
        if (!serial.waitForBytesWritten(std::max(1, MillisecondsLeft(deadline)))) {
            const auto error = serial.error();
            if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
                CollectQtError(*state);
                return COM_UNKNOWN_IO_ERROR;
            }
            serial.clearError();
        }
        if (serial.bytesToWrite() > 0 && deadline.hasExpired()) {
            return COM_TIMEOUT; // the rest stays queued; FlushOutQ discards it
        }
    }
    return total;
}

int ComRd(int port, void* buffer, int count) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    if (count < 0 || (buffer == nullptr && count > 0)) {
        return COM_INVALID_PARAMETER;
    }
    QSerialPort& serial = *state->port;
    char* out = static_cast<char*>(buffer);
    int received = 0;
    bool failed = false;
    QDeadlineTimer deadline(static_cast<qint64>(state->timeoutSeconds * 1000.0), Qt::PreciseTimer);
    while (received < count) {
        const qint64 got = serial.read(out + received, count - received);
        if (got < 0) {
            CollectQtError(*state);
            state->errorBits |= COM_STAT_READ_ERROR;
            failed = true;
            break;
        }
        received += static_cast<int>(got);
        if (received == count || deadline.hasExpired()) {
            break;
        }
        // Qt's blocking wait returns only once the driver holds as many bytes as the wake
        // threshold set for a wait of the link; this read takes whatever comes.
        if (state->inputWake->Applied() > 1 &&
            state->probe->DriverInputBytes() < state->inputWake->Applied()) {
            state->inputWake->WakeOnEveryByteNow();
        }
        if (!serial.waitForReadyRead(std::max(1, MillisecondsLeft(deadline)))) {
            const bool qtFailure = BitsForQtError(serial.error()) != 0;
            CollectQtError(*state);
            // A vanished device makes every wait return at once: stop instead of
            // running round the loop until the deadline.
            if (qtFailure || state->probe->DeviceLost()) {
                state->errorBits |= COM_STAT_READ_ERROR;
                failed = true;
                received += static_cast<int>(
                    std::max<qint64>(0, serial.read(out + received, count - received)));
                break;
            }
        }
    }
    if (received == 0 && failed) {
        // Nothing came because the device failed, not because the line was quiet.
        return COM_UNKNOWN_IO_ERROR;
    }
    return received;
}

int GetInQLen(int port) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    const qint64 queued = state->port->bytesAvailable() + state->probe->DriverInputBytes();
    return static_cast<int>(std::min<qint64>(queued, INT_MAX));
}

int ExpectComInput(int port, int count) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    if (count < 0) {
        return COM_INVALID_PARAMETER;
    }
    // Poll sees only what the driver holds, not what Qt has read already.
    const qint64 fromDriver = count - state->port->bytesAvailable();
    state->inputWake->Want(static_cast<int>(std::clamp<qint64>(fromDriver, 1, 255)));
    return 0;
}

int GetComStat(int port) {
    int code = 0;
    PortState* state = OpenPort(port, code);
    if (state == nullptr) {
        return code;
    }
    CollectQtError(*state);
    int bits = state->errorBits | state->probe->TakeLineErrors();
    if (state->probe->DeviceLost()) {
        bits |= COM_STAT_READ_ERROR;
    }
    state->errorBits = 0;
    return bits;
}
