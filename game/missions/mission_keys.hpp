// Keys of the preference store that the jobs and the progression keep, each
// spelled once.
#pragma once

namespace ravik::keys {

// Daily counters and their reward flags: see GunlukGorev_Manager's table.

// Play time.
inline constexpr const char* kTotalPlayTime = "TotalPlayTime";  // float s, the level system's
inline constexpr const char* kPlayerLevel = "PlayerLevel";
inline constexpr const char* kRewardCollected = "RewardCollected_";   // + button index
inline constexpr const char* kToplamOyunSuresi = "ToplamOyunSuresi";  // float s, the wall-clock total

// The taxi-driver contract.
inline constexpr const char* kTaksiAbone = "TaksiAbone";  // its presence: the contract was set up
inline constexpr const char* kAboneOlundu = "AboneOlundu";

// Entry cards.
inline constexpr const char* kMevcutKart = "MevcutKart";

}  // namespace ravik::keys
