// The panel settings file: its document read into settings and settings put into its
// document (pure), and the load and save steps on the running program's panels.

#include "settings/panel_settings.h"

#include <algorithm>
#include <string>

#include "link/link_state.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "platform/serial.h"
#include "platform/tables.h"
#include "platform/timefiles.h"
#include "platform/user_folders.h"
#include "settings/program_folders.h"
#include "settings/row_colours.h"

namespace {

// Section names of the file. PutPanelSettings puts items in the order general, position,
// directories, addresses, communication; SavePanelSettings adds the row sections after them.
constexpr const char* kGeneral = "GENERAL INFO";
constexpr const char* kPosition = "PANEL POSITION";
constexpr const char* kDirectories = "DIRECTORIES";
constexpr const char* kAddresses = "IP ADDRESSES";
constexpr const char* kCommunication = "COMMUNICATION SETTINGS";

// Items are found by these exact tags, colons included on the first three, so changing one means
// files saved before no longer give that item.
constexpr const char* kTagFileType = "FILE TYPE:";
constexpr const char* kTagVersion = "SCOPE VERSION:";
constexpr const char* kTagPanelId = "PANEL ID:";
constexpr const char* kTagFullscreen = "MAINPANEL FULLSCREEN";
constexpr const char* kTagLeft = "MAINPANEL LEFT";
constexpr const char* kTagTop = "MAINPANEL TOP";
constexpr const char* kTagWidth = "MAINPANEL WIDTH";
constexpr const char* kTagHeight = "MAINPANEL HEIGHT";
constexpr const char* kTagParameterFile = "PARAMETER FILE";
constexpr const char* kTagRecorderFile = "RECORDER FILE";
constexpr const char* kTagHardwareFile = "HARDWARE INI FILE";
constexpr const char* kTagTableFile = "TABLE ATTRIBUTES FILE";
constexpr const char* kTagListItems = "LIST ITEMS";
// Prefix of the numbered history items: the prefix plus n for n from 1 to the listed count, e.g.
// "IP ADDR 3" for the third entry.
constexpr const char* kTagAddressPrefix = "IP ADDR ";
constexpr const char* kTagProtocol = "COMPROTOCOL";
constexpr const char* kTagComPort = "COMPORT";
constexpr const char* kTagBaudrate = "BAUDRATE";
constexpr const char* kTagServer = "IP ADRESS";
constexpr const char* kTagPortNumber = "PORT NUMBER";

// Longest texts taken from the file, by item.
constexpr int kFileTypeMax = 1023;
// A history entry is read with up to 1023 bytes, the current server item with only 255 and the
// port text with 31.
constexpr int kServerEntryMax = 1023;
constexpr int kServerNameRead = 255;
constexpr int kPortTextRead = 31;

// Teach table rows from this one on (counted from 1) have grey value cells.
constexpr int kFirstGreyTeachRow = 4;
// With kFirstGreyTeachRow this greys columns 1 to 5 of rows 4 through the profile's teachRows.
constexpr int kTeachValueColumns = 5;

// The decoded text of an item, cut to maxLength bytes; false (and "") when missing.
bool GetText(const IniDocument& document, const char* section, const std::string& tag,
             int maxLength, std::string& text) {
    // One byte more than maxLength for the terminating zero; c_str() then stops at the first zero,
    // so the text is at most maxLength bytes (maxLength 99 gives a 100-byte buffer).
    std::string buffer(static_cast<std::size_t>(maxLength) + 1, '\0');
    const int result = Ini_GetStringIntoBuffer(&document, section, tag, buffer.data(),
                                               static_cast<int>(buffer.size()));
    // Any result other than 1 (missing item or error) empties the text, so a caller that tests the
    // returned false can put its own fallback in.
    text = result == 1 ? std::string(buffer.c_str()) : std::string();
    return result == 1;
}

// The integer of an item only when it was read as one; otherwise the value stays.
void GetIntIfValid(const IniDocument& document, const char* section, const char* tag, int& value) {
    // Read into a local so that a missing or non-integer item leaves the caller's value, usually a
    // struct default, untouched.
    int read = 0;
    if (Ini_GetInt(&document, section, tag, &read) == 1) {
        value = read;
    }
}

// Cuts by bytes, e.g. a 40-byte text with maxLength 31 keeps its first 31 bytes; a shorter text is
// returned whole.
std::string Cut(std::string text, std::size_t maxLength) {
    if (text.size() > maxLength) {
        text.resize(maxLength);
    }
    return text;
}

int ConnectionPage() {
    return Panels().pages[PAGE_CONNECTION];
}

// Reads the file of the running program into a new document; nullptr when there is no file,
// it cannot be read, or it is not a panel settings file.
IniDocument* ReadSettingsDocument() {
    // Empty until BuildPanelSettingsPath has run; GetFileInfo returning 1 is taken as the file
    // being there.
    const std::string& path = PanelSettingsFile().path;
    long long size = 0;
    if (path.empty() || GetFileInfo(path, size) != 1) {
        return nullptr;
    }
    IniDocument* document = Ini_New(0);
    if (document == nullptr) {
        return nullptr;
    }
    // On a read error or a wrong file type the document is disposed here; on success the caller
    // owns it and must call Ini_Dispose.
    if (Ini_ReadFromFile(document, path) != 0 || !IsPanelSettingsDocument(*document)) {
        Ini_Dispose(document);
        return nullptr;
    }
    return document;
}

void PlaceMainWindow(const MainWindowPlacement& window) {
    // stateRead is false unless ReadPanelSettings found the fullscreen item.
    if (!window.stateRead) {
        return; // the layout's own placement
    }
    const int main = Panels().main;
    // A minimised state takes the same position and size path as a normal one.
    if (window.state == WINDOW_MAXIMISED) {
        // The geometry items do not apply to a maximised window.
        SetPanelAttribute(main, ATTR_PANEL_WINDOW_STATE, VAL_MAXIMIZE);
        return;
    }
    // SetPanelPos takes top before left, SetPanelSize height before width.
    SetPanelPos(main, window.top, window.left);
    SetPanelSize(main, window.height, window.width);
}

// The same ID is shown on the connection and recorder pages and on both big panels.
void ShowSensorId(const std::string& id) {
    const PanelHandles& p = Panels();
    SetCtrlVal(p.pages[PAGE_CONNECTION], CONN_STRING_ID, id);
    SetCtrlVal(p.pages[PAGE_RECORDER], REC_STRING_ID, id);
    SetCtrlVal(p.colourBig, COLBIGP_TEXT_ID, id);
    SetCtrlVal(p.groupBig, GRPBIGP_TEXT_ID, id);
}

void GreyTeachValueCells() {
    const int page = Panels().pages[PAGE_TEACH];
    // With fewer than 4 teach rows in the profile the loop does not run.
    for (int row = kFirstGreyTeachRow; row <= CurrentProfile().teachRows; ++row) {
        for (int column = 1; column <= kTeachValueColumns; ++column) {
            SetTableCellAttribute(page, TEACH_TABLE, {column, row}, ATTR_CELL_BGCOLOR, VAL_LT_GRAY);
        }
    }
}

// The history is the combo's labels in list order, index 0 first, capped at kListedServersMax
// (10), so further entries are not saved.
std::vector<std::string> ServerHistoryOnPage() {
    std::vector<std::string> history;
    int count = 0;
    GetNumListItems(ConnectionPage(), CONN_COMBO_SERVER, count);
    count = std::min(count, kListedServersMax);
    for (int index = 0; index < count; ++index) {
        std::string label;
        GetLabelFromIndex(ConnectionPage(), CONN_COMBO_SERVER, index, label);
        history.push_back(label);
    }
    return history;
}

// Starts from the CommunicationSettings defaults and overwrites each field from its control on the
// connection page.
CommunicationSettings CommunicationOnPage() {
    CommunicationSettings c;
    const int page = ConnectionPage();
    GetCtrlVal(page, CONN_RING_INTERFACE, c.interfaceType);
    GetCtrlVal(page, CONN_NUM_COM_PORT, c.comPort);
    GetCtrlVal(page, CONN_RING_BAUDRATE, c.baudIndex);
    GetCtrlVal(page, CONN_COMBO_SERVER, c.serverName);
    c.portText.clear();
    GetCtrlVal(page, CONN_STRING_PORT_NUMBER, c.portText);
    return c;
}

// The saved settings become the program's current ones. A COM port left open under the old
// number is closed first, so that no later close (or the shutdown) misses it.
void AdoptCommunicationSettings(const CommunicationSettings& settings) {
    // Connection() holds the values the link code uses; the page values are narrowed to uint16_t
    // before they go there.
    ConnectionState& c = Connection();
    const auto comPort = static_cast<uint16_t>(settings.comPort);
    // The comparison is made in the narrowed width, so the same port number closes nothing.
    if (comPort != c.comPort) {
        CloseCom(c.comPort);
    }
    c.interfaceType = static_cast<uint16_t>(settings.interfaceType);
    c.comPort = comPort;
    c.baudIndex = static_cast<uint16_t>(settings.baudIndex);
    // Server and port texts are cut to kServerNameMax and kPortTextMax before they become current.
    c.serverName = Cut(settings.serverName, kServerNameMax);
    c.portText = Cut(settings.portText, kPortTextMax);
}

MainWindowPlacement MainWindowNow() {
    MainWindowPlacement window;
    const int main = Panels().main;
    // stateRead is set so that a saved and reloaded placement is applied by PlaceMainWindow.
    window.stateRead = true;
    window.state = WINDOW_NORMAL;
    GetPanelAttribute(main, ATTR_PANEL_WINDOW_STATE, window.state);
    GetPanelAttribute(main, ATTR_PANEL_LEFT, window.left);
    GetPanelAttribute(main, ATTR_PANEL_TOP, window.top);
    GetPanelAttribute(main, ATTR_PANEL_WIDTH, window.width);
    GetPanelAttribute(main, ATTR_PANEL_HEIGHT, window.height);
    return window;
}

} // namespace

// One shared location, created at the first call; BuildPanelSettingsPath fills it, and the load
// and save functions read it.
PanelSettingsLocation& PanelSettingsFile() {
    static PanelSettingsLocation location;
    return location;
}

void BuildPanelSettingsPath() {
    const ProgramFolders& folders = RunningProgramFolders();
    if (!folders.besideProgram && !FolderExists(folders.settingsDir)) {
        // A failure shows when the settings are saved, under "ATTENTION!" with the path.
        MakeFolderPath(folders.settingsDir);
    }
    // E.g. settingsDir "/h/.config/x" with separator "/" gives "/h/.config/x/PanelSettings.cfg".
    PanelSettingsFile().path = folders.settingsDir + PathSeparator() + kPanelSettingsFileName;
}

// These are full file paths; ReadPanelSettings, by contrast, falls back to the bare documents or
// settings folder for three of the four paths when an item is missing.
PanelSettings StartPanelSettings(const ProgramFolders& folders, const std::string& separator) {
    PanelSettings settings;
    const std::string& documents = folders.documentsDir;
    settings.paths.parameterFile = documents + separator + "Parameter.ini";
    settings.paths.recorderFile = documents + separator + "RecordFile.dat";
    settings.paths.hardwareInfoFile = documents + separator + "HardwareInitialFile.ini";
    settings.paths.tableAttributesFile = folders.settingsDir + separator + "TableAttributes.ini";
    return settings;
}

// Case-sensitive exact comparison; a missing item counts as not a panel settings file.
bool IsPanelSettingsDocument(const IniDocument& document) {
    std::string type;
    return GetText(document, kGeneral, kTagFileType, kFileTypeMax, type) &&
           type == kPanelSettingsFileType;
}

void ReadPanelSettings(const IniDocument& document, const ProgramFolders& folders,
                       const std::string& separator, PanelSettings& settings) {
    const std::string& documents = folders.documentsDir;
    // Cut to kSensorIdMax (99) bytes; a missing item leaves the ID empty because GetText clears
    // it.
    GetText(document, kGeneral, kTagPanelId, kSensorIdMax, settings.sensorId);

    MainWindowPlacement& window = settings.window;
    // Only the fullscreen item decides whether a placement is taken; without it the window
    // placement keeps what settings held.
    int state = 0;
    if (Ini_GetInt(&document, kPosition, kTagFullscreen, &state) == 1) {
        // Reset first so that missing geometry items take the defaults 10, 40, 790, 548 rather
        // than earlier values.
        window = MainWindowPlacement{};
        window.stateRead = true;
        window.state = state;
        // For a maximised window the geometry items are not read and the defaults stay.
        if (state != WINDOW_MAXIMISED) {
            GetIntIfValid(document, kPosition, kTagLeft, window.left);
            GetIntIfValid(document, kPosition, kTagTop, window.top);
            GetIntIfValid(document, kPosition, kTagWidth, window.width);
            GetIntIfValid(document, kPosition, kTagHeight, window.height);
        }
    }

    const int pathMax = static_cast<int>(kFilePathMax);
    RememberedPaths& paths = settings.paths;
    // A missing item gives a folder, except the record file, which gets a full path: documents
    // "/d" with "/" gives "/d/RecordFile.dat".
    if (!GetText(document, kDirectories, kTagParameterFile, pathMax, paths.parameterFile)) {
        paths.parameterFile = documents;
    }
    if (!GetText(document, kDirectories, kTagRecorderFile, pathMax, paths.recorderFile)) {
        paths.recorderFile = documents + separator + "RecordFile.dat";
    }
    if (!GetText(document, kDirectories, kTagHardwareFile, pathMax, paths.hardwareInfoFile)) {
        paths.hardwareInfoFile = documents;
    }
    if (!GetText(document, kDirectories, kTagTableFile, pathMax, paths.tableAttributesFile)) {
        paths.tableAttributesFile = folders.settingsDir;
    }

    int listed = 0;
    // The count is capped at 10, so "LIST ITEMS" of 12 reads entries 1 to 10; zero or a negative
    // count reads none. Missing numbered items are skipped, so later entries move up; entries are
    // appended to what serverHistory already holds.
    if (Ini_GetInt(&document, kAddresses, kTagListItems, &listed) == 1) {
        listed = std::min(listed, kListedServersMax);
        for (int n = 1; n <= listed; ++n) {
            std::string entry;
            if (GetText(document, kAddresses, kTagAddressPrefix + std::to_string(n),
                        kServerEntryMax, entry)) {
                settings.serverHistory.push_back(entry);
            }
        }
    }
}

// Integers change only when read as integers; a missing server item empties serverName; a missing
// port item gives kDefaultPortText.
void ReadCommunicationSettings(const IniDocument& document, CommunicationSettings& settings) {
    GetIntIfValid(document, kCommunication, kTagProtocol, settings.interfaceType);
    GetIntIfValid(document, kCommunication, kTagComPort, settings.comPort);
    GetIntIfValid(document, kCommunication, kTagBaudrate, settings.baudIndex);
    GetText(document, kCommunication, kTagServer, kServerNameRead, settings.serverName);
    if (!GetText(document, kCommunication, kTagPortNumber, kPortTextRead, settings.portText)) {
        settings.portText = kDefaultPortText;
    }
}

// Items are added to the given document. Each braced list is evaluated left to right, so every put
// in a list runs even after one fails; the first negative result in that order is returned.
int PutPanelSettings(IniDocument& document, const std::string& versionText,
                     const PanelSettings& settings, const CommunicationSettings& communication) {
    IniDocument* d = &document;
    const MainWindowPlacement& w = settings.window;
    const RememberedPaths& paths = settings.paths;
    // History entries beyond the tenth are neither counted nor written.
    const int listed = std::min(static_cast<int>(settings.serverHistory.size()), kListedServersMax);
    int results[] = {
        Ini_PutString(d, kGeneral, kTagFileType, kPanelSettingsFileType),
        Ini_PutString(d, kGeneral, kTagVersion, versionText),
        Ini_PutString(d, kGeneral, kTagPanelId, settings.sensorId),
        Ini_PutInt(d, kPosition, kTagFullscreen, w.state),
        Ini_PutInt(d, kPosition, kTagLeft, w.left),
        Ini_PutInt(d, kPosition, kTagTop, w.top),
        Ini_PutInt(d, kPosition, kTagWidth, w.width),
        Ini_PutInt(d, kPosition, kTagHeight, w.height),
        Ini_PutString(d, kDirectories, kTagParameterFile, paths.parameterFile),
        Ini_PutString(d, kDirectories, kTagRecorderFile, paths.recorderFile),
        Ini_PutString(d, kDirectories, kTagHardwareFile, paths.hardwareInfoFile),
        Ini_PutString(d, kDirectories, kTagTableFile, paths.tableAttributesFile),
        Ini_PutInt(d, kAddresses, kTagListItems, listed),
    };
    for (const int result : results) {
        if (result < 0) {
            return result;
        }
    }
    // Entry n of the file is serverHistory[n-1], so the most recent entry becomes "IP ADDR 1".
    for (int n = 1; n <= listed; ++n) {
        const int result = Ini_PutString(d, kAddresses, kTagAddressPrefix + std::to_string(n),
                                         settings.serverHistory[static_cast<std::size_t>(n - 1)]);
        if (result < 0) {
            return result;
        }
    }
    int tail[] = {
        Ini_PutInt(d, kCommunication, kTagProtocol, communication.interfaceType),
        Ini_PutInt(d, kCommunication, kTagComPort, communication.comPort),
        Ini_PutInt(d, kCommunication, kTagBaudrate, communication.baudIndex),
        Ini_PutString(d, kCommunication, kTagServer, communication.serverName),
        Ini_PutString(d, kCommunication, kTagPortNumber, communication.portText),
    };
    for (const int result : tail) {
        if (result < 0) {
            return result;
        }
    }
    // 0 only when every put returned a non-negative result.
    return 0;
}

void LoadPanelSettings() {
    const ProgramFolders& folders = RunningProgramFolders();
    PanelSettings settings = StartPanelSettings(folders, PathSeparator());
    // Row colours go back to their defaults before any reading, so a missing or rejected file
    // leaves the defaults painted.
    SetRowColoursToDefault();
    // The history starts empty; the file's entries are appended in their order.
    DeleteListItem(ConnectionPage(), CONN_COMBO_SERVER, 0, -1);

    // With no usable file the settings keep the StartPanelSettings values, the window is not
    // placed and the history stays empty.
    if (IniDocument* document = ReadSettingsDocument()) {
        ReadPanelSettings(*document, folders, PathSeparator(), settings);
        PlaceMainWindow(settings.window);
        for (const std::string& entry : settings.serverHistory) {
            InsertListItem(ConnectionPage(), CONN_COMBO_SERVER, -1, entry, 0);
        }
        // The row sections are read from the same document before it is disposed.
        ReadRowSections(document, ROW_SECTIONS_SILENT);
        Ini_Dispose(document);
    }
    // Paths and sensor ID are made current whether or not a file was read.
    FilePaths() = settings.paths;
    Connection().sensorId = settings.sensorId;

    SetCtrlVal(Panels().pages[PAGE_RECORDER], REC_STRING_REC_FILE, FilePaths().recorderFile);
    ShowSensorId(settings.sensorId);
    ApplyRowColours();
    GreyTeachValueCells();
}

// Both the early return and the read run only after the settings path has been built.
void LoadCommunicationSettings() {
    if (PanelSettingsFile().path.empty()) {
        return; // no settings file set up: the page keeps what it shows
    }
    // Without a usable file the page gets the defaults: interface 0, COM port 1, baud index 4, an
    // empty server and "10001".
    CommunicationSettings settings;
    if (IniDocument* document = ReadSettingsDocument()) {
        ReadCommunicationSettings(*document, settings);
        Ini_Dispose(document);
    }
    const int page = ConnectionPage();
    SetCtrlVal(page, CONN_RING_INTERFACE, settings.interfaceType);
    SetCtrlVal(page, CONN_NUM_COM_PORT, settings.comPort);
    SetCtrlVal(page, CONN_RING_BAUDRATE, settings.baudIndex);
    SetCtrlVal(page, CONN_COMBO_SERVER, settings.serverName);
    SetCtrlVal(page, CONN_STRING_PORT_NUMBER, settings.portText);
}

int SavePanelSettings() {
    const std::string& path = PanelSettingsFile().path;
    if (path.empty()) {
        return kIniArgumentMissing; // start-up has not set the program's settings file up
    }
    PanelSettings settings;
    // The ID on the connection page becomes current before the write, as do the communication
    // settings below, so the program takes them even when the write then fails.
    GetCtrlVal(ConnectionPage(), CONN_STRING_ID, settings.sensorId);
    Connection().sensorId = settings.sensorId;
    settings.window = MainWindowNow();
    settings.paths = FilePaths();
    settings.serverHistory = ServerHistoryOnPage();
    const CommunicationSettings communication = CommunicationOnPage();
    AdoptCommunicationSettings(communication);

    // Starts as the out-of-memory result so that a failed Ini_New is reported.
    int result = kIniOutOfMemory;
    if (IniDocument* document = Ini_New(0)) {
        result = PutPanelSettings(*document, CurrentProfile().versionText, settings, communication);
        // Each step runs only after the earlier ones succeeded; the file is written only once the
        // whole document has been built.
        if (result >= 0) {
            result = WriteRowSections(document);
        }
        if (result >= 0) {
            result = Ini_WriteToFile(document, path);
        }
        // The document is disposed on every path once it has been created.
        Ini_Dispose(document);
    }
    if (result < 0) {
        // Settings the operator expects at the next start would otherwise be lost unseen.
        MessagePopup("ATTENTION!", "The panel settings could not be saved to\n" + path +
                                       "\nThe previous settings file was left as it was.");
    }
    return result;
}
