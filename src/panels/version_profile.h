#pragma once

// What differs between the two programs built from this source.

struct VersionProfile {
    const char* versionText;  // title and file tag, "TALVEX-Vedir V1.1"
    int teachRows;            // rows of the teach table
    int teachRowFrames;       // frames that carry the teach rows to and from the sensor
    const char* resourceFile; // panel resource file beside the program
};

inline constexpr VersionProfile kVersion11{"TALVEX-Vedir V1.1", 64, 2, "Talvexv11.uir"};
inline constexpr VersionProfile kVersion10{"TALVEX-Vedir V1.0", 31, 1, "Talvexv10.uir"};

// The profile the running program was started with.
const VersionProfile& CurrentProfile();
void SelectProfile(const VersionProfile& profile);
