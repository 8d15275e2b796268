// talvex-sensor-sim: a TALVEX colour sensor on the far end of a TCP connection or a
// pseudo-terminal, for demonstrations and tests. See README.md.

#include <cstdio>
#include <string>
#include <vector>

#include "sensor-sim/control.h"
#include "sensor-sim/sensor.h"
#include "sensor-sim/server.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const tsim::OptionsResult parsed = tsim::parseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "talvex-sensor-sim: %s\n%s", parsed.error.c_str(),
                     tsim::usageText().c_str());
        return 2;
    }
    const tsim::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(tsim::usageText().c_str(), stdout);
        return 0;
    }
    tsim::SensorConfig config;
    config.rows = options.rows;
    config.ident = options.ident;
    config.triggerPeriod = options.triggerPeriod;
    config.triggerLimit = options.triggerLimit;
    config.cycleMicros = options.cycleMicros;
    config.baudIndex = options.baudIndex;
    tsim::Sensor sensor(config);

    tsim::installStopSignals();
    tsim::Server server(options, sensor);
    return server.run();
}
