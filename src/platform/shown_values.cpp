#include "platform/shown_values.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "platform/control_info.h"
#include "platform/registry.h"
#include "platform/window_paint_pacer.h"

namespace platform_detail {

namespace {

struct ShownValues {
    // Controls whose kept value the widget does not show yet; each at most once (its
    // information's shownPending). The capacity stays, so queueing does not allocate.
    struct Waiting {
        QPointer<QWidget> widget;
        ControlInfo* info; // goes with the widget (InfoOf), so valid while that lives
    };
    std::vector<Waiting> waiting;
    // When the values were last applied, on the layer's clock (-1: never).
    long long lastApplied = -1;
    QTimer* timer = nullptr;
    // Values of hidden widgets wait until their widgets are shown: GO sets the calibration
    // page, the other data pages and the teach panel's numbers, which often nobody sees.
    bool hiddenWaiting = false;
};

ShownValues& State() {
    static ShownValues state = [] {
        ShownValues s;
        s.waiting.reserve(64);
        s.timer = new QTimer(QCoreApplication::instance());
        s.timer->setSingleShot(true);
        QObject::connect(s.timer, &QTimer::timeout, [] { ApplyShownValues(false); });
        return s;
    }();
    return state;
}

void ShowColor(QWidget* label, int rgb) {
    if (label->palette().color(QPalette::Window) != ToQColor(rgb) || !label->autoFillBackground()) {
        ShowLabelColor(label, rgb);
    }
}

void Show(QWidget* w, const ControlInfo& info) {
    switch (info.kind) {
    case ControlKind::NumberLabel: {
        auto* label = static_cast<QLabel*>(w);
        const QString text = FormatNumber(info.number, info.precision);
        if (label->text() != text) {
            label->setText(text);
        }
        break;
    }
    case ControlKind::Bar: {
        auto* bar = static_cast<QProgressBar*>(w);
        // The range may have changed since the value was set.
        const int value = std::clamp(info.barValue, bar->minimum(), bar->maximum());
        if (bar->value() != value) {
            ProgramChange change;
            bar->setValue(value);
        }
        break;
    }
    case ControlKind::Led:
        ShowColor(w, info.ledState != 0 ? info.onColor : info.offColor);
        break;
    case ControlKind::ColorSwatch:
        ShowColor(w, info.swatchColor);
        break;
    default:
        break;
    }
}

} // namespace

void ShowValueSoon(QWidget* control, ControlInfo& info) {
    if (info.shownPending) {
        return;
    }
    info.shownPending = true;
    ShownValues& state = State();
    state.waiting.push_back({control, &info});
    if (!state.timer->isActive()) {
        // The first change after a pause is shown with the next event processing, later
        // ones with the next display frame.
        const int frame = DisplayTimerIntervalMs();
        const long long since =
            state.lastApplied >= 0 ? LayerMilliseconds() - state.lastApplied : frame;
        state.timer->start(static_cast<int>(std::max<long long>(0, frame - since)));
    }
}

namespace {

// Shows the waiting values (hidden widgets too, or only those on the screen); the others
// keep waiting. Returns how many keep waiting.
std::size_t Apply(bool hiddenToo) {
    ShownValues& state = State();
    std::size_t kept = 0;
    // Showing a value runs no program code, so nothing is queued meanwhile.
    for (std::size_t i = 0; i < state.waiting.size(); ++i) {
        QWidget* w = state.waiting[i].widget.data();
        if (w == nullptr) {
            continue;
        }
        ControlInfo& info = *state.waiting[i].info;
        if (!info.shownPending) {
            continue;
        }
        if (!hiddenToo && !w->isVisible()) {
            state.waiting[kept++] = state.waiting[i];
            continue;
        }
        info.shownPending = false;
        Show(w, info);
    }
    state.waiting.resize(kept);
    return kept;
}

} // namespace

void ApplyShownValues(bool hiddenToo) {
    ShownValues& state = State();
    state.timer->stop();
    state.lastApplied = LayerMilliseconds();
    state.hiddenWaiting = Apply(hiddenToo) > 0;
}

void ApplyShownValuesOnShow() {
    if (State().hiddenWaiting) {
        State().hiddenWaiting = Apply(false) > 0;
    }
}

} // namespace platform_detail
