/*
 * Holds the active version profile: kVersion11 until SelectProfile stores another one's address,
 * which must then stay alive.
 */
#include "panels/version_profile.h"

namespace {
const VersionProfile* g_profile = &kVersion11;
} // namespace

const VersionProfile& CurrentProfile() {
    return *g_profile;
}

void SelectProfile(const VersionProfile& profile) {
    g_profile = &profile;
}
