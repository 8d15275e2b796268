#pragma once

// The two teach assistants: teach panel 1 (teach by capture: GO runs while the operator
// captures frames, whose means are taught) and teach panel 2 (teach by recording: a loop of
// its own plots every frame as a point; the point under the cursors is taught).

// The means of the captured frames and their largest distances, from the captured-values
// table up to its counter, into the mean-values table and the two distance displays.
void RecomputeTeachMeans();

// Polls measurements and records each as a point until GO running goes off: STOP, the
// close button, a page change, a link failure or the 60000th point.
void StartTeachRecording();

// Moves the cursors of all three graphs to the first recorded point under the cursor of
// the given graph (0 X-Y, 1 X-INT, 2 Y-INT), entry 0 when none lies there, and shows it.
void SyncTeachCursors(int graph);

// The callbacks of both teach panels and of the teach page's buttons that open them.
void RegisterTeachAssistCallbacks();
// Each panel's part of it.
void RegisterCaptureCallbacks();
void RegisterRecordingCallbacks();
