// The renderer's plain yard: ground, boxes, a ramp, a glossy car stand-in
// and a street lamp, with nothing of the game. The render bench draws it
// alone; the frame bench draws it beside a scene as a reference, so that
// figures taken on a busy machine can be read against it.
//
//   World world(std::make_unique<ManualClock>());
//   auto renderer = RenderSystem::Install(world, *win);
//   Yard yard = BuildYard(world, 15);   // a quarter past three in the afternoon
#pragma once

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"

namespace ravik::bench {

struct Yard {
  Light* sun = nullptr;
  Camera* camera = nullptr;
  Object* car = nullptr;
};

// Places the yard in `w` and sets the environment for the hour of the day.
Yard BuildYard(World& w, float hours);

}  // namespace ravik::bench
