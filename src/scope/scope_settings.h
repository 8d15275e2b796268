#pragma once

// What the scope settings page holds, read at the moment of use.

#include "scope/scope_frames.h"

int ScopeSettingsPage();
ScopeSettings ReadScopeSettings();
