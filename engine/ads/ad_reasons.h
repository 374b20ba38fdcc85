#pragma once
// The reason texts the local and scripted networks give when a load or a show cannot happen, so the game's
// advert service and its tests can tell them apart.
namespace engine {

inline constexpr const char* kFrequencyCapReason = "frequency cap";
inline constexpr const char* kNotInitializedReason = "not initialized";
inline constexpr const char* kNotStartedReason = "not started";
inline constexpr const char* kNothingCachedReason = "no interstitial cached";
inline constexpr const char* kNoSceneReason = "no scene to show in";

}  // namespace engine
