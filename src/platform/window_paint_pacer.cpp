#include "platform/window_paint_pacer.h"

#include "platform/graph_widget.h"
#include "platform/panels.h"
#include "platform/shown_values.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform_detail {

namespace {

struct WindowPace {
    QPointer<QWidget> window;
    qint64 lastPaint = -1; // ms on the pacer's clock
    bool heldBack = false;
    int passed = 0;
};

std::vector<WindowPace>& Windows() {
    static std::vector<WindowPace> windows;
    return windows;
}

WindowPace& PaceOf(QWidget* window) {
    std::vector<WindowPace>& windows = Windows();
    for (WindowPace& pace : windows) {
        if (pace.window == window) {
            return pace;
        }
    }
    // A slot of a deleted window is taken again, so the list stays as long as the
    // number of windows alive at once.
    for (WindowPace& pace : windows) {
        if (pace.window.isNull()) {
            pace = WindowPace{window};
            return pace;
        }
    }
    windows.push_back(WindowPace{window});
    return windows.back();
}

void RepeatHeldBack();

QTimer* RepeatTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        QObject::connect(t, &QTimer::timeout, [] { RepeatHeldBack(); });
        return t;
    }();
    return timer;
}

// Asks again for the repaints held back; they arrive through HoldBackWindowPaint once
// more and pass, their frame being due.
void RepeatHeldBack() {
    for (WindowPace& pace : Windows()) {
        if (pace.heldBack && !pace.window.isNull()) {
            pace.heldBack = false;
            QCoreApplication::postEvent(pace.window.data(), new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
        }
    }
}

} // namespace

long long LayerMilliseconds() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

int ScreenFrameIntervalMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    double hz = screen != nullptr ? screen->refreshRate() : 60.0;
    if (!(hz >= 20.0 && hz <= 240.0)) {
        hz = 60.0;
    }
    return std::max(4, static_cast<int>(1000.0 / hz));
}

namespace {

bool g_livePace = false;
// When the live loop last drew a display frame itself, on the pacer's clock (-1: never).
qint64 g_lastLoopFrame = -1;

// With the live pace on, the loop draws each display frame where it waits anyway; the
// timers wait this many frames before they step in (while the loop is held up).
constexpr int kLoopFramesBeforeTimers = 3;

} // namespace

int DisplayFrameIntervalMs() {
    static const int screen = ScreenFrameIntervalMs();
    static const int live = std::max(screen, 1000 / LIVE_DISPLAY_RATE);
    return g_livePace ? live : screen;
}

int DisplayTimerIntervalMs() {
    const int frame = DisplayFrameIntervalMs();
    return g_livePace ? frame * kLoopFramesBeforeTimers : frame;
}

bool HoldBackWindowPaint(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::UpdateRequest || !receiver->isWidgetType()) {
        return false;
    }
    auto* window = static_cast<QWidget*>(receiver);
    if (!window->isWindow()) {
        return false;
    }
    const int interval = DisplayFrameIntervalMs();
    WindowPace& pace = PaceOf(window);
    const qint64 now = LayerMilliseconds();
    const qint64 due = pace.lastPaint + interval;
    if (pace.lastPaint >= 0 && now < due) {
        pace.heldBack = true;
        QTimer* timer = RepeatTimer();
        if (!timer->isActive()) {
            timer->start(static_cast<int>(due - now) + DisplayTimerIntervalMs() - interval);
        }
        return true;
    }
    pace.lastPaint = now;
    ++pace.passed;
    return false;
}

int WindowRepaintsPassed(const QWidget* window) {
    for (const WindowPace& pace : Windows()) {
        if (pace.window == window) {
            return pace.passed;
        }
    }
    return 0;
}

bool WindowRepaintHeldBack(const QWidget* window) {
    for (const WindowPace& pace : Windows()) {
        if (pace.window == window) {
            return pace.heldBack;
        }
    }
    return false;
}

} // namespace platform_detail

int SetLiveDisplayPace(int on) {
    const int before = platform_detail::g_livePace ? 1 : 0;
    platform_detail::g_livePace = on != 0;
    return before;
}

int DrawDueDisplayFrame() {
    using namespace platform_detail;
    if (!g_livePace) {
        return 0;
    }
    const qint64 now = LayerMilliseconds();
    if (g_lastLoopFrame >= 0 && now - g_lastLoopFrame < DisplayFrameIntervalMs()) {
        return 0;
    }
    g_lastLoopFrame = now;
    ApplyShownValues(false);
    RepaintQueuedGraphsNow();
    RepeatTimer()->stop();
    RepeatHeldBack();
    // The repaints asked for (the values and graphs just changed, those held back) are
    // drawn now, instead of at some moment of the loop's next wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return 1;
}
