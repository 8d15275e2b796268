/*
 * Holds the single RememberedPaths, created on the first call and shared by every caller.
 */
#include "settings/file_paths.h"

RememberedPaths& FilePaths() {
    static RememberedPaths paths;
    return paths;
}
