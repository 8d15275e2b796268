// The taught regions: a full drawing with 64 taught rows on the four colour graphs (alone,
// and with the repaint of the graph on show), and the whole path of one teach-table edit
// (blocks from the panels, regions, graph rescale), which runs between two GO frames.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/shell.h"
#include "live/live_displays.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "panels/version_profile.h"
#include "params/block_panels.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/testing/scripted_operator.h"
#include "taught_rows.h"
#include "teach/teach_regions.h"

namespace {

void BM_DrawTeachRegions64(benchmark::State& state) {
    TeachSixtyFourRows();
    for (auto _ : state) {
        DrawTeachRegions();
    }
}
BENCHMARK(BM_DrawTeachRegions64)->Unit(benchmark::kMillisecond);

void BM_DrawTeachRegions64AndRepaint(benchmark::State& state) {
    TeachSixtyFourRows();
    for (auto _ : state) {
        DrawTeachRegions();
        RefreshGraphs();
    }
}
BENCHMARK(BM_DrawTeachRegions64AndRepaint)->Unit(benchmark::kMillisecond);

void BM_TeachTableEdit(benchmark::State& state) {
    TeachSixtyFourRows();
    for (auto _ : state) {
        PanelsToBlock();
        DrawTeachRegions();
        PlotLiveGraphs();
        RefreshGraphs();
    }
}
BENCHMARK(BM_TeachTableEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!LoadProgramPanels(kVersion11, 0, nullptr)) {
        return 2;
    }
    UseScriptedOperator();
    ShowSubPanel(Panels().data);
    DisplayPanel(Panels().main);
    SetActiveTabPage(Panels().data, DATAP_TAB_DATA, 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DiscardProgramPanels();
    return 0;
}
