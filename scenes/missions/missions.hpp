// The map's jobs: the mission points that the map content carries (taxi and
// cargo pickups and drop-offs, parking bays, the speed gate, the contract
// point, gift boxes and speed traps) get their trigger, their look and their
// rules, and the mission panels, the balance, the daily missions and the
// play-time levels go on the screen.
#pragma once

#include <functional>
#include <vector>

namespace ravik {

class Button;
class GunlukGorev_Manager;
class Object;
class World;
class NEW_RAVIK_DrivingScene;
class Zelto_SceneManager;
struct GorevMarkers;

namespace missions {

// What the jobs ask of services that other parts of the scene provide.
struct MissionServices {
  std::function<void()> showInterstitialAd;  // before a large reward; empty: no ad
  std::function<GorevMarkers()> markers;     // the screen markers; empty: the scene's own
};

// What Escape closes on the map, topmost first: the panel, and the button
// whose press closes it (none: it is hidden).
struct EscapeClose {
  Object* panel = nullptr;
  Button* press = nullptr;
};

// `mapObj` is the map's root (its "missions" node holds the points); `name`
// its content name, which keeps each map's gift boxes apart in the store.
std::vector<EscapeClose> BuildMissions(World& w, Object* mapObj, const char* name, NEW_RAVIK_DrivingScene& scene,
                                       Zelto_SceneManager& sm, const MissionServices& services);

// The second wallet, the daily missions and the play-time levels with their
// panels (hidden), and the play-time counter kept across scenes: the garage
// has them too. `canvas` receives the panels; the caller places the buttons
// that open them (OpensPanel), and Escape closes them through their close
// buttons ("<panel>Close").
struct ProgressPanels {
  Object* dailyPanel = nullptr;
  Object* levelPanel = nullptr;
  GunlukGorev_Manager* daily = nullptr;
};
ProgressPanels BuildProgressPanels(World& w, Object* canvas);
// The button shows the panel; the panel's own close button hides it.
void OpensPanel(Button* button, Object* panel);
// A progress panel's close button.
Button* CloseButtonOf(Object* panel);

}  // namespace missions
}  // namespace ravik
