// What the operator sees of the panel resource files of both programs: every label, option,
// button and column header shows its whole text in the program's font, tables keep their
// cells clear of the scroll bar, and the scope's two graphs put a sample at the same pixel
// column.

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/testing/test_probes.h"

namespace {

struct ResourceVersion {
    const char* file;
};

void PrintTo(const ResourceVersion& version, std::ostream* out) {
    *out << version.file;
}

class ResourceLayoutTest : public ::testing::TestWithParam<ResourceVersion> {
protected:
    void SetUp() override { RegisterControlRoles(); }
    void TearDown() override {
        for (int panel : panels_) {
            DiscardPanel(panel);
        }
    }

    std::string Path() const { return std::string(TALVEX_BIN_DIR) + "/" + GetParam().file; }

    int Load(const char* name) {
        const int panel = LoadPanel(0, Path(), name);
        EXPECT_GT(panel, 0) << name;
        if (panel > 0) {
            panels_.push_back(panel);
        }
        return panel;
    }

    std::vector<int> panels_;
};

TEST_P(ResourceLayoutTest, EveryTextFitsItsControl) {
    std::set<std::string> cut;
    for (const char* name : kPanelNames) {
        const int panel = Load(name);
        ASSERT_GT(panel, 0);
        ASSERT_EQ(DisplayPanel(panel), 0);
        // Every page in view once, as the operator sees it.
        int tab = 0;
        if (std::string(name) == "MAINP") {
            tab = MAINP_TAB_MAIN;
        } else if (std::string(name) == "DATAP") {
            tab = DATAP_TAB_DATA;
        }
        int pages = 1;
        if (tab != 0) {
            ASSERT_EQ(GetNumTabPages(panel, tab, pages), 0);
        }
        for (int page = 0; page < pages; ++page) {
            if (tab != 0) {
                SetTabPageAttribute(panel, tab, page, ATTR_TAB_VISIBLE, 1);
                ASSERT_EQ(SetActiveTabPage(panel, tab, page), 0);
            }
            for (int i = 0; i < 5; ++i) {
                ProcessSystemEvents();
            }
            std::vector<std::string> texts;
            ASSERT_EQ(ListCutTexts(panel, texts), 0);
            for (const std::string& text : texts) {
                cut.insert(std::string(name) + ": " + text);
            }
        }
    }
    for (const std::string& text : cut) {
        ADD_FAILURE() << text;
    }
}

TEST_P(ResourceLayoutTest, TheScopeAndTheDigitalGraphShowASampleAtTheSameColumn) {
    const int scope = Load("SCOPEP");
    ASSERT_GT(scope, 0);
    ASSERT_EQ(DisplayPanel(scope), 0);
    // Long numbers on the scope's y axis make its left margin wider than the digital one's.
    ASSERT_EQ(
        SetAxisScalingMode(scope, SCOPEP_GRAPH_SCOPE, VAL_LEFT_YAXIS, VAL_MANUAL, -40000, 65535),
        0);
    for (int i = 0; i < 50; ++i) {
        ProcessSystemEvents();
    }
    ASSERT_EQ(RefreshGraphs(), 0);
    for (int i = 0; i < 50; ++i) {
        ProcessSystemEvents();
    }
    int scopeLeft = 0;
    int digitalLeft = 0;
    ASSERT_EQ(GetCtrlAttribute(scope, SCOPEP_GRAPH_SCOPE, ATTR_LEFT, scopeLeft), 0);
    ASSERT_EQ(GetCtrlAttribute(scope, SCOPEP_GRAPH_DIGITAL, ATTR_LEFT, digitalLeft), 0);
    for (double sample : {0.0, 64.0, 127.0}) {
        double scopeX = 0;
        double digitalX = 0;
        double y = 0;
        ASSERT_EQ(GraphAxisToPixel(scope, SCOPEP_GRAPH_SCOPE, sample, 0, scopeX, y), 0);
        ASSERT_EQ(GraphAxisToPixel(scope, SCOPEP_GRAPH_DIGITAL, sample, 0, digitalX, y), 0);
        EXPECT_NEAR(scopeLeft + scopeX, digitalLeft + digitalX, 1.0) << "sample " << sample;
    }
}

INSTANTIATE_TEST_SUITE_P(BothVersions, ResourceLayoutTest,
                         ::testing::Values(ResourceVersion{"Talvexv11.uir"},
                                           ResourceVersion{"Talvexv10.uir"}),
                         [](const auto& info) {
                             return std::string(info.param.file).substr(0, 9);
                         });

} // namespace
