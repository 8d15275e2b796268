// hwinfo: the hardware info file as the connection page writes it: the sensor's parameter
// set from its RAM, its calibration factors and offsets, its hardware information block
// and the firmware identification.

#include <cstdio>

#include "calibration/calibration_orders.h"
#include "calibration/calibration_state.h"
#include "calibration/hardware_info_file.h"
#include "ctl/ctl_commands.h"
#include "ctl/ctl_link.h"
#include "link/link.h"
#include "params/set_transfer.h"

int RunHwInfo(const CtlOptions& options) {
    if (OpenCtlLink(options) != 1 || IdentifySensor() != 1 ||
        ReadParameterSet(options.parameterSet, false) != 1 || GetCalibrationData() != 1 ||
        ReadHardwareInfoBlock() != 1) {
        return CTL_EXIT_LINK;
    }
    const CalibrationState& calibration = CalibrationData();
    if (WriteHardwareInfoDocument(options.output, calibration.factors, calibration.offsets) < 0) {
        std::fprintf(stderr, "talvexctl: the hardware info file could not be written: %s\n",
                     options.output.c_str());
        return CTL_EXIT_USAGE;
    }
    return CTL_EXIT_OK;
}
