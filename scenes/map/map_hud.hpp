// The driving HUD of the map: speed and gear, the pedals, the steering
// wheel or arrows, the two gear levers, start-engine, get-out and camera,
// wired to the driving-scene controller and the event hub.
#pragma once

#include <string>
#include <vector>

namespace ravik {

class World;
class Object;
class NEW_RAVIK_DrivingScene;
class EventManager;
class NEW_RAVIK_ObjectLauncher;

namespace map {

// Returns the HUD's canvas.
Object* BuildHud(World& world, NEW_RAVIK_DrivingScene& scene, EventManager& hub, NEW_RAVIK_ObjectLauncher& respawn);
// Hands the clean view one more group to hide, one that another part of the
// scene built on its own canvas (the balance and the mission buttons).
void AddToCleanView(Object* hud, Object* shown);
// Ends the clean view, if it is on, before the player leaves the car (on foot
// or with the drone): the HUD that comes back with the player is then whole.
void EndCleanView(Object* hud);
// What the in-car screen may play: the settings' hosts and demo link. Its
// panel offers only what there is, and says so when there is nothing.
void SetVideoSources(Object* hud, const std::vector<std::string>& hosts, const std::string& demo);

}  // namespace map
}  // namespace ravik
