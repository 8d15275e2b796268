#pragma once

// SAVE HARDWARE INFO FILE: the sensor's parameters (from its RAM), calibration factors,
// offsets and hardware information block, with the firmware identification, written to
// a file the operator chooses. Every message goes to the connection log.

#include <string>

#include "calibration/calibration_fields.h"

void WriteHardwareInfoFile();

// The steps without panels, for a program that has none.
// ORD_HW_INFO with its key: the block's words into the record copy area. 1, or -1 after
// the failure was shown (a status reply is no hardware information).
int ReadHardwareInfoBlock();
// The file from the blocks, the block read last, the firmware identification and the
// given factors and offsets, replaced only after a complete write: 0 or a negative INI
// result.
int WriteHardwareInfoDocument(const std::string& path, const ChannelValues& factors,
                              const ChannelValues& offsets);
