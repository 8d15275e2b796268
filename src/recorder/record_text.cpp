/*
 * Builds the record file's text and the record-time arithmetic without touching panels, files or
 * the clock. The header and every row share tab separators and CR LF line ends, so the thirteen
 * column heads line up with the date, the time and the eleven record words of each row.
 * SplitRecordDuration peels whole days, hours and minutes off the total seconds with TakeWhole.
 * RecordingEndText collects each non-zero part of a tally into one message; the three-argument
 * overload fills only the row counts of a fresh tally.
 */
#include "recorder/record_text.h"

#include <charconv>
#include <cmath>

namespace {

constexpr const char* kColumnHeads[] = {"DATE",  "TIME",    "RED",   "GREEN",   "BLUE",
                                        "X s",   "Y i",     "INT M", "delta C", "COLOR",
                                        "GROUP", "TRIGGER", "TEMP"};
// Index into the record words; as a column it comes after DATE and TIME, under "delta C".
constexpr int kDeltaCWord = 6;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kSecondsPerMinute = 60.0;

// Whole units of `unit` in total, taken off total.
int TakeWhole(double& total, double unit) {
    const double whole = std::floor(total / unit);
    total -= whole * unit;
    return static_cast<int>(whole);
}

} // namespace

std::string RecordHeaderText(const std::string& programTitle, const std::string& sensorId) {
    std::string text = "\nRECORD RESULTS OF: " + programTitle + "\r\n";
    if (!sensorId.empty()) {
        text += "PANEL ID: " + sensorId + "\r\n";
    }
    text += "\r\n";
    bool first = true;
    for (const char* head : kColumnHeads) {
        if (!first) {
            text += '\t';
        }
        text += head;
        first = false;
    }
    text += "\r\n";
    return text;
}

void FormatRecordRow(const std::string& date, const std::string& time, const uint16_t* record,
                     std::string& out) {
    out.clear();
    out += date;
    out += '\t';
    out += time;
    out += '\t';
    // The widest value, -32768, takes six characters, so eight leave room.
    char number[8];
    for (int w = 0; w < kRecordRowWords; ++w) {
        // Only word 6 is read as int16_t, so 0xFFFF there is written as -1; every other word
        // prints as 0 to 65535.
        const int value = w == kDeltaCWord ? static_cast<int16_t>(record[w]) : record[w];
        const auto end = std::to_chars(number, number + sizeof number, value).ptr;
        out.append(number, end);
        out += w + 1 < kRecordRowWords ? "\t" : "\r\n";
    }
}

// Example: 0.1 becomes 0.25, while 1.0 stays 1.0.
double RecordIntervalAtLeastMinimum(double interval) {
    // A value that is not a number is no interval either.
    return interval >= kMinRecordInterval ? interval : kMinRecordInterval;
}

RecordDuration SplitRecordDuration(double interval, unsigned values) {
    // Example: 0.5 s times 200000 values is 100000 s, which splits into 1 day, 3 hours, 46 minutes
    // and 40 seconds.
    double total = interval * values;
    RecordDuration d;
    d.days = TakeWhole(total, kSecondsPerDay);
    d.hours = TakeWhole(total, kSecondsPerHour);
    d.minutes = TakeWhole(total, kSecondsPerMinute);
    d.seconds = total;
    return d;
}

RecordingEndMessage RecordingEndText(const RecordingTally& tally, const std::string& path) {
    std::string text;
    // Parts are joined with a blank line between them.
    const auto addPart = [&text](const std::string& part) {
        if (!text.empty()) {
            text += " \n\n";
        }
        text += part;
    };
    if (tally.overloaded) {
        addPart(kTextOverloadStopped);
    }
    // When overloaded, the dropped-frame count is reported even if it is zero.
    if (tally.overloaded || tally.framesDropped != 0) {
        addPart(std::to_string(tally.framesDropped) + kTextFramesDropped);
    }
    if (tally.statusReplies != 0) {
        addPart(std::to_string(tally.statusReplies) + kTextStatusRows);
    }
    if (tally.rowsLost != 0) {
        addPart(std::to_string(tally.rowsLost) + " OF " + std::to_string(tally.rowsTried) +
                " ROWS COULD NOT BE WRITTEN TO THE FILE \n" + path +
                " \nMake sure, that the file is not opened by any other program.");
    }
    // Nothing collected means every row was written and nothing is missing.
    if (text.empty()) {
        return {"INFO!", "File has been saved!"};
    }
    return {"ATTENTION!", text};
}

RecordingEndMessage RecordingEndText(uint32_t rowsTried, uint32_t rowsLost,
                                     const std::string& path) {
    RecordingTally tally;
    tally.rowsTried = rowsTried;
    tally.rowsLost = rowsLost;
    return RecordingEndText(tally, path);
}
