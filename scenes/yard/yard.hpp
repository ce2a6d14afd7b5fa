// The test yard: sky, ground, boxes, a ramp, a test car, a panel of controls.
#pragma once

namespace ravik {
class GameHost;
namespace yard {
void Build(GameHost& host);
}
}  // namespace ravik
