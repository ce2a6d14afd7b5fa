// The first scene: the game's name, a loading bar and cycling texts while the
// garage streams in.
#pragma once

namespace ravik {
class GameHost;
namespace startup {
void Build(GameHost& host);
}
}  // namespace ravik
