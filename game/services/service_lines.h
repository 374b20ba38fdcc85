#pragma once
// The fixed lifecycle lines the long-lived services write, whatever their debug flags say, so a log shows
// when each service came up.
namespace game {

inline constexpr const char* kCreationLine = "Awake";
inline constexpr const char* kEnableLine = "OnEnable";
inline constexpr const char* kDisableLine = "OnDisable";
inline constexpr const char* kStartLine = "Start";

}  // namespace game
