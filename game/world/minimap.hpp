// The minimap: the current map's picture with an icon for every player, the
// local one green and the others red. It shows as a small navigator window in
// a corner that scrolls to keep the local player in the middle, or as the
// full map, which zooms (pinch or wheel, 1 to 3) and drags.
//
//   auto* map = mapRoot->AddComponent<Map>();
//   map->levelMapSettings = {picture, {-480, -480}, {960, 960}};
//   map->ShowAsNavigator();                             // the corner window
//   car->AddComponent<NavigatorPlayer>();               // registers itself
//   map->AddObjectToMap(icon, stand.position, "Stand"); // a named static icon
//
// `Map::sceneInstance` is the live map; icons of players that went away are
// skipped until they unregister.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer.hpp"

namespace ravik {

class Texture;
class Image;
class RectTransform;
class RectMask;
class NavigatorPlayer;
class Transform;

// One map family's picture and the world square it covers.
struct LevelMapSettings {
  std::shared_ptr<Texture> mapSprite;
  Vec2 baseOffset{0};    // world x and z of the picture's bottom-left corner
  Vec2 realMapScale{1};  // world size the picture covers, m
};

struct MinimapSettings {
  Ref<Object> iconTemplate;  // an inactive image object copied for each icon
  std::shared_ptr<Texture> playerIcon, targetIcon;
  float mapZoomSpeed = 1;
  bool allowDragMapByMouse = true;
  float navigatorZoom = 1;
};

class Map : public Component, public PointerHandler {
 public:
  static inline Ref<Map> sceneInstance;

  bool workAsNavigator = false;
  LevelMapSettings levelMapSettings, levelMapSettings2;
  MinimapSettings storage;
  Ref<RectTransform> targetIconOnMap;
  Ref<Object> selfObject;
  Ref<RectTransform> maskTransform, mapTransform, mapContainerTransform;
  Ref<Image> mapImage;
  Ref<RectTransform> navigatorPlaceholder;
  Ref<Image> customNavigatorBG, customNavigatorBG_kucuk, customNavigatorFG;
  // The route lines' navigator: told of the local player and of each move.
  std::function<void(Object* localPlayer)> navigatorLocalPlayer;
  std::function<void()> navigatorMapMoved;
  // A tap on the full map: the world point under it (y 0) is the route's destination.
  std::function<void(Vec3 world)> navigatorDestination;
  float zoomValue = 1;
  Vec2 mapImageSize{0};
  float lastPlayerZoom = 1;
  std::vector<Ref<Object>> iconsAddedToMap;
  std::vector<Ref<NavigatorPlayer>> navigatorPlayers;
  Color localPlayerIconColor{0, 1, 0, 1};
  Color remotePlayerIconColor{1, 0, 0, 1};
  Ref<NavigatorPlayer> localNavigatorPlayer;
  float iconRotateSmooth = 12;
  float minimapRadius = 20;
  float lastTouchDistance = 0;
  bool isPinching = false;
  // The map family: the room's, else the stored single-player choice.
  std::function<int()> mapFamily;

  static constexpr float kMinZoom = 1, kMaxZoom = 3;
  static constexpr float kNavigatorRadius = 290, kFullMapRadius = 2000;
  static constexpr Vec2 kWindow{300, 200};  // the corner window without a placeholder
  static constexpr float kSetupDelay = 5;   // s after start
  static constexpr float kTapSlop = 12;     // pixels a tap may move

  void RegisterNavigatorPlayer(NavigatorPlayer* p);
  void UnregisterNavigatorPlayer(NavigatorPlayer* p);
  void AddObjectToMap(std::shared_ptr<Texture> icon, Vec3 worldPosition, const std::string& iconName);
  void RemoveObjectFromMap(const std::string& iconName);
  void ShowMap() { ShowAsNavigator(); }
  void ShowAsNavigator();
  void ShowAsMap();
  Vec2 WorldToMinimapPosition(Vec3 world);
  // The inverse: the world point (y 0) under a point of the picture.
  Vec3 MinimapToWorldPosition(Vec2 mapPoint);
  void SetupMapImage();
  RectTransform* IconOf(NavigatorPlayer* p) const;

  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
  bool HandlesScroll() const override { return true; }
  void OnScroll(float notches, Vec2 position) override;
  void OnPointerClick(const PointerEvent& e) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int Family() const;
  const LevelMapSettings* Settings() const;
  void ApplyZoom();
  void PinchZoom();
  void Follow();
  void PlaceMask(bool small);
  void ResetContainer();
  std::map<NavigatorPlayer*, Ref<RectTransform>> playerIcons;
};

// On a player's object: puts it on the scene's map.
class NavigatorPlayer : public Component {
 public:
  // In a room the online scene sets these; offline every player is local.
  bool inRoom = false;
  bool ownedLocally = false;
  bool hasNetworkView = false;
  int actorNumber = 0;
  // The player's body on foot: while it is out, the icon follows it instead.
  Ref<Object> onFoot;
  bool IsLocal() const { return !inRoom || ownedLocally; }
  Transform& Tracked() const;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace ravik
