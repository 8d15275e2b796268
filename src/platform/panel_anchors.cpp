// Anchored controls: when a panel (or a tab page) is resized, each anchored child moves
// or stretches by the change of its parent's size. The arithmetic runs on an unclamped
// rectangle kept per child, so shrinking a window below its design size and growing it
// back returns every control to exactly where it was.

#include "platform/panel_anchors.h"

#include <QEvent>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <vector>

#include "platform/registry.h"

namespace platform_detail {

namespace {

enum AnchorEdges : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

unsigned ParseAnchor(const QString& text) {
    unsigned edges = 0;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString edge = part.trimmed().toLower();
        if (edge == QLatin1String("left")) {
            edges |= kLeft;
        } else if (edge == QLatin1String("top")) {
            edges |= kTop;
        } else if (edge == QLatin1String("right")) {
            edges |= kRight;
        } else if (edge == QLatin1String("bottom")) {
            edges |= kBottom;
        }
    }
    return edges;
}

struct Anchored {
    QPointer<QWidget> widget;
    unsigned edges = 0;
    QRect design;  // unclamped geometry the changes are added to
    QRect applied; // what was last set, to notice moves made by the program
};

// One position along an axis: near edge, far edge, both or neither.
void Follow(int delta, bool nearEdge, bool farEdge, int& pos, int& size) {
    if (farEdge && nearEdge) {
        size += delta;
    } else if (farEdge) {
        pos += delta;
    } else if (!nearEdge) {
        pos += delta / 2; // anchored to neither edge: stays centred
    }
}

// Watches one widget (a panel, or the tab control whose pages hold anchored controls)
// and moves its anchored children by the change of its size. The change is taken from
// the last size seen, not from the event's old size, which is unset when a hidden panel
// was resized before it was first shown.
class AnchorFilter : public QObject {
public:
    explicit AnchorFilter(QWidget* watched) : QObject(watched), lastSize_(watched->size()) {
        setObjectName(QStringLiteral("talvexAnchors"));
    }

    void Add(QWidget* widget, unsigned edges) {
        for (Anchored& a : children_) {
            if (a.widget == widget) {
                a.edges = edges;
                return;
            }
        }
        children_.push_back({widget, edges, widget->geometry(), widget->geometry()});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Resize || watched != parent()) {
            return false;
        }
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const int dw = size.width() - lastSize_.width();
        const int dh = size.height() - lastSize_.height();
        lastSize_ = size;
        if (dw == 0 && dh == 0) {
            return false;
        }
        for (Anchored& a : children_) {
            if (a.widget.isNull()) {
                continue;
            }
            if (a.widget->geometry() != a.applied) {
                a.design = a.widget->geometry(); // placed anew by the program
            }
            int x = a.design.x();
            int y = a.design.y();
            int w = a.design.width();
            int h = a.design.height();
            Follow(dw, (a.edges & kLeft) != 0, (a.edges & kRight) != 0, x, w);
            Follow(dh, (a.edges & kTop) != 0, (a.edges & kBottom) != 0, y, h);
            a.design = QRect(x, y, w, h);
            a.applied = QRect(x, y, std::max(w, 1), std::max(h, 1));
            ProgramChange change;
            a.widget->setGeometry(a.applied);
        }
        children_.erase(std::remove_if(children_.begin(), children_.end(),
                                       [](const Anchored& a) { return a.widget.isNull(); }),
                        children_.end());
        return false;
    }

private:
    QSize lastSize_;
    std::vector<Anchored> children_;
};

// The widget whose size changes move a child: its parent, or for a control on a tab
// page the tab control itself (a page gets its size from the tab control only once it
// is first shown, so its own size says nothing before that).
QWidget* SizeSource(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    if (parent == nullptr) {
        return nullptr;
    }
    QWidget* stack = parent->parentWidget();
    if (stack != nullptr && stack->inherits("QStackedWidget") && stack->parentWidget() != nullptr &&
        stack->parentWidget()->inherits("QTabWidget")) {
        return stack->parentWidget();
    }
    return parent;
}

} // namespace

void AnchorToParent(QWidget* widget) {
    const QVariant property = widget->property("anchor");
    QWidget* source = SizeSource(widget);
    if (!property.isValid() || source == nullptr) {
        return;
    }
    const unsigned edges = ParseAnchor(property.toString());
    if (edges == (kLeft | kTop)) {
        return; // the default: nothing to follow
    }
    auto* filter = static_cast<AnchorFilter*>(
        source->findChild<QObject*>(QStringLiteral("talvexAnchors"), Qt::FindDirectChildrenOnly));
    if (filter == nullptr) {
        filter = new AnchorFilter(source);
        source->installEventFilter(filter);
    }
    filter->Add(widget, edges);
}

} // namespace platform_detail
