// The lobby's screens: regions and players online, the normal and the race
// lobby, the room list a page at a time with its search, the create panel
// (name, player limit, map, password) and the password entry. They live
// across scene loads with the lobby manager, shown from the garage.
#pragma once

namespace ravik {

class GameHost;
class NEW_RAVIK_PhotonManager;

namespace room {

// The one lobby manager with its screens, made the first time it is asked for.
NEW_RAVIK_PhotonManager& Lobby(GameHost& host);
// Shows the lobby screen over the garage and connects.
void OpenLobby(GameHost& host);

}  // namespace room
}  // namespace ravik
