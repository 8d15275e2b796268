// Text boxes that keep their newest line in view.

#include "platform/text_box_follow.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVariant>

namespace platform_detail {

namespace {

constexpr const char* kFollowing = "talvexFollowsEnd";

bool Following(const QPlainTextEdit* box) {
    const QVariant v = box->property(kFollowing);
    return !v.isValid() || v.toBool();
}

} // namespace

void FollowNewestLine(QPlainTextEdit* box) {
    QScrollBar* bar = box->verticalScrollBar();
    // Only the operator's own scrolling (bar, wheel) decides whether the box follows.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, box, [box, bar](int) {
        // The action's new position is applied after this signal.
        box->setProperty(kFollowing, bar->sliderPosition() >= bar->maximum());
    });
    // A range that grows at a later layout (a page shown, a resize) keeps the end in view.
    QObject::connect(bar, &QAbstractSlider::rangeChanged, box, [box, bar](int, int maximum) {
        if (Following(box)) {
            bar->setValue(maximum);
        }
    });
}

void ShowNewestLineIfFollowing(QPlainTextEdit* box) {
    if (Following(box)) {
        QScrollBar* bar = box->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
}

} // namespace platform_detail
