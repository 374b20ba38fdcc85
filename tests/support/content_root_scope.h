#pragma once
// The content root a test reads from, put back as it was when the scope ends, so one test's folder never
// leaks into the next.
#include <filesystem>
#include <utility>

#include "engine/core/content_root.h"

namespace support {

class ContentRootScope {
public:
    // Remembers the root; the test may set another one later.
    ContentRootScope() : previous_(engine::ContentRoot::get()) {}
    explicit ContentRootScope(std::filesystem::path folder) : ContentRootScope() {
        engine::ContentRoot::set(std::move(folder));
    }
    ~ContentRootScope() { engine::ContentRoot::set(previous_); }
    ContentRootScope(const ContentRootScope&) = delete;
    ContentRootScope& operator=(const ContentRootScope&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace support
