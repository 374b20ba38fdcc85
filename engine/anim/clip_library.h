#pragma once
// The clips of a scene, each file read once and shared by every player that names it. A clip that cannot be
// read is logged once and remembered as missing, so a hundred players naming it make one log line.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/clip.h"
#include "engine/core/scene.h"

namespace engine {

class ClipLibrary : public SceneSystem {
public:
    // The library of a scene, created on first use.
    static ClipLibrary& of(Scene& scene);

    // The clip at a content path, or null (logged on the first request) when it is missing or malformed.
    std::shared_ptr<const Clip> get(std::string_view contentPath);
    std::size_t size() const { return clips_.size(); }

    void run(Scene&) override {}

private:
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace engine
