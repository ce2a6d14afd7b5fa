// Stored keys and texts of online play, each spelled once.
#pragma once

namespace ravik::keys {

inline constexpr const char* kPlayerName = "2PlayerName";  // the nickname
inline constexpr const char* kDefaultPlayerName = "MİSAFİR";
// The daily counters that online play advances.
inline constexpr const char* kRoomsCreated = "odaKurToplam";
inline constexpr const char* kRoomsJoined = "odaKatilToplam";

}  // namespace ravik::keys
