// TCP client connections over QTcpSocket, identified by handles that are never reused.
//
// Received bytes are moved from the socket into the connection's own receive area by
// the readyRead handler, which then tells the program's callback (TCP_DATAREADY); the
// callback fetches them with ClientTCPRead. When the server closes, the last bytes are
// offered first, then TCP_DISCONNECT is delivered once and the handle is forgotten.
//
// What the connection holds for the program is limited (TcpBacklogLimit): at the limit
// nothing more is taken from the socket, whose own buffer is limited too, so the system's
// flow control holds the sender back until the program reads.
//
// The program's callback may do anything, including waiting for more events or
// closing its own connection. A socket is therefore never deleted while one of its
// signals is being handled: closed sockets are retired and deleted only when no
// handler of ours is running.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/direct_write.h"
#include "platform/tcp.h"

namespace {

// Longest single sleep of a wait that cannot rely on a signal to wake it (a read
// inside the connection's own data-ready callback: Qt does not emit readyRead again
// while that signal is being handled).
constexpr int kWaitSliceMs = 10;

// What the socket itself may buffer before it leaves bytes in the system.
constexpr qint64 kSocketReadBufferBytes = 256 * 1024;

struct Connection {
    unsigned handle = 0;
    QPointer<QTcpSocket> socket;
    // Receives the lambdas' connections; destroying it detaches them all.
    std::unique_ptr<QObject> relay;
    std::unique_ptr<QTcpSocket> ownedSocket;
    TcpCallbackPtr callback = nullptr;
    void* callbackData = nullptr;

    QByteArray received;    // bytes not yet taken by ClientTCPRead
    qint64 taken = 0;       // bytes taken by ClientTCPRead so far
    bool live = false;      // connected and known by its handle
    bool closed = false;    // closed by either side; no more callbacks
    int readersWaiting = 0; // ClientTCPRead calls waiting for bytes
    bool notifying = false; // the data-ready callback is running
    bool notifyAgain = false;
    bool notifyHeld = false; // data came while a reader was waiting
};

using ConnectionPtr = std::shared_ptr<Connection>;

struct TcpState {
    std::map<unsigned, ConnectionPtr> connections;
    unsigned lastHandle = 0;
    // Depth of our socket signal handlers on the stack; retired objects are deleted
    // only at depth 0.
    int handlerDepth = 0;
    std::vector<std::unique_ptr<QObject>> retired;
    bool sweepPosted = false;
    long long backlogLimit = kTcpBacklogLimitDefault;
};

TcpState g_tcp;

void SweepRetired() {
    if (g_tcp.handlerDepth == 0) {
        g_tcp.retired.clear();
    }
}

void PostSweep() {
    if (g_tcp.sweepPosted || g_tcp.retired.empty() || QCoreApplication::instance() == nullptr) {
        return;
    }
    g_tcp.sweepPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        g_tcp.sweepPosted = false;
        SweepRetired();
        if (!g_tcp.retired.empty()) {
            PostSweep();
        }
    });
}

// Marks a socket signal handler of ours as running.
class HandlerScope {
public:
    HandlerScope() { ++g_tcp.handlerDepth; }
    ~HandlerScope() {
        if (--g_tcp.handlerDepth == 0) {
            // Still inside the socket's signal: delete from the event loop later.
            PostSweep();
        }
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

ConnectionPtr FindConnection(unsigned handle) {
    const auto it = g_tcp.connections.find(handle);
    return it == g_tcp.connections.end() ? nullptr : it->second;
}

// Moves what the socket holds into the connection's receive area, up to the backlog limit
// (or all of it, when the socket is going away).
void DrainSocket(Connection& connection, bool all = false) {
    if (connection.socket == nullptr || connection.socket->bytesAvailable() <= 0) {
        return;
    }
    if (all) {
        connection.received += connection.socket->readAll();
        return;
    }
    const qint64 room = g_tcp.backlogLimit - connection.received.size();
    if (room > 0) {
        // read(n) sets aside n bytes before it reads: ask for no more than has come, or
        // every drain would map and unmap the whole free backlog.
        connection.received +=
            connection.socket->read(std::min(room, connection.socket->bytesAvailable()));
    }
}

// Detaches the socket from us and closes it without any further callback; the socket
// object itself is deleted when no handler of ours is running.
void RetireSocket(Connection& connection) {
    connection.closed = true;
    connection.live = false;
    if (connection.ownedSocket) {
        QTcpSocket* socket = connection.ownedSocket.get();
        // Our handlers go first, so that nothing abort() emits reaches the program. The
        // relay may be the receiver of the handler now running: it is deleted later.
        if (connection.relay) {
            QObject::disconnect(socket, nullptr, connection.relay.get(), nullptr);
        }
        socket->flush(); // hand what the program wrote to the system before closing
        socket->abort();
        g_tcp.retired.push_back(std::move(connection.ownedSocket));
    }
    if (connection.relay) {
        g_tcp.retired.push_back(std::move(connection.relay));
    }
    connection.socket = nullptr;
    if (g_tcp.handlerDepth == 0) {
        SweepRetired();
    } else {
        PostSweep();
    }
}

// Tells the program that bytes wait, again as long as its callback takes some and
// some remain.
void NotifyDataReady(const ConnectionPtr& connection) {
    if (connection->callback == nullptr || connection->closed) {
        return;
    }
    if (connection->readersWaiting > 0) {
        // A ClientTCPRead is waiting for exactly these bytes; it will take them.
        connection->notifyHeld = true;
        return;
    }
    if (connection->notifying) {
        connection->notifyAgain = true;
        return;
    }
    connection->notifying = true;
    bool again = true;
    while (again && !connection->closed && !connection->received.isEmpty()) {
        const qint64 takenBefore = connection->taken;
        connection->notifyAgain = false;
        connection->callback(connection->handle, TCP_DATAREADY, 0, connection->callbackData);
        again = connection->taken != takenBefore || connection->notifyAgain;
    }
    connection->notifying = false;
}

// Delivers a held data-ready notice from the event loop, unless the handle has gone.
void PostDataReady(unsigned handle) {
    QTimer::singleShot(0, QCoreApplication::instance(), [handle] {
        const ConnectionPtr connection = FindConnection(handle);
        if (connection == nullptr || connection->closed) {
            return;
        }
        HandlerScope scope;
        DrainSocket(*connection);
        NotifyDataReady(connection);
    });
}

void OnReadyRead(const ConnectionPtr& connection) {
    if (!connection->live || connection->closed) {
        return;
    }
    HandlerScope scope;
    DrainSocket(*connection);
    NotifyDataReady(connection);
}

// The server closed the connection (or it broke): offer the last bytes, then report
// the disconnect once and forget the handle.
void OnPeerClosed(const ConnectionPtr& connection, int error) {
    if (!connection->live || connection->closed) {
        return;
    }
    HandlerScope scope;
    DrainSocket(*connection, true);
    NotifyDataReady(connection);
    if (connection->closed) {
        return; // the program closed it from its callback
    }
    g_tcp.connections.erase(connection->handle);
    RetireSocket(*connection);
    if (connection->callback != nullptr) {
        connection->callback(connection->handle, TCP_DISCONNECT, error, connection->callbackData);
    }
}

int ConnectErrorCode(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return TCP_UNABLE_TO_ESTABLISH_CONNECTION;
    case QAbstractSocket::SocketTimeoutError:
        return TCP_TIMEOUT;
    default: // host not found, network unreachable, and the rest
        return TCP_FAILED_TO_CONNECT;
    }
}

// Waits on the event dispatcher (sleeping) until the socket signals something or
// at most timeoutMs pass.
void WaitForSocket(QTcpSocket* socket, int timeoutMs) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (socket != nullptr) {
        QObject::connect(socket, &QIODevice::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(socket, &QIODevice::bytesWritten, &loop, &QEventLoop::quit);
        QObject::connect(socket, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    }
    timer.start(std::max(1, timeoutMs));
    loop.exec();
}

int MillisecondsLeft(const QDeadlineTimer& deadline, int limit) {
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, limit));
}

} // namespace

int ConnectToTCPServer(unsigned& handle, unsigned port, const std::string& serverName,
                       TcpCallbackPtr callback, void* callbackData, int timeoutMs) {
    handle = 0;
    SweepRetired();
    if (serverName.empty() || port == 0 || port > 65535 || timeoutMs <= 0) {
        return TCP_INVALID_PARAMETER;
    }
    if (QCoreApplication::instance() == nullptr) {
        return TCP_GENERAL_IO_ERROR;
    }

    auto connection = std::make_shared<Connection>();
    connection->ownedSocket = std::make_unique<QTcpSocket>();
    connection->socket = connection->ownedSocket.get();
    connection->relay = std::make_unique<QObject>();
    connection->callback = callback;
    connection->callbackData = callbackData;
    QTcpSocket* socket = connection->socket;
    socket->setReadBufferSize(kSocketReadBufferBytes);

    // Our handlers are attached before the connect so that nothing arriving right
    // after it is missed; they ignore the socket until the connection is live.
    const std::weak_ptr<Connection> weak = connection;
    QObject* relay = connection->relay.get();
    QObject::connect(socket, &QIODevice::readyRead, relay, [weak] {
        if (const ConnectionPtr c = weak.lock()) {
            OnReadyRead(c);
        }
    });
    QObject::connect(socket, &QAbstractSocket::disconnected, relay, [weak] {
        if (const ConnectionPtr c = weak.lock()) {
            OnPeerClosed(c, 0);
        }
    });
    QObject::connect(
        socket, &QAbstractSocket::errorOccurred, relay, [weak](QAbstractSocket::SocketError error) {
            const ConnectionPtr c = weak.lock();
            if (c == nullptr || c->socket == nullptr ||
                c->socket->state() != QAbstractSocket::UnconnectedState) {
                return;
            }
            // A broken connection that ends without disconnected().
            OnPeerClosed(c, error == QAbstractSocket::RemoteHostClosedError ? 0
                                                                            : TCP_GENERAL_IO_ERROR);
        });

    // Wait in a local event loop so the user interface stays alive; the signals are
    // connected before connectToHost because on loopback they can come from inside it.
    enum class Outcome { Pending, Connected, Failed, TimedOut };
    Outcome outcome = Outcome::Pending;
    QAbstractSocket::SocketError failure = QAbstractSocket::UnknownSocketError;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(socket, &QAbstractSocket::connected, &loop, [&] {
        if (outcome == Outcome::Pending) {
            outcome = Outcome::Connected;
        }
        loop.quit();
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                         if (outcome == Outcome::Pending) {
                             outcome = Outcome::Failed;
                             failure = error;
                         }
                         loop.quit();
                     });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (outcome == Outcome::Pending) {
            outcome = Outcome::TimedOut;
        }
        loop.quit();
    });
    timer.start(timeoutMs);
    socket->connectToHost(QString::fromStdString(serverName), static_cast<quint16>(port));
    // A quit before exec() would be lost, so only wait when nothing has happened yet.
    if (outcome == Outcome::Pending) {
        loop.exec();
    }
    timer.stop();
    QObject::disconnect(socket, nullptr, &loop, nullptr);

    if (outcome != Outcome::Connected || socket->state() != QAbstractSocket::ConnectedState) {
        RetireSocket(*connection);
        switch (outcome) {
        case Outcome::TimedOut:
            return TCP_TIMEOUT;
        case Outcome::Failed:
            return ConnectErrorCode(failure);
        default: // connected and lost again at once
            return TCP_FAILED_TO_CONNECT;
        }
    }

    // Handles count up and are never given twice (0 is never a handle).
    do {
        ++g_tcp.lastHandle;
    } while (g_tcp.lastHandle == 0 || g_tcp.connections.count(g_tcp.lastHandle) != 0);
    connection->handle = g_tcp.lastHandle;
    connection->live = true;
    g_tcp.connections[connection->handle] = connection;
    handle = connection->handle;
    if (socket->bytesAvailable() > 0) {
        // Bytes came while we were still connecting: tell the program from the event
        // loop, as for any other data.
        PostDataReady(connection->handle);
    }
    return 0;
}

int DisconnectFromTCPServer(unsigned handle) {
    const ConnectionPtr connection = FindConnection(handle);
    if (connection == nullptr) {
        return TCP_NO_CONNECTION_ESTABLISHED;
    }
    // The program's own close: no TCP_DISCONNECT for it, and none of the socket's
    // last signals (abort() emits disconnected()) reach the program.
    g_tcp.connections.erase(handle);
    RetireSocket(*connection);
    return 0;
}

int ClientTCPWrite(unsigned handle, const void* data, int count, int timeoutMs) {
    SweepRetired();
    const ConnectionPtr connection = FindConnection(handle);
    if (connection == nullptr) {
        return TCP_NO_CONNECTION_ESTABLISHED;
    }
    if (count < 0 || (data == nullptr && count > 0)) {
        return TCP_INVALID_PARAMETER;
    }
    if (count == 0) {
        return 0;
    }
    if (connection->closed || connection->socket == nullptr ||
        connection->socket->state() != QAbstractSocket::ConnectedState) {
        return TCP_CONNECTION_CLOSED;
    }
    const char* bytes = static_cast<const char*>(data);
    int left = count;
#ifndef _WIN32
    // With nothing queued the bytes go to the system at once.
    if (connection->socket->bytesToWrite() == 0 && connection->socket->socketDescriptor() >= 0 &&
        platform_detail::WriteWhatTheSystemTakes(
            static_cast<int>(connection->socket->socketDescriptor()), true, bytes, left)) {
        return count;
    }
#endif
    if (connection->socket->write(bytes, left) != left) {
        return TCP_WRITE_FAILED;
    }
    const QDeadlineTimer deadline(std::max(0, timeoutMs), Qt::PreciseTimer);
    for (;;) {
        if (connection->closed || connection->socket == nullptr) {
            return TCP_CONNECTION_CLOSED;
        }
        QTcpSocket* socket = connection->socket;
        socket->flush();
        if (socket->bytesToWrite() == 0) {
            return count;
        }
        if (socket->state() != QAbstractSocket::ConnectedState) {
            return TCP_CONNECTION_CLOSED;
        }
        if (deadline.hasExpired()) {
            // The rest stays queued in the socket and goes out later.
            return TCP_TIMEOUT;
        }
        WaitForSocket(socket, MillisecondsLeft(deadline, INT_MAX));
    }
}

int ClientTCPRead(unsigned handle, void* buffer, int count, int timeoutMs) {
    SweepRetired();
    const ConnectionPtr connection = FindConnection(handle);
    if (connection == nullptr) {
        return TCP_NO_CONNECTION_ESTABLISHED;
    }
    if (count < 0 || (buffer == nullptr && count > 0)) {
        return TCP_INVALID_PARAMETER;
    }
    DrainSocket(*connection);
    if (count == 0) {
        return 0;
    }
    if (connection->received.isEmpty() && timeoutMs > 0) {
        const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
        ++connection->readersWaiting;
        while (connection->received.isEmpty() && !connection->closed && !deadline.hasExpired()) {
            // Inside the connection's own data-ready callback readyRead does not come
            // again, so wait in short slices and drain the socket ourselves.
            const int slice = connection->notifying ? kWaitSliceMs : INT_MAX;
            WaitForSocket(connection->socket, MillisecondsLeft(deadline, slice));
            DrainSocket(*connection);
        }
        --connection->readersWaiting;
    }
    const int n = static_cast<int>(std::min<qsizetype>(count, connection->received.size()));
    if (n > 0) {
        std::memcpy(buffer, connection->received.constData(), static_cast<size_t>(n));
        connection->received.remove(0, n);
        connection->taken += n;
    }
    if (connection->readersWaiting == 0 && connection->notifyHeld) {
        connection->notifyHeld = false;
        if (!connection->closed && !connection->received.isEmpty()) {
            PostDataReady(handle);
        }
    }
    if (n == 0 && connection->closed) {
        return TCP_CONNECTION_CLOSED;
    }
    return n;
}

void SetTcpBacklogLimit(long long bytes) {
    g_tcp.backlogLimit = std::max(1LL, bytes);
}

long long TcpBacklogLimit() {
    return g_tcp.backlogLimit;
}

bool ClientTCPBacklogFull(unsigned handle) {
    const ConnectionPtr connection = FindConnection(handle);
    if (connection == nullptr) {
        return false;
    }
    DrainSocket(*connection);
    return connection->received.size() >= g_tcp.backlogLimit;
}
