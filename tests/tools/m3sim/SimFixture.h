#pragma once
// The simulator's environment over the repository's content folder (the .json source form), shared by the
// simulator tests.

#include "tools/m3sim/Environment.h"
#include "tools/m3sim/LevelSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvel::tools::m3sim::test {

inline std::filesystem::path ContentFolder() {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "content";
}

// Level file names of the sample content, sorted.
inline std::vector<std::string> SampleLevels() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() / "Configs")) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("PBLevelDef_", 0) == 0) {
            names.push_back(stem);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct SimFixture {
    Environment environment{ContentFolder()};

    SimFixture() { EXPECT_TRUE(environment.IsValid()) << environment.Error(); }

    match3::PBLevelDef Level(const std::string& name) {
        std::string error;
        auto level = environment.Assets().LoadLevel(name, error);
        EXPECT_TRUE(level.has_value()) << error;
        return level.value_or(match3::PBLevelDef());
    }
};

} // namespace orvel::tools::m3sim::test
