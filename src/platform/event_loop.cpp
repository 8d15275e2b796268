// The event loop: RunUserInterface, ProcessSystemEvents and deferred calls.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "platform/control_lifetime.h"
#include "platform/event_wait.h"
#include "platform/panels.h"
#include "platform/registry.h"
#include "platform/shown_values.h"
#include "platform/window_paint_pacer.h"

namespace {

int g_argc = 1;
char g_argv0[] = "talvex";
char* g_argv[] = {g_argv0, nullptr};

bool g_quitRequested = false;
int g_loopDepth = 0;
int g_quitCode = 0;
int g_waitCursorDepth = 0;

// Armed before each wait so a wait for more events ends within its bound.
QTimer* WakeTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer(platform_detail::App());
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        return t;
    }();
    return timer;
}

// When the wake timer, once armed, fires: milliseconds on the layer's clock.
qint64 g_wakeDue = 0;

// Events being delivered right now (nested deliveries counted); see InsideEventDelivery.
int g_deliveryDepth = 0;
bool g_countingDeliveries = false;

// The application object of the layer: it counts the event deliveries in progress, so
// that a discarded widget can be deleted at once when none of its code is running.
class LayerApplication : public QApplication {
public:
    LayerApplication(int& argc, char** argv) : QApplication(argc, argv) {
        g_countingDeliveries = true;
        // One look everywhere: control colours are set through palettes, which the
        // native Windows style partly ignores.
        QApplication::setStyle(QStringLiteral("Fusion"));
        // The panels were laid out for a compact sans-serif (Arial's metrics); take it
        // where the system has it.
        if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
            QFont font = QApplication::font();
            font.setFamily(QStringLiteral("Liberation Sans"));
            QApplication::setFont(font);
        }
    }
    ~LayerApplication() override { g_countingDeliveries = false; }

    bool notify(QObject* receiver, QEvent* event) override {
        ++g_deliveryDepth;
        struct Leave {
            ~Leave() { --g_deliveryDepth; }
        } leave;
        if (platform_detail::HoldBackWindowPaint(receiver, event)) {
            return true;
        }
        if (event->type() == QEvent::Show) {
            // A widget shown now may have a value that waited while it was hidden.
            platform_detail::ApplyShownValuesOnShow();
        }
        return QApplication::notify(receiver, event);
    }
};

} // namespace

namespace platform_detail {

QApplication* App() {
    if (QApplication::instance() == nullptr) {
        new LayerApplication(g_argc, g_argv);
    }
    return qobject_cast<QApplication*>(QApplication::instance());
}

bool InsideEventDelivery() {
    return !g_countingDeliveries || g_deliveryDepth > 0;
}

namespace {

// Widgets discarded while an event was being delivered, deleted once none is.
std::vector<QPointer<QWidget>>& Disposed() {
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}

// Runs where no event handler is on the stack (the layer's own loops at their outermost
// level): nothing deleted here can still be in use.
void DeleteDisposedWidgets() {
    if (InsideEventDelivery()) {
        return;
    }
    std::vector<QPointer<QWidget>> widgets;
    widgets.swap(Disposed());
    for (const QPointer<QWidget>& widget : widgets) {
        delete widget.data(); // null when it went with a parent deleted before it
    }
    // Qt's own deferred deletions (windows deleted on close ...) are due here too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void DisposeWidget(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    widget->hide();
    if (!g_countingDeliveries) {
        widget->deleteLater(); // not our application object: leave it to Qt
    } else if (g_deliveryDepth == 0) {
        delete widget;
    } else {
        // A callback of the widget may be running further up the stack, also below a
        // nested event loop (where Qt's deleteLater would already delete it).
        Disposed().emplace_back(widget);
    }
}

} // namespace platform_detail

namespace {

QtMessageHandler g_previousMessageHandler = nullptr;

void DropRuntimeFolderRemark(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths:"))) {
        return;
    }
    if (g_previousMessageHandler != nullptr) {
        g_previousMessageHandler(type, context, message);
    }
}

} // namespace

int InitPlatform(int argc, char** argv) {
    if (QApplication::instance() == nullptr) {
        if (argc > 0 && argv != nullptr) {
            static int s_argc = argc;
            new LayerApplication(s_argc, argv);
        } else {
            platform_detail::App();
        }
    }
    return platform_detail::App() != nullptr ? 0 : -1;
}

int InitPlatformWithoutDisplay(int argc, char** argv) {
    if (QApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A command-line tool's standard error is for its own texts: Qt's remark about a
        // missing XDG runtime folder (it takes one in the temporary folder) is no news.
        g_previousMessageHandler = qInstallMessageHandler(DropRuntimeFolderRemark);
    }
    return InitPlatform(argc, argv);
}

int RunUserInterface() {
    platform_detail::App();
    // A quit asked for before the loop began (the close box pressed while the start-up
    // still waited for the sensor) ends it at once.
    ++g_loopDepth;
    while (!g_quitRequested) {
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        platform_detail::DeleteDisposedWidgets();
    }
    --g_loopDepth;
    // The request is used up: a loop run from a callback ends alone, the loop below it
    // goes on.
    g_quitRequested = false;
    return g_quitCode;
}

int UserInterfaceDepth() {
    return g_loopDepth;
}

int QuitUserInterface(int code) {
    g_quitCode = code;
    g_quitRequested = true;
    // Wake the loop in case it is waiting for events.
    QTimer::singleShot(0, platform_detail::App(), [] {});
    return 0;
}

int ProcessSystemEvents() {
    return ProcessSystemEventsFor(0.001);
}

int ProcessSystemEventsFor(double maxSeconds) {
    platform_detail::App();
    if (!(maxSeconds > 0.0)) {
        QApplication::processEvents(QEventLoop::AllEvents);
    } else {
        QTimer* wake = WakeTimer();
        const int bound = static_cast<int>(std::clamp(maxSeconds * 1000.0, 1.0, 1000.0));
        // A wake already armed to come within this bound is kept: arming the timer anew
        // costs more than the rest of a short wait, and a wait for a serial reply comes
        // round here several times per reply, hundreds of times a second in GO.
        const qint64 now = platform_detail::LayerMilliseconds();
        if (!wake->isActive() || g_wakeDue > now + bound) {
            wake->start(bound);
            g_wakeDue = now + bound;
        }
        // Handles what is pending without blocking; with nothing pending it sleeps until
        // the wake timer (or any other event) arrives.
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    platform_detail::DeleteDisposedWidgets();
    return 0;
}

int PostDeferredCall(DeferredCallbackPtr function, void* callbackData) {
    if (function == nullptr) {
        return UIE_BAD_VALUE_TYPE;
    }
    QTimer::singleShot(0, platform_detail::App(),
                       [function, callbackData] { function(callbackData); });
    return 0;
}

int SetWaitCursor(int on) {
    platform_detail::App();
    if (on != 0) {
        if (g_waitCursorDepth++ == 0) {
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
    } else if (g_waitCursorDepth > 0) {
        if (--g_waitCursorDepth == 0) {
            QApplication::restoreOverrideCursor();
        }
    }
    return 0;
}
