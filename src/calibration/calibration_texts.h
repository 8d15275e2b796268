/*
 * Operator-facing strings for the popups of the calibration and service pages and for the
 * connection log lines of the hardware info file. The pages, the calculation run and the file
 * writer share them.
 */
#pragma once

// The operator's texts of the calibration page, the service page and the hardware info
// file, exactly as the operator sees them.

inline constexpr const char* kTitleInfo = "INFO!";
// Title of the popups that refuse a calculation and of the SEND CF reminder after a self
// calibration.
inline constexpr const char* kTitleAttention = "ATTENTION!";

// The question before a calculation and before a self calibration.
inline constexpr const char* kTitleSendPower = "SEND POWER";
// Shown under kTitleSendPower before a calculation and before a self calibration. Any answer but 1
// ends the callback.
inline constexpr const char* kTextSendPower =
    "Make sure, that the sensor shines on a WHITE target! \nSelect a proper POWER value that "
    "the RAW DATAS are within the dynamic range.  \nRepeat as long as the intensity for the "
    "RAW DATAS is NOT OK.";

inline constexpr const char* kTitleConfirmCalculation = "CONFIRM CALCULATION!";
// Declining this question ends the run before any poll, and kTextInsertRightValues follows under
// kTitleInfo.
inline constexpr const char* kTextConfirmCalculation =
    "Are you sure, that you have selected the right calibration parameters? ";
inline constexpr const char* kTextInsertRightValues =
    "Please insert the right values and press \n CALCULATE CALIBRATION FACTORS again.";
// Shown when the average raw spread over the polls is above the maximum delta field.
inline constexpr const char* kTextSpreadTooHigh =
    "The maximum delta of the raw data values RED,GREEN and BLUE is to high. \nCalibration is "
    "not possible. \nVerify, that the sensor shines on a WHITE target! \nIncrease MAXIMUM "
    "DELTA OF RAW DATAS! ";
// Shown when set value * 1024 / average is above 4096 for any channel.
inline constexpr const char* kTextFactorOutOfRange =
    "One of the calibration factor is out of range. \nCalibration is not possible. \nVerify, "
    "that the senor shines on a WHITE target! \nChoose a proper POWER value. ";
inline constexpr const char* kTitleCalibrationPassed = "CALIBRATION PASSED!";
// Shown only when SEND CF succeeded and the calculation passed; GO mode then starts.
inline constexpr const char* kTextCalibrationPassed =
    "Calibration successful! \nCalibration factors were sent to the EEPROM of the sensor. \nGO "
    "mode will be activated. ";
// A self calibration sends nothing, so this reminder follows it.
inline constexpr const char* kTextConfirmWithSendCf = "Confirm calibration factors with SEND CF.";

inline constexpr const char* kTitleCalculateOffset = "CALCULATE OFFSET";
inline constexpr const char* kTextCoverReceiver =
    "Make sure, that the receiver of the sensor is covered!";

// Connection log lines of the hardware info file.
inline constexpr const char* kLogNoFileSelected = "ATTENTION!   NO FILE WAS SELECTED!\n\n";
// The chosen path and a blank line follow it in the connection log.
inline constexpr const char* kLogHardwareFileSaved = "HARDWARE INI FILE HAS BEEN SAVED TO:\n";
inline constexpr const char* kLogHardwareFileNotWritten =
    "ATTENTION!   HARDWARE INI FILE COULD NOT BE WRITTEN TO:\n";
