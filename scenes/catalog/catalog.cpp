#include "scenes/catalog/catalog.hpp"

#include "engine/core/world.hpp"
#include "scenes/car/car_object.hpp"
#include "scenes/car/car_settings.hpp"
#include "scenes/garage/garage_scene.hpp"
#include "scenes/host/game_host.hpp"
#include "scenes/map/map.hpp"
#include "scenes/settings/services.hpp"
#include "scenes/room/room.hpp"
#include "scenes/startup/startup_scene.hpp"
#include "scenes/yard/yard.hpp"

namespace ravik {

namespace {
// Every scene starts at normal speed (slow motion ends with its scene).
void Fresh(World& w) { w.time().timeScale = 1; }
}  // namespace

void RegisterScenes(GameHost& host) {
  World& w = host.world();
  // The string tables, the ad service and the push stand-in, for every scene.
  InstallServices(host);
  // The build list: the start-up scene first; the garage and the
  // single-player map are catalogued (no build index) and loaded by name.
  w.scenes().Register({"startup", 0, [&host](World& world) {
                         Fresh(world);
                         startup::Build(host);
                       }});
  w.scenes().Register({"yard", 1, [&host](World& world) {
                         Fresh(world);
                         yard::Build(host);
                       }});
  w.scenes().Register({"garage", -1, [&host](World& world) {
                         Fresh(world);
                         // The garage's cars take the controller's settings asset too.
                         InstallCarSettings(map::Content(host), false);
                         garage::Build(host, [](World& world, int model, Vec3 pos, Quat rot) {
                           return SpawnPlayerCar(world, model, pos, rot).root;
                         });
                       }});
  w.scenes().Register({"map", -1, [&host](World& world) {
                         Fresh(world);
                         map::Build(host);
                       }});
  // The online map: the room service loads it by its build index on every client.
  w.scenes().Register({"room", room::kBuildIndex, [&host](World& world) {
                         Fresh(world);
                         room::Build(host);
                       }});
}

}  // namespace ravik
