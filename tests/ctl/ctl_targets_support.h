#pragma once

// What the output and stop tests of talvexctl share: record rows counted in a text, a
// wait for rows to appear, and the simulator's order counts.

#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "ctl_run_support.h"
#include "panels/version_profile.h"
#include "recorder/record_text.h"
#include "support/sensor_sim_process.h"

inline std::string RecordHeader() {
    return RecordHeaderText(kVersion11.versionText, "");
}

// Complete rows (ended by CR LF) after the header; -1 when the text does not begin with it.
inline long RowsAfterHeader(const std::string& text) {
    const std::string header = RecordHeader();
    if (text.compare(0, header.size(), header) != 0) {
        return -1;
    }
    long rows = 0;
    for (std::size_t at = header.size(); (at = text.find("\r\n", at)) != std::string::npos;
         at += 2) {
        ++rows;
    }
    return rows;
}

// Waits until the file holds at least `rows` rows (false after timeoutSeconds).
inline bool WaitForRows(const std::string& path, long rows, double timeoutSeconds = 20.0) {
    for (int step = 0; step < timeoutSeconds * 50; ++step) {
        if (RowsAfterHeader(ReadWholeFile(path)) >= rows) {
            return true;
        }
        usleep(20000);
    }
    return false;
}

// "ORDERS 7:1 8:100" -> {7: 1, 8: 100}
inline std::map<int, int> SimOrderCounts(SensorSimProcess& sim) {
    const std::string answer = sim.Command("orders");
    std::map<int, int> counts;
    std::istringstream in(answer.substr(answer.find(' ') + 1));
    std::string pair;
    while (in >> pair) {
        if (pair.find(':') != std::string::npos) {
            counts[std::stoi(pair.substr(0, pair.find(':')))] =
                std::stoi(pair.substr(pair.find(':') + 1));
        }
    }
    return counts;
}

// "TRIGGERED 120" -> 120
inline long SimTriggered(SensorSimProcess& sim) {
    const std::string answer = sim.Command("triggered");
    return answer.rfind("TRIGGERED ", 0) == 0 ? std::stol(answer.substr(10)) : -1;
}

// Waits until the simulator has seen `order` at least `count` times.
inline bool WaitForOrders(SensorSimProcess& sim, int order, int count,
                          double timeoutSeconds = 20.0) {
    for (int step = 0; step < timeoutSeconds * 50; ++step) {
        if (SimOrderCounts(sim)[order] >= count) {
            return true;
        }
        usleep(20000);
    }
    return false;
}
