// Test probes for windows, the cursor, timers, pop-up menus and graphs (see
// test_probes.h; the modal dialogs are in test_probe_dialogs.cpp).

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "platform/control_info.h"
#include "platform/graph_widget.h"
#include "platform/registry.h"
#include "platform/testing/test_probes.h"
#include "platform/window_paint_pacer.h"

using namespace platform_detail;

// --- windows and the cursor ------------------------------------------------------

int ActivatePanelWindow(int panel) {
    // Acts on the top-level window that holds the panel. That window is also handed straight to
    // QApplication, whose active window ActiveWindowPanel reads.
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    QWidget* window = w->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return 0;
}

// Both counters are read for the top-level window of the panel, not for the panel widget itself.
int PanelWindowRepaints(int panel, int& passed, bool& heldBack) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    passed = WindowRepaintsPassed(w->window());
    heldBack = WindowRepaintHeldBack(w->window());
    return 0;
}

// A bar reports its value in decimal. An LED or colour swatch reports its Window palette colour as
// "#rrggbb". Any other kind gives its text only when it is a QLabel, and UIE_BAD_VALUE_TYPE
// otherwise.
int ShownControlText(int panel, int control, std::string& text) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    switch (KindOf(w)) {
    case ControlKind::Bar:
        text = std::to_string(static_cast<QProgressBar*>(w)->value());
        return 0;
    case ControlKind::Led:
    case ControlKind::ColorSwatch:
        text = w->palette().color(QPalette::Window).name().toStdString();
        return 0;
    default:
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text().toStdString();
            return 0;
        }
        return UIE_BAD_VALUE_TYPE;
    }
}

int ActiveWindowPanel() {
    App();
    return PanelHandleOf(QApplication::activeWindow());
}

// Returns an empty string when no override cursor is set. Shapes not listed come back as "shape "
// followed by their enum number.
std::string OverrideCursorShape() {
    App();
    const QCursor* cursor = QApplication::overrideCursor();
    if (cursor == nullptr) {
        return "";
    }
    switch (cursor->shape()) {
    case Qt::ArrowCursor:
        return "arrow";
    case Qt::UpArrowCursor:
        return "up-arrow";
    case Qt::CrossCursor:
        return "cross";
    case Qt::WaitCursor:
        return "wait";
    case Qt::IBeamCursor:
        return "ibeam";
    case Qt::SizeVerCursor:
        return "size-vertical";
    case Qt::SizeHorCursor:
        return "size-horizontal";
    case Qt::SizeAllCursor:
        return "size-all";
    case Qt::BlankCursor:
        return "blank";
    case Qt::PointingHandCursor:
        return "pointing-hand";
    case Qt::ForbiddenCursor:
        return "forbidden";
    case Qt::BusyCursor:
        return "busy";
    default:
        return "shape " + std::to_string(static_cast<int>(cursor->shape()));
    }
}

// Top-level widgets whose object name matches exactly are counted, hidden ones included.
int CountTopLevelWindowsNamed(const std::string& objectName) {
    App();
    const QString name = QString::fromStdString(objectName);
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        count += w->objectName() == name ? 1 : 0;
    }
    return count;
}

// --- timers ----------------------------------------------------------------------

namespace {

// Maps each number returned by StartRepeatingTimer to its timer. QPointer turns null if the timer
// is deleted elsewhere.
std::unordered_map<int, QPointer<QTimer>>& Timers() {
    static std::unordered_map<int, QPointer<QTimer>> timers;
    return timers;
}

} // namespace

// A null callback is refused with PROBE_NOT_FOUND. The interval is kept at 1 ms or more, so 0 or
// -5 become 1. Numbers start at 1 and are never reused, because next only grows.
int StartRepeatingTimer(int intervalMs, ProbeTimerCallback tick, void* data) {
    if (tick == nullptr) {
        return PROBE_NOT_FOUND;
    }
    static int next = 1;
    auto* timer = new QTimer(App());
    timer->setInterval(std::max(1, intervalMs));
    QObject::connect(timer, &QTimer::timeout, [tick, data] { tick(data); });
    timer->start();
    const int number = next++;
    Timers().emplace(number, timer);
    return number;
}

// An unknown number gives PROBE_NOT_FOUND. Because the entry is erased, stopping the same number
// twice fails the second time.
int StopRepeatingTimer(int timer) {
    auto it = Timers().find(timer);
    if (it == Timers().end()) {
        return PROBE_NOT_FOUND;
    }
    if (QTimer* t = it->second.data()) {
        t->stop();
        t->deleteLater(); // its tick may be on the stack
    }
    Timers().erase(it);
    return 0;
}

// --- pop-up menus ----------------------------------------------------------------

namespace {

// Returns nullptr when no pop-up is active, or when the active pop-up is not a QMenu.
QMenu* OpenMenu() {
    App();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

// Separators and hidden actions are listed as well, in menu order, so an entry's position is the
// index ChooseOpenMenuEntry takes.
int DescribeOpenMenu(std::vector<MenuEntry>& entries) {
    entries.clear();
    QMenu* menu = OpenMenu();
    if (menu == nullptr) {
        return PROBE_NO_MENU;
    }
    for (const QAction* action : menu->actions()) {
        MenuEntry entry;
        entry.separator = action->isSeparator();
        entry.text = action->text().toStdString();
        entry.enabled = action->isEnabled();
        entry.checked = action->isChecked();
        entry.visible = action->isVisible();
        entries.push_back(entry);
    }
    return 0;
}

int ChooseOpenMenuEntry(int index) {
    QMenu* menu = OpenMenu();
    if (menu == nullptr) {
        return PROBE_NO_MENU;
    }
    const QList<QAction*> actions = menu->actions();
    if (index < 0 || index >= actions.size()) {
        return PROBE_NOT_FOUND;
    }
    actions.at(index)->trigger();
    return 0;
}

// Closes whatever pop-up is active, menu or not.
int CloseOpenPopup() {
    App();
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) {
        return PROBE_NO_MENU;
    }
    popup->close();
    return 0;
}

// --- graphs ----------------------------------------------------------------------

int GrabGraphPicture(int panel, int control, GraphPicture& picture) {
    // The picture is reset first, so an error leaves it empty.
    picture = GraphPicture{};
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    // The widget paints the buffers of its last repaint: grabbing it does not repaint.
    const QImage image = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.reserve(static_cast<size_t>(picture.width) *
                           static_cast<size_t>(picture.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Pixels are stored row by row, at index y times width plus x. The mask drops the
            // alpha byte: opaque red 0xFFFF0000 becomes 0xFF0000.
            picture.pixels.push_back(static_cast<int>(line[x] & 0xFFFFFF));
        }
    }
    // The plot area is the axis rect, in the graph widget's own pixels, which are the same pixels
    // as the picture.
    const QRect area = graph->axisRect()->rect();
    picture.plotLeft = area.left();
    picture.plotTop = area.top();
    picture.plotWidth = area.width();
    picture.plotHeight = area.height();
    return 0;
}

// Axis values are converted with the current axis ranges into widget pixels. There is no range
// check, so values outside the axes give pixels outside the plot area.
int GraphAxisToPixel(int panel, int control, double x, double y, double& px, double& py) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    px = graph->xAxis->coordToPixel(x);
    py = graph->yAxis->coordToPixel(y);
    return 0;
}

// Strip charts are refused with UIE_BAD_VALUE_TYPE before the plot handles are touched.
int StartGraphPlotHandlesAt(int panel, int control, int next) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (graph->IsStripChart()) {
        return UIE_BAD_VALUE_TYPE;
    }
    graph->Plots().StartHandlesAt(next);
    return 0;
}

int SetGraphLineCap(int panel, int control, int points) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    graph->Plots().SetLineCap(points);
    return 0;
}

// Both counts come from the graph's plot store at the moment of the call.
int GetGraphRetained(int panel, int control, int& sharedPoints, int& handleRecords) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    sharedPoints = graph->Plots().SharedPoints();
    handleRecords = graph->Plots().HandleRecords();
    return 0;
}
