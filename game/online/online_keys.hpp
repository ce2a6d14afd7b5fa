// Stored keys and texts of online play, each spelled once.
#pragma once

namespace ravik::keys {

inline constexpr const char* kPlayerName = "2PlayerName";  // the nickname
inline constexpr const char* kDefaultPlayerName = "MİSAFİR";

}  // namespace ravik::keys
