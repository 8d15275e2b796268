// Loading, showing and discarding panels; panel attributes; pop-up panels.

#include "platform/panels.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QUiLoader>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/control_lifetime.h"
#include "platform/control_panel_geometry.h"
#include "platform/control_setup.h"
#include "platform/event_hooks.h"
#include "platform/graph_factory.h"
#include "platform/graphs.h"
#include "platform/panel_anchors.h"
#include "platform/registry.h"
#include "platform/registry_state.h"
#include "platform/resource_file.h"
#include "platform/shown_values.h"

using namespace platform_detail;

namespace {

// Builds our own widget classes (graphs) and leaves the rest to Qt's loader.
class PanelLoader : public QUiLoader {
public:
    // Clearing the plugin paths keeps the loader from picking up widget plugins found on disk, so
    // every widget is built either by the graph factory or by Qt's own classes.
    PanelLoader() { clearPluginPaths(); }

    // The graph factory is asked first; only when it returns null for the class name does Qt's
    // loader build the widget.
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        if (QWidget* graph = CreateGraphWidget(className, parent, name)) {
            return graph;
        }
        return QUiLoader::createWidget(className, parent, name);
    }
};

// Visits every descendant, not only direct children. Widgets with no object name, or with a "qt_"
// name, are skipped, so only named controls are prepared. Anchoring comes last, and it records the
// widget's geometry at that moment as its design rectangle.
void PrepareControls(QWidget* panelWidget) {
    const auto children = panelWidget->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        if (IsGraphWidget(child)) {
            ConfigureGraphWidget(child);
        } else {
            ConfigureControlWidget(child);
        }
        const QString help = HelpText(child);
        if (!help.isEmpty()) {
            child->setToolTip(help);
        }
        HookControlEvents(child);
        AnchorToParent(child);
    }
}

} // namespace

// Fails on a bad parent handle before the resource file is read, and maps each resource result to
// its own UiError.
int LoadPanel(int parentPanel, const std::string& resourceFile, const std::string& panelName) {
    App();
    QWidget* parentWidget = nullptr;
    if (parentPanel != 0) {
        parentWidget = PanelWidget(parentPanel);
        if (parentWidget == nullptr) {
            return UIE_BAD_PANEL;
        }
    }
    QByteArray panelUi;
    switch (ExtractPanel(QString::fromStdString(resourceFile), QString::fromStdString(panelName),
                         panelUi)) {
    case ResourceResult::FileMissing:
        return UIE_FILE_NOT_FOUND;
    case ResourceResult::BadFormat:
        return UIE_BAD_FORMAT;
    case ResourceResult::PanelMissing:
        return UIE_PANEL_NOT_FOUND;
    case ResourceResult::Ok:
        break;
    }
    PanelLoader loader;
    QBuffer buffer(&panelUi);
    buffer.open(QIODevice::ReadOnly);
    // Loaded without a parent and hidden, so the panel is never seen before DisplayPanel however
    // it is reparented.
    QWidget* panelWidget = loader.load(&buffer, nullptr);
    if (panelWidget == nullptr) {
        return UIE_BAD_FORMAT;
    }
    panelWidget->hide();
    if (parentWidget != nullptr) {
        panelWidget->setParent(parentWidget);
    } else {
        // With no parent panel, the panel becomes a top-level window of its own.
        panelWidget->setParent(nullptr, Qt::Window);
    }
    // The loader sizes the panel but leaves it at 0,0: the file's place is applied here
    // (inside the parent for a child panel, on the screen for a top-level one).
    const QRect geometry = PanelGeometry(panelUi);
    if (geometry.isValid()) {
        panelWidget->move(geometry.topLeft());
    }
    // The panel is registered before its controls are prepared and its events hooked. It is
    // anchored after the move, so the file's position is what the anchor filter takes as the
    // design place. A top-level panel has no parent to follow.
    const int handle = RegisterPanelWidget(panelWidget, parentPanel);
    PrepareControls(panelWidget);
    HookPanelEvents(panelWidget);
    if (parentWidget != nullptr) {
        AnchorToParent(panelWidget);
    }
    return handle;
}

int DisplayPanel(int panel) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    w->show();
    w->raise();
    return 0;
}

int HidePanel(int panel) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    w->hide();
    return 0;
}

// Returns 0 after removing the panel, its nested panels and any of them held as pop-ups, or
// UIE_BAD_PANEL.
int DiscardPanel(int panel) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    // The panel goes with every panel inside it: child panels and tab pages, also those
    // that were made windows of their own as pop-ups.
    auto& panels = TheRegistry().panels;
    std::set<int> gone{panel};
    // Repeats until a pass adds nothing, because a handle added late in one pass may be the
    // registered parent of one already checked. A pop-up panel is no longer inside w, so it joins
    // only through its registered parent. Example: discarding 2 catches pop-up 4 (parent 2), and
    // then 6 (parent 4).
    for (bool grew = true; grew;) {
        grew = false;
        for (auto& [handle, entry] : panels) {
            if (gone.count(handle) == 0 &&
                (entry.widget.isNull() || gone.count(entry.parent) != 0 ||
                 w->isAncestorOf(entry.widget))) {
                gone.insert(handle);
                grew = true;
            }
        }
    }
    // Collected before ForgetPanel clears the entries. Separate windows are not descendants of w,
    // so deleting w would not take them; they are disposed one by one. QPointer turns any already
    // deleted into null.
    std::vector<QPointer<QWidget>> windows;
    for (int handle : gone) {
        const PanelEntry& entry = panels[handle];
        if (handle != panel && !entry.widget.isNull() && entry.widget->isWindow()) {
            windows.push_back(entry.widget);
        }
    }
    auto& popups = TheRegistry().popups;
    // Removes discarded handles from the pop-up stack, so RemovePopup never reaches one of them.
    popups.erase(
        std::remove_if(popups.begin(), popups.end(), [&gone](int p) { return gone.count(p) != 0; }),
        popups.end());
    for (int handle : gone) {
        ForgetPanel(handle);
    }
    for (const QPointer<QWidget>& window : windows) {
        DisposeWidget(window);
    }
    // Deleted at once, or after the callback that may be running for it has returned.
    DisposeWidget(w);
    return 0;
}

// A panel already on the pop-up stack is only shown and raised again and is not pushed twice. A
// new pop-up is detached from its parent panel as a window of its own before it is made
// application-modal.
int InstallPopup(int panel) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    auto& popups = TheRegistry().popups;
    if (std::find(popups.begin(), popups.end(), panel) == popups.end()) {
        if (w->parentWidget() != nullptr) {
            w->setParent(nullptr, Qt::Window);
        }
        // Modality takes effect only when the window is shown after it is set.
        if (w->isVisible()) {
            w->hide();
        }
        w->setWindowModality(Qt::ApplicationModal);
        popups.push_back(panel);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return 0;
}

// Pops from the back, so the last pop-up installed goes first. With all 0 one is removed, and any
// other value empties the stack. An empty stack returns 0. A handle whose panel no longer exists
// is still popped. The window is made non-modal so a later DisplayPanel does not block input; it
// stays detached from its parent.
int RemovePopup(int all) {
    auto& popups = TheRegistry().popups;
    while (!popups.empty()) {
        const int panel = popups.back();
        popups.pop_back();
        if (QWidget* w = PanelWidget(panel)) {
            w->hide();
            w->setWindowModality(Qt::NonModal);
        }
        if (all == 0) {
            break;
        }
    }
    return 0;
}

int SetPanelPos(int panel, int top, int left) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    // The ProgramChange guard lives for the whole move, as around the anchor filter's own geometry
    // changes.
    ProgramChange change;
    w->move(left, top);
    return 0;
}

// The arguments come height first, while Qt's resize takes width first. Any size below 1 is
// rejected before anything changes.
int SetPanelSize(int panel, int height, int width) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    if (height < 1 || width < 1) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    ProgramChange change;
    w->resize(width, height);
    return 0;
}

// Width and height go through SetPanelSize, so the same range check applies. Any nonzero value
// makes the panel visible. Dimmed is the inverse of enabled: value 0 enables the panel.
int SetPanelAttribute(int panel, int attribute, int value) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    ProgramChange change;
    switch (attribute) {
    case ATTR_PANEL_LEFT:
        w->move(value, w->y());
        return 0;
    case ATTR_PANEL_TOP:
        w->move(w->x(), value);
        return 0;
    case ATTR_PANEL_WIDTH:
        return SetPanelSize(panel, w->height(), value);
    case ATTR_PANEL_HEIGHT:
        return SetPanelSize(panel, value, w->width());
    case ATTR_PANEL_VISIBLE:
        value != 0 ? DisplayPanel(panel) : HidePanel(panel);
        return 0;
    case ATTR_PANEL_DIMMED:
        w->setEnabled(value == 0);
        return 0;
    case ATTR_PANEL_WINDOW_STATE: {
        // A hidden window keeps the state and takes it when it is shown.
        Qt::WindowStates state = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (value == VAL_MINIMIZE) {
            state |= Qt::WindowMinimized;
        } else if (value == VAL_MAXIMIZE) {
            state |= Qt::WindowMaximized;
        } else if (value != VAL_NO_ZOOM) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        w->setWindowState(state);
        return 0;
    }
    case ATTR_PANEL_BACKCOLOR: {
        QPalette palette = w->palette();
        // Takes 0xRRGGBB and drops the top byte: 0x01FF0000 becomes 0xFF0000, red. QColor::fromRgb
        // sets alpha to 255. Auto-fill makes the widget paint its palette's Window colour, which a
        // child widget does not do by default.
        palette.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(value & 0xFFFFFF)));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
        return 0;
    }
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int SetPanelAttribute(int panel, int attribute, const std::string& value) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    if (attribute != ATTR_PANEL_TITLE) {
        return UIE_BAD_ATTRIBUTE;
    }
    w->setWindowTitle(QString::fromStdString(value));
    return 0;
}

int GetPanelAttribute(int panel, int attribute, int& value) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    switch (attribute) {
    case ATTR_PANEL_LEFT:
        value = w->x();
        return 0;
    case ATTR_PANEL_TOP:
        value = w->y();
        return 0;
    case ATTR_PANEL_WIDTH:
        value = w->width();
        return 0;
    case ATTR_PANEL_HEIGHT:
        value = w->height();
        return 0;
    case ATTR_PANEL_VISIBLE:
        value = w->isVisible() ? 1 : 0;
        return 0;
    case ATTR_PANEL_DIMMED:
        value = w->isEnabled() ? 0 : 1;
        return 0;
    case ATTR_PANEL_WINDOW_STATE:
        // When both bits are set, minimized wins.
        value = (w->windowState() & Qt::WindowMinimized) != 0   ? VAL_MINIMIZE
                : (w->windowState() & Qt::WindowMaximized) != 0 ? VAL_MAXIMIZE
                                                                : VAL_NO_ZOOM;
        return 0;
    case ATTR_PANEL_BACKCOLOR:
        // Returns only the 24 colour bits, without alpha, in the same form SetPanelAttribute
        // takes.
        value = static_cast<int>(w->palette().color(QPalette::Window).rgb() & 0xFFFFFF);
        return 0;
    case ATTR_PANEL_SCREEN_WIDTH:
    case ATTR_PANEL_SCREEN_HEIGHT: {
        // The available area leaves out the parts of the screen the desktop reserves. When the
        // panel has no screen yet, the primary screen is used.
        QScreen* screen = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return UIE_BAD_ATTRIBUTE;
        }
        const QRect area = screen->availableGeometry();
        value = attribute == ATTR_PANEL_SCREEN_WIDTH ? area.width() : area.height();
        return 0;
    }
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int GetPanelAttribute(int panel, int attribute, std::string& value) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    if (attribute != ATTR_PANEL_TITLE) {
        return UIE_BAD_ATTRIBUTE;
    }
    value = w->windowTitle().toStdString();
    return 0;
}

// A missing control is told apart from a missing panel by checking the panel on its own.
int CallCtrlCallback(int panel, int control, int event, int eventData1, int eventData2) {
    QWidget* w = ControlWidget(panel, control);
    if (w == nullptr) {
        return PanelWidget(panel) == nullptr ? UIE_BAD_PANEL : UIE_BAD_CONTROL;
    }
    DispatchControlEvent(w, event, eventData1, eventData2);
    return 0;
}

int CallPanelCallback(int panel, int event, int eventData1, int eventData2) {
    if (PanelWidget(panel) == nullptr) {
        return UIE_BAD_PANEL;
    }
    DispatchPanelEvent(panel, event, eventData1, eventData2);
    return 0;
}

int SavePanelDisplayToFile(int panel, const std::string& path) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    // Graphs and pending shown values are brought up to date first, so the picture shows current
    // data rather than values still waiting for their widgets.
    RefreshGraphs();
    platform_detail::ApplyShownValues(true);
    const QPixmap picture = w->grab();
    const QString file = QString::fromStdString(path);
    // Any name not ending in .bmp is saved as PNG, whatever its extension. Every save failure is
    // reported as UIE_FILE_NOT_FOUND.
    const char* format = file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
    return picture.save(file, format) ? 0 : UIE_FILE_NOT_FOUND;
}

// Removing duplicates and sorting makes the answer stable. Empty names are skipped, and the rest
// are joined with single spaces. Example: "b a b" with only "a" registered gives "b".
std::string UnboundCallbackNames(const std::string& resourceFile) {
    QStringList names =
        PropertyValues(QString::fromStdString(resourceFile), QStringLiteral("callback"));
    names.removeDuplicates();
    names.sort();
    std::string unbound;
    const auto& callbacks = TheRegistry().callbacks;
    for (const QString& name : names) {
        if (!name.isEmpty() && callbacks.find(name.toStdString()) == callbacks.end()) {
            unbound += unbound.empty() ? "" : " ";
            unbound += name.toStdString();
        }
    }
    return unbound;
}

// The names are joined with single spaces, in the order WidgetNames gives them.
std::string ResourceObjectNames(const std::string& resourceFile, const std::string& panelName) {
    const QStringList names =
        WidgetNames(QString::fromStdString(resourceFile), QString::fromStdString(panelName));
    return names.join(QLatin1Char(' ')).toStdString();
}
