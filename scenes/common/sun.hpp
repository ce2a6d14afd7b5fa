// The sun of an outdoor scene: a shadow-casting directional light at a time
// of day, made the environment's sun.
#pragma once

namespace ravik {
class World;
class Light;

Light* AddSun(World& world, float hours, float heading, float intensity = 2.2f);
}  // namespace ravik
