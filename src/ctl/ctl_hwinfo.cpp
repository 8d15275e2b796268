// hwinfo: the hardware info file as the connection page writes it: the sensor's parameter
// set from its RAM, its calibration factors and offsets, its hardware information block
// and the firmware identification.

#include "calibration/calibration_orders.h"
#include "calibration/calibration_state.h"
#include "calibration/hardware_info_file.h"
#include "ctl/ctl_commands.h"
#include "ctl/ctl_link.h"
#include "ctl/ctl_output.h"
#include "link/link.h"
#include "params/set_transfer.h"
#include "platform/stop_signals.h"

int RunHwInfo(const CtlOptions& options) {
    CtlOutput output;
    if (!CheckCtlOutput(options.output, false, output)) {
        return CTL_EXIT_USAGE;
    }
    if (OpenCtlLink(options) != 1 || IdentifySensor() != 1 ||
        ReadParameterSet(options.parameterSet, false) != 1 || GetCalibrationData() != 1 ||
        ReadHardwareInfoBlock() != 1) {
        return CTL_EXIT_LINK;
    }
    // Stopped meanwhile: no file.
    if (StopSignalReceived() != 0) {
        return ExitStatusForSignal(StopSignalReceived());
    }
    const CalibrationState& calibration = CalibrationData();
    return WriteWholeOutput(output, [&calibration](const std::string& path) {
        return WriteHardwareInfoDocument(path, calibration.factors, calibration.offsets) >= 0;
    });
}
