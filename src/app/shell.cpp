// Start-up, the event loop and shutdown of the program.

#include "app/shell.h"

#include <string>

#include "app/startup.h"
#include "app/wiring.h"
#include "link/link.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "settings/program_folders.h"

namespace {

// The five child panels share one place inside the main panel.
constexpr int kSubPanelTop = 63;
constexpr int kSubPanelLeft = 286;

// Loads the nine panels in their order; false as soon as one is missing.
bool LoadAllPanels(const std::string& resourcePath) {
    PanelHandles& p = Panels();
    int* const handles[kPanelCount] = {&p.main,  &p.data,      &p.graph,    &p.teach1,  &p.teach2,
                                       &p.scope, &p.colourBig, &p.groupBig, &p.password};
    const bool childOfMain[kPanelCount] = {false, true,  true,  true, true,
                                           true,  false, false, false};
    for (int i = 0; i < kPanelCount; ++i) {
        const int parent = childOfMain[i] ? p.main : 0;
        *handles[i] = LoadPanel(parent, resourcePath, kPanelNames[i]);
        if (*handles[i] < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool LoadProgramPanels(const VersionProfile& profile, int argc, char** argv) {
    SelectProfile(profile);
    if (InitPlatform(argc, argv) < 0) {
        return false;
    }
    WireProgram();

    // Beside the program, else in its share folder; without one the program ends at once.
    const std::string resourcePath = FindProgramFile(profile.resourceFile);
    if (resourcePath.empty() || !LoadAllPanels(resourcePath)) {
        return false;
    }
    PanelHandles& p = Panels();
    SetPanelAttribute(p.main, ATTR_PANEL_TITLE, profile.versionText);
    for (int child : {p.data, p.graph, p.teach1, p.teach2, p.scope}) {
        SetPanelPos(child, kSubPanelTop, kSubPanelLeft);
    }
    for (int i = 0; i < kMainPageCount; ++i) {
        GetPanelHandleFromTabPage(p.main, MAINP_TAB_MAIN, i, p.pages[i]);
    }
    for (int i = 0; i < kDataPageCount; ++i) {
        GetPanelHandleFromTabPage(p.data, DATAP_TAB_DATA, i, p.dataPages[i]);
    }
    return true;
}

void DiscardProgramPanels() {
    PanelHandles& p = Panels();
    for (int panel : {p.main, p.colourBig, p.groupBig, p.password}) {
        if (panel > 0) {
            DiscardPanel(panel);
        }
    }
    p = PanelHandles{};
}

int RunTalvexProgram(const VersionProfile& profile, int argc, char** argv) {
    if (!LoadProgramPanels(profile, argc, argv)) {
        return -1;
    }
    InitUserInterface();

    RunUserInterface();

    CloseLinkAtShutdown();
    DiscardProgramPanels();
    return 0;
}
