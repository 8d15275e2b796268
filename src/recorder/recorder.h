#pragma once

// The recorder: measurement records written to the record file, one tab-separated row per
// frame, counted or continuous at an interval, by hand, or as the sensor sends them when
// it is triggered. It drives the live displays and the graph panel while it records.

#include <cstdint>

// The record file: the dialog with its three outcomes (cancelled, an existing file started
// afresh after a yes, a new file), and the header written into a file just selected.
void SelectRecordFile();
void WriteRecordHeader();
// Appends one row with the current measurement record, opening and closing the file for
// it. 1 when written, -1 when not (counted as lost in the recording under way).
int AppendRecordRow();

// The page: the interval raised to its minimum and the expected duration of a counted
// recording; the controls of the selected record mode.
void RecalcRecordTime();
void ApplyRecorderLayout();
// What the page does when it becomes the active page: the mode's controls, and in the
// counted mode the record time.
void ShowRecorderPage();
// The selected record mode (RecordMode).
int SelectedRecordMode();

// The recordings. Each runs while GO running is set (the recorder's running flag).
// The operator's sequences around them: the questions, the locked fields and red start
// button, the recording, its end message.
void RecordIntervalSeries();
void RecordTriggeredSeries();
void RecordByInterval();
// One iteration of an interval recording without its wait: the measurement recorded (a
// status reply counted instead), the iteration counted in the selected mode; in the counted
// mode the running flag goes off once `values` iterations are done.
void RecordIntervalStep(int values);
// Sleeps in the event processing until `interval` seconds have passed since `start`
// (Timer seconds), leaving early when the running flag goes off.
void WaitRecordInterval(double start, double interval);
void RecordByTrigger();
void RecordManually();
// Steps every recording shares: "Are you sure ... right file name?" (true for yes), the
// warning about other programs holding the file, and the end message (saved, or how many
// rows were lost).
bool ConfirmRecordFileName();
void ShowOtherProgramsWarning();
void ShowRecordingEnd();

// Registers the recorder page's callbacks.
void RegisterRecorderCallbacks();
