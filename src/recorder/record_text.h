#pragma once

// The record file's text and the record-time arithmetic: the header written when a file is
// selected, one row per recorded frame, the expected duration of a counted recording, and
// the end message of a recording. Pure: no panel, no file, no clock.

#include <cstdint>
#include <string>

// The shortest interval between two rows of an interval recording, in seconds.
inline constexpr double kMinRecordInterval = 0.25;
// Words of the measurement record that a row holds: RED ... TEMP.
inline constexpr int kRecordRowWords = 11;

// "\nRECORD RESULTS OF: <title>\r\n", "PANEL ID: <id>\r\n" when the ID is not empty, an
// empty line and the 13 column heads separated by tabs, each line ended by CR LF.
std::string RecordHeaderText(const std::string& programTitle, const std::string& sensorId);

// One row: date and time, then words 0 to 10 of the record, tab-separated, ended by CR LF.
// delta C (word 6) is written signed, the others unsigned. out is cleared first and its
// capacity reused, so a row costs no allocation once out has grown.
void FormatRecordRow(const std::string& date, const std::string& time, const uint16_t* record,
                     std::string& out);

// The interval an interval recording uses: never below kMinRecordInterval.
double RecordIntervalAtLeastMinimum(double interval);

struct RecordDuration {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    double seconds = 0.0;
};
// interval x values split into days, hours, minutes and the seconds left over.
RecordDuration SplitRecordDuration(double interval, unsigned values);

// What became of the frames of one recording, for its end message.
struct RecordingTally {
    uint32_t rowsTried = 0;     // rows the recording tried to write
    uint32_t rowsLost = 0;      // ... of which could not be written
    uint32_t statusReplies = 0; // measurements answered by a status reply: no row
    uint64_t framesDropped = 0; // frames that reached the PC and became no row
    bool overloaded = false;    // the recording was ended: frames came faster than recorded
};

// The end message of a recording: "File has been saved!" when every row was written and
// nothing is missing; otherwise what is missing: the frames dropped (and why the recording
// ended when it was overloaded), the rows a status reply stood in for, and how many rows of
// how many could not be written, naming the file.
struct RecordingEndMessage {
    const char* title;
    std::string text;
};
RecordingEndMessage RecordingEndText(const RecordingTally& tally, const std::string& path);
RecordingEndMessage RecordingEndText(uint32_t rowsTried, uint32_t rowsLost,
                                     const std::string& path);

// The parts of the end message that report missing rows.
inline constexpr const char* kTextOverloadStopped =
    "RECORDING STOPPED: \nTHE SENSOR SENT FRAMES FASTER THAN THEY COULD BE RECORDED.";
inline constexpr const char* kTextFramesDropped =
    " FRAMES RECEIVED FROM THE SENSOR WERE DROPPED AND NOT RECORDED.";
inline constexpr const char* kTextStatusRows =
    " ROWS WERE NOT RECORDED: \nTHE SENSOR SENT A STATUS REPLY INSTEAD OF A MEASUREMENT.";
