/*
 * Routes Qt's own messages: only critical and fatal ones reach standard error, each after the
 * stored prefix.
 */
#include "platform/console_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace {

std::string g_prefix;

void PrintSeriousOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s%s\n", g_prefix.c_str(), message.toLocal8Bit().constData());
    }
}

} // namespace

void QuietLayerMessages(const std::string& prefix) {
    // The prefix is stored before the handler goes in, so the first message already carries it.
    g_prefix = prefix;
    qInstallMessageHandler(PrintSeriousOnly);
}
