#pragma once

// The paths of the files the operator last selected, kept in the panel settings file.

#include <string>

inline constexpr std::size_t kFilePathMax = 259;

struct RememberedPaths {
    std::string parameterFile;
    std::string recorderFile;
    std::string hardwareInfoFile;
    std::string tableAttributesFile;
};

RememberedPaths& FilePaths();
