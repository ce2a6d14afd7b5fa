// Every scene the game can load, by name (and build index where it has one).
#pragma once

namespace ravik {

class GameHost;

// Registers the scenes with the host's world.
void RegisterScenes(GameHost& host);

}  // namespace ravik
