#pragma once

// The panel settings file: what the program remembers between runs (sensor ID, main window
// placement, the last paths of the files the operator chose, the server history, the
// communication settings and the row colours with their row specifications). It lies in the
// settings folder (beside the program when the user may write there, see program_folders.h)
// as "PanelSettings.cfg", is read at start-up and written when the main window is closed and
// when the operator accepts the communication settings.
//
// The pure part turns a document into settings and settings into a document; the rest reads
// and writes the panels of the running program.

#include <string>
#include <vector>

#include "settings/file_paths.h"
#include "settings/ini_document.h"
#include "settings/program_folders.h"

inline constexpr const char* kPanelSettingsFileName = "PanelSettings.cfg";
inline constexpr const char* kPanelSettingsFileType = "Panel Settings";
inline constexpr int kSensorIdMax = 99;
inline constexpr int kListedServersMax = 10;
inline constexpr const char* kDefaultPortText = "10001";

// Where the file of the running program lies; empty until start-up has built it.
struct PanelSettingsLocation {
    std::string path;
};
PanelSettingsLocation& PanelSettingsFile();
// The settings folder, the separator and the file name (start-up); creates the settings
// folder in the user's configuration folder when it is missing.
void BuildPanelSettingsPath();

// Window states kept for the main panel.
enum MainWindowState : int {
    WINDOW_NORMAL = 0,
    WINDOW_MINIMISED = 1,
    WINDOW_MAXIMISED = 2,
};

struct MainWindowPlacement {
    bool stateRead = false; // without a state the window stays where the layout puts it
    int state = WINDOW_NORMAL;
    int left = 10;
    int top = 40;
    int width = 790;
    int height = 548;
};

struct PanelSettings {
    std::string sensorId;
    MainWindowPlacement window;
    RememberedPaths paths;
    std::vector<std::string> serverHistory; // most recent first
};

struct CommunicationSettings {
    int interfaceType = 0; // 0 RS-232, 1 TCP/IP
    int comPort = 1;
    int baudIndex = 4;
    std::string serverName;
    std::string portText = kDefaultPortText;
};

// --- pure --------------------------------------------------------------------------------

// The values before any file is read: the parameter, record and hardware info files in the
// documents folder, the table attributes file in the settings folder.
PanelSettings StartPanelSettings(const ProgramFolders& folders, const std::string& separator);
// The document is a panel settings file: its "FILE TYPE:" is exactly "Panel Settings".
bool IsPanelSettingsDocument(const IniDocument& document);
// Takes what the document holds into the settings; missing items take the values that
// stand for them (geometry defaults, the documents or settings folder for a path, ...). The
// document must be a panel settings file.
void ReadPanelSettings(const IniDocument& document, const ProgramFolders& folders,
                       const std::string& separator, PanelSettings& settings);
void ReadCommunicationSettings(const IniDocument& document, CommunicationSettings& settings);
// Puts everything but the row sections, in the file's order. 0 or negative.
int PutPanelSettings(IniDocument& document, const std::string& versionText,
                     const PanelSettings& settings, const CommunicationSettings& communication);

// --- the running program -------------------------------------------------------------------

// Start-up: start values, then the file when it is a panel settings file (silently
// ignored otherwise); then shows the record path and sensor ID and paints the row colours.
void LoadPanelSettings();
// Start-up: the communication settings of the file (or the start values) into the
// connection page.
void LoadCommunicationSettings();
// Writes the file from the panels. 0 on success; a write that failed is reported to the
// operator under "ATTENTION!" (the previous file stays whole) and gives a negative result.
int SavePanelSettings();
