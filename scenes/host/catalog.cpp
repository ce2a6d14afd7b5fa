#include "scenes/host/catalog.hpp"

#include "scenes/host/game_host.hpp"
#include "scenes/map/map.hpp"
#include "scenes/yard/yard.hpp"

namespace ravik {

void RegisterScenes(GameHost& host) {
  World& w = host.world();
  // The engine's test yard: build index 0 so the start-up clean-up keeps to its rules.
  w.scenes().Register({"yard", 0, [&host](World&) { yard::Build(host); }});
  w.scenes().Register({"map", -1, [&host](World&) { map::Build(host); }});
}

}  // namespace ravik
