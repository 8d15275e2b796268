#pragma once

// The whole run-time layer: panels and the event loop, controls, tables, graphs,
// pop-ups, RS-232, TCP, time and files, and the report facility.

#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "platform/report.h"
#include "platform/serial.h"
#include "platform/tables.h"
#include "platform/tcp.h"
#include "platform/timefiles.h"
#include "platform/ui_types.h"
