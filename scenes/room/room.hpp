// The online map (build index 2): the room's map, the player's networked
// car and every other player's, the in-room HUD (room name, players,
// password state), the chat, the player panel with the master's kick, and
// the way back to the garage.
#pragma once

namespace ravik {

class GameHost;

namespace room {

inline constexpr int kBuildIndex = 2;
void Build(GameHost& host);

}  // namespace room
}  // namespace ravik
