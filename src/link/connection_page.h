#pragma once

// The connection page: choosing the interface and its settings, connecting, changing the
// sensor's baud rate, the sensor ID, the server history and the connection log.

#include <string>

// Registers every callback of the connection page (and of the status field, whose right
// double click empties the connection log) by its name in the resource file.
void RegisterLinkCallbacks();

// Shows the controls of the interface selected on the page and hides the others.
void ShowInterfaceControls();
// Reads the settings from the page, opens the port or the connection and identifies the
// sensor.
void ConnectSensor();
// Sends the selected baud index to the sensor, then reconnects at the new rate.
void ChangeBaudrate();

// The server history on the page's server address field (most recent first).
void CommitServerAddress(const std::string& address);

int CBF_EditCommunicationProtocol(int panel, int control, int event, void* callbackData,
                                  int eventData1, int eventData2);
int CBF_EditSelectComPort(int panel, int control, int event, void* callbackData, int eventData1,
                          int eventData2);
int CBF_EditSelectBaudrate(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int CBF_StringIpAdress(int panel, int control, int event, void* callbackData, int eventData1,
                       int eventData2);
int CBF_StringPortNumber(int panel, int control, int event, void* callbackData, int eventData1,
                         int eventData2);
int CBF_ButtonTryToConnect(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int CBF_ButtonAccept(int panel, int control, int event, void* callbackData, int eventData1,
                     int eventData2);
int CBF_ButtonChangeBaudrate(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int CBF_ButtonGenHwInfoFile(int panel, int control, int event, void* callbackData, int eventData1,
                            int eventData2);
int CBF_EditID(int panel, int control, int event, void* callbackData, int eventData1,
               int eventData2);
int CBF_DispStatus(int panel, int control, int event, void* callbackData, int eventData1,
                   int eventData2);
