#pragma once

// Window repaints at the screen's pace. A loop that sets values thousands of times a
// second (GO) would otherwise repaint every changed label on every frame; the screen shows
// only its own frames anyway. The first repaint after a pause goes through at once. While
// a live loop asks for the live pace (SetLiveDisplayPace), display frames are at most
// LIVE_DISPLAY_RATE a second.

class QObject;
class QEvent;
class QWidget;

namespace platform_detail {

// Milliseconds on the layer's monotonic clock (since its first use): for the pacing of
// display frames and waits.
long long LayerMilliseconds();

// The screen's frame interval in milliseconds (60 Hz when the screen does not say).
int ScreenFrameIntervalMs();

// The interval of display frames now: the screen's, or the live pace's while it is on.
// Window repaints, graph redraws and shown values all follow it.
int DisplayFrameIntervalMs();

// The interval of the timers that draw display frames: the frame interval, or, with the live
// pace on (its loop draws the frames itself, DrawDueDisplayFrame), a few frames, so that
// they only step in while the loop is held up.
int DisplayTimerIntervalMs();

// Called for every event the application delivers: true when it was a window's repaint
// request that came sooner than a screen frame after the window's last repaint. The
// request is then held back (the caller drops the event) and repeated when the frame is
// due, so the window still shows its latest state.
bool HoldBackWindowPaint(QObject* receiver, QEvent* event);

// For tests: how many repaint requests of a window went through so far, and whether one
// is being held back now.
int WindowRepaintsPassed(const QWidget* window);
bool WindowRepaintHeldBack(const QWidget* window);

} // namespace platform_detail
