#pragma once
// Clip files for anim tests: a temporary content folder made the content root for the test's life.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

namespace animtest {

struct ContentFolder : ::testing::Test {
    support::TempDir dir;
    support::ContentRootScope contentRoot{dir.path()};

    void write(const std::string& contentPath, const std::string& text) const {
        const std::filesystem::path file = dir / contentPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

}  // namespace animtest
