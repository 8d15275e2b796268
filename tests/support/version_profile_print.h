#pragma once

// How GoogleTest prints a version profile given as a test parameter: by its version text
// rather than by its address, so that the listed test names stay the same from build to
// build.

#include <ostream>

#include "panels/version_profile.h"

inline void PrintTo(const VersionProfile* profile, std::ostream* out) {
    *out << (profile != nullptr ? profile->versionText : "no profile");
}
