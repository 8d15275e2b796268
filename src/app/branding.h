#pragma once

// The branding strip of the main panel: program title, the distributor's lines and logo.

// Creates the four labels, colours the backdrop and shows the logo. Runs once at start.
void ShowBranding();

// The logo file, beside the programs.
inline constexpr const char* kLogoFile = "logoKE.bmp";
