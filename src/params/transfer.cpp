// SEND and GET: the parameter set between the panels and the selected target, and what
// the panels show after a load.

#include "params/transfer.h"

#include "panels/loop_flags.h"
#include "params/block_panels.h"
#include "params/parameter_file.h"
#include "params/params_hooks.h"
#include "params/set_transfer.h"
#include "params/transfer_state.h"

void SendParameters() {
    GoFlags().sendRequest = 0;
    // The selection at the press holds for the whole transfer, whatever the operator
    // touches while its frames travel.
    const TransferSelection selection = Transfer();
    if (selection.memoryTarget == MEMORY_FILE) {
        SaveParameterFile();
        return;
    }
    PanelsToBlock();
    WriteParameterSet(selection.parameterSet, selection.memoryTarget == MEMORY_EEPROM);
}

void GetParameters() {
    GoFlags().getRequest = 0;
    const TransferSelection selection = Transfer();
    if (selection.memoryTarget == MEMORY_FILE) {
        LoadParameterFile();
        return;
    }
    // The panels show a load only when every frame of it came.
    if (ReadParameterSet(selection.parameterSet, selection.memoryTarget == MEMORY_EEPROM) == 1) {
        ShowLoadedParameters();
    }
}

void ShowLoadedParameters() {
    BlockToPanels();
    if (ParamsCalls().ApplyParameterLayout != nullptr) {
        ParamsCalls().ApplyParameterLayout();
    }
    if (ParamsCalls().DrawTeachRegions != nullptr) {
        ParamsCalls().DrawTeachRegions();
    }
    if (ParamsCalls().PlotLiveGraphs != nullptr) {
        ParamsCalls().PlotLiveGraphs();
    }
}
