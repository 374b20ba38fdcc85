#pragma once
// The preference store a scene's components read and write. The app hands the scene its store on disk;
// a scene without one gets a store in memory, so game code never has to ask whether there is a store.
#include <memory>

#include "engine/core/scene.h"
#include "engine/prefs/preference_store.h"

namespace engine {

class Preferences : public SceneSystem {
public:
    static Preferences& of(Scene& scene);
    static PreferenceStore& store(Scene& scene) { return of(scene).store(); }

    // The store is not owned and must outlive the scene's use of it.
    void use(PreferenceStore* store) { external_ = store; }
    PreferenceStore& store();

    void run(Scene&) override {}

private:
    PreferenceStore* external_ = nullptr;
    std::unique_ptr<PreferenceStore> memory_;
};

}  // namespace engine
