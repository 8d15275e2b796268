#pragma once

// The titles of both teach assistants by CALCULATION MODE, and the locks of teach panel 1.

#include <array>

// Every text the two panels take from the calculation mode.
struct AssistantTitles {
    std::array<const char*, 3> columns;        // columns 4 to 6 of both tables
    const char* colourDistance;                // the colour distance display
    const char* intensityDistance;             // the intensity distance display (2D)
    const char* colourChoice;                  // the colour choice list
    std::array<const char*, 3> colourItems;    // its items 0, 1, 2
    const char* colourValue;                   // the colour value field
    const char* intensityChoice;               // the intensity choice list (2D)
    std::array<const char*, 3> intensityItems; // its items 0, 1, 2 (2D)
    const char* intensityValue;                // the intensity value field (2D)
    std::array<const char*, 3> graphs;         // teach panel 2: the three graphs
    std::array<const char*, 3> cursorDisplays; // teach panel 2: the cursor value displays
    bool intensityShown;                       // the intensity controls (2D modes only)
};
AssistantTitles TitlesForCalculationMode(int calculationMode);

// Titles of both panels, the intensity controls shown in 2D only, TEACH CTO WITH and VALUE
// CTO locked under MIN DIST, the cursor displays' colours as the data panel's X and Y.
void LayoutTeachAssistantPanels(int calculationMode, int evaluationMode);
