#pragma once
// A backend runs the frames of a scene: it brings in the platform's events, steps the scene, draws it.
// The program runs `while (backend.frame(scene)) {}` until the game asks to quit.
#include <filesystem>

#include "engine/backend/frame_times.h"
#include "engine/core/scene.h"

namespace engine {

class Renderer;

class Backend {
public:
    virtual ~Backend() = default;

    // One frame: events, the scene's frame, drawing. False once the game has asked to quit (after that
    // frame ran), or when the backend could not start.
    virtual bool frame(Scene& scene) = 0;

    // Saves the last frame drawn as a PNG; false, logged, when it cannot.
    virtual bool screenshot(const std::filesystem::path& file) = 0;

    // Null when the backend could not start.
    virtual Renderer* renderer() = 0;

    // Whether the backend started (a window or a drawing surface, and a renderer).
    virtual bool ok() const = 0;

    // What the backend gives a scene before its content is loaded and before every frame: the grown-up
    // gate for links and, in a window, the sound device, so sounds that content starts as it loads (the
    // music) play on it. Cheap after the first call, so a scene made after the backend is served too.
    virtual void attach(Scene& scene);

    // The time each frame so far took the frame thread.
    const FrameTimes& frameTimes() const { return frameTimes_; }

protected:
    FrameTimes frameTimes_;
};

// Registers GrownUpGate, so content files and tools find it by name.
void registerBackendTypes(TypeRegistry& registry);

}  // namespace engine
