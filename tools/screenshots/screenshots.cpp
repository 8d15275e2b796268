// Saves a picture of the main panel on every main tab page and data page, with each
// sub-panel in its place, and of every top-level panel, into the folder given as the
// only argument (default "docs/screenshots"). Runs offscreen or on any display.

#include <cstdio>
#include <string>

#include "app/shell.h"
#include "app/shell_callbacks.h"
#include "app/startup.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/testing/scripted_operator.h"

namespace {

const char* const kMainPageNames[kMainPageCount] = {"connection",  "parameter",      "groups",
                                                    "teach",       "recorder",       "calibration",
                                                    "row-colours", "vedir-settings", "service"};
const char* const kDataPageNames[kDataPageCount] = {"rgb", "xyint", "2d", "3d"};

void Settle() {
    for (int i = 0; i < 30; ++i) {
        ProcessSystemEvents();
    }
    RefreshGraphs();
}

bool Save(int panel, const std::string& folder, const std::string& name) {
    Settle();
    const std::string path = folder + "/" + name + ".png";
    const bool ok = SavePanelDisplayToFile(panel, path) == 0;
    std::printf("%s %s\n", ok ? "saved" : "FAILED", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "docs/screenshots";
    if (!LoadProgramPanels(kVersion11, argc, argv)) {
        std::fprintf(stderr, "the panels could not be loaded\n");
        return 1;
    }
    UseScriptedOperator();  // no dialog may wait for a person here
    PrepareUserInterface(); // no connection attempt: pictures of the panels only
    const PanelHandles& p = Panels();
    bool ok = true;
    // The pictures show the window at its default size, whatever the settings file left.
    SetPanelAttribute(p.main, ATTR_PANEL_WINDOW_STATE, VAL_NO_ZOOM);
    SetPanelSize(p.main, kMainPanelHeight, kMainPanelWidth);

    SetTabPageAttribute(p.main, MAINP_TAB_MAIN, PAGE_SERVICE, ATTR_TAB_VISIBLE, 1);
    for (int page = 0; page < kMainPageCount; ++page) {
        SetActiveTabPage(p.main, MAINP_TAB_MAIN, page);
        ShowSubPanel(p.data);
        ok =
            Save(p.main, folder, "main-" + std::to_string(page) + "-" + kMainPageNames[page]) && ok;
    }
    SetActiveTabPage(p.main, MAINP_TAB_MAIN, PAGE_PARAMETER);
    for (int page = 0; page < kDataPageCount; ++page) {
        SetActiveTabPage(p.data, DATAP_TAB_DATA, page);
        ok = Save(p.main, folder, std::string("data-") + kDataPageNames[page]) && ok;
    }
    const struct {
        int panel;
        const char* name;
    } subPanels[] = {{p.graph, "graph-panel"},
                     {p.teach1, "teach-panel-1"},
                     {p.teach2, "teach-panel-2"},
                     {p.scope, "scope-panel"}};
    for (const auto& sub : subPanels) {
        ShowSubPanel(sub.panel);
        ok = Save(p.main, folder, std::string("main-with-") + sub.name) && ok;
    }
    for (const auto& top :
         {std::pair{p.colourBig, "big-colour"}, std::pair{p.groupBig, "big-group"},
          std::pair{p.password, "password"}}) {
        DisplayPanel(top.first);
        ok = Save(top.first, folder, top.second) && ok;
        HidePanel(top.first);
    }
    DiscardProgramPanels();
    return ok ? 0 : 1;
}
