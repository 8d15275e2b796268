#include "app/branding.h"

#include <string>

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "settings/program_folders.h"

namespace {

struct BrandingLabel {
    const char* text;
    int left;
    int top;
    int pointSize;
};

// Labels use the platform's dialog font: black text on a transparent background.
void AddLabel(int panel, const std::string& text, int left, int top, int pointSize) {
    const int label = NewTextLabel(panel, text, top, left);
    if (label <= 0) {
        return;
    }
    SetCtrlAttribute(panel, label, ATTR_TEXT_POINT_SIZE, pointSize);
    SetCtrlAttribute(panel, label, ATTR_TEXT_COLOR, VAL_BLACK);
    SetCtrlAttribute(panel, label, ATTR_TEXT_BGCOLOR, VAL_TRANSPARENT);
}

} // namespace

void ShowBranding() {
    const int main = Panels().main;
    SetCtrlAttribute(main, MAINP_DECO_BRANDING, ATTR_TEXT_BGCOLOR, VAL_WHITE);

    AddLabel(main, CurrentProfile().versionText, 15, 18, 20);
    static const BrandingLabel company[] = {
        {"Keltra electronic gmbh", 585, 6, 11},
        {"Phone +49 (0)7000 000 000", 550, 23, 11},
        {"www.keltra.de", 622, 38, 11},
    };
    for (const BrandingLabel& line : company) {
        AddLabel(main, line.text, line.left, line.top, line.pointSize);
    }

    SetCtrlAttribute(main, MAINP_PICTURE_LOGO, ATTR_LEFT, 705);
    SetCtrlAttribute(main, MAINP_PICTURE_LOGO, ATTR_TOP, 5);
    // The logo lies beside the program or in its share folder; it is looked up there rather
    // than in whatever folder the program was started from. A missing file leaves the
    // picture empty.
    DisplayImageFile(main, MAINP_PICTURE_LOGO, FindProgramFile(kLogoFile));
    SetCtrlAttribute(main, MAINP_PICTURE_LOGO, ATTR_VISIBLE, 1);
}
