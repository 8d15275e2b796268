// libFuzzer target: arbitrary bytes from the line, cut into reads of varying size, go
// through the frame parser and every frame it finds through the sensor. Nothing may
// crash, read out of bounds or leave a reply that is not a whole valid frame.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "sensor-sim/frame_parser.h"
#include "sensor-sim/sensor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    tsim::SensorConfig config;
    config.rows = (data[0] & 1) != 0 ? 31 : 64;
    tsim::Sensor sensor(config);
    tsim::FrameParser parser;
    std::size_t at = 1;
    double now = 0.0;
    while (at < size) {
        const std::size_t chunk = std::min<std::size_t>(size - at, 1 + data[at - 1] % 64);
        parser.feed(std::span<const std::uint8_t>(data + at, chunk), now);
        at += chunk;
        now += 0.01;
        while (auto frame = parser.next()) {
            for (const tsim::Bytes& reply : sensor.handle(*frame, now)) {
                tsim::FrameParser check;
                check.feed(reply, now);
                const auto parsed = check.next();
                if (!parsed || parsed->status != tsim::FrameStatus::Ok || !check.empty()) {
                    std::abort();
                }
            }
        }
        for (const tsim::Bytes& unasked : sensor.poll(now)) {
            if (!tsim::headerValid(unasked)) {
                std::abort();
            }
        }
    }
    return 0;
}
