#include "scenes/yard/yard.hpp"

#include "scenes/host/game_host.hpp"

namespace ravik::yard {

void Build(GameHost& host) {
  World& w = host.world();
  w.Create("Yard");
}

}  // namespace ravik::yard
