// Controls made and discarded by the program at run time, and pictures from files.

#include <string>
#include <vector>

#include <QLabel>
#include <QPixmap>

#include "platform/control_info.h"
#include "platform/control_lifetime.h"
#include "platform/control_setup.h"
#include "platform/controls.h"
#include "platform/event_hooks.h"
#include "platform/panels.h"
#include "platform/registry.h"
#include "platform/registry_state.h"

using namespace platform_detail;

namespace {

// Ids for controls made at run time, far above the ids the program registers.
int FreshControlId() {
    // The counter is static, so each call continues from where the last one stopped; the
    // post-increment moves it past the id it hands out.
    static int next = 0x40000000;
    // An id that already has a registered name is taken and skipped; if 0x40000000 is registered,
    // for example, the first fresh id is 0x40000001.
    while (!ControlNameFromId(next).empty()) {
        ++next;
    }
    return next++;
}

void ForgetControlId(int control) {
    Registry& reg = TheRegistry();
    // The name is removed from nameToId through name->second before the iterator itself is erased,
    // since erasing it first would leave name->second unreadable. An id with no name leaves both
    // maps unchanged.
    auto name = reg.idToName.find(control);
    if (name != reg.idToName.end()) {
        reg.nameToId.erase(name->second);
        reg.idToName.erase(name);
    }
}

} // namespace

// Returns the new label's id, or UIE_BAD_PANEL when the panel is unknown; the label sits at (left,
// top) and is sized to its text.
int NewTextLabel(int panel, const std::string& text, int top, int left) {
    QWidget* panelWidget = PanelWidget(panel);
    if (panelWidget == nullptr) {
        return UIE_BAD_PANEL;
    }
    const int id = FreshControlId();
    const std::string name = "talvexTextLabel" + std::to_string(id);
    auto* label = new QLabel(QString::fromStdString(text), panelWidget);
    label->setObjectName(QString::fromStdString(name));
    label->move(left, top);
    label->adjustSize();
    ControlInfo& info = InfoOf(label);
    // DiscardCtrl checks this flag to decide whether the label's registered id and name must be
    // dropped.
    info.madeByProgram = true;
    ConfigureControlWidget(label);
    HookControlEvents(label);
    const ControlName entry{id, name.c_str()};
    RegisterControlNames(&entry, 1);
    label->show();
    return id;
}

int DiscardCtrl(int panel, int control) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    Registry& reg = TheRegistry();
    // Panels inside the control (pages of a tab control) go with it.
    std::vector<int> inside;
    // Remembered slot lookups may lead to this widget, so they are dropped before it goes.
    ForgetRecentControlSlots();
    for (auto& [handle, entry] : reg.panels) {
        entry.controls.erase(control);
        // Panels whose widget lies under the control are only collected here and forgotten after
        // the loop has finished walking reg.panels.
        if (!entry.widget.isNull() && w->isAncestorOf(entry.widget)) {
            inside.push_back(handle);
        }
    }
    for (int handle : inside) {
        ForgetPanel(handle);
    }
    if (InfoOf(w).madeByProgram) {
        ForgetControlId(control);
    }
    // No later lookup may find it while its deletion waits.
    w->setObjectName(QString());
    // Deletion happens at once or after the current event delivery, as control_lifetime.h
    // describes.
    DisposeWidget(w);
    return UIE_OK;
}

int DisplayImageFile(int panel, int control, const std::string& path) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    if (KindOf(w) != ControlKind::Picture) {
        return UIE_BAD_VALUE_TYPE;
    }
    auto* label = static_cast<QLabel*>(w);
    QPixmap picture;
    // On an empty path or a failed load the old picture is cleared as well, so the label never
    // keeps showing a stale image beside the error.
    if (path.empty() || !picture.load(QString::fromStdString(path))) {
        label->clear();
        return UIE_FILE_NOT_FOUND;
    }
    label->setPixmap(picture);
    return UIE_OK;
}
