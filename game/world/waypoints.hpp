// Screen markers: an icon and a distance label over each registered target
// (the other players' cars, a mission's drop-off point, the player's own car
// while on foot), on the screen border and turned toward it when the target
// is off screen or behind the camera.
//
//   auto settings = std::make_shared<WaypointSettings>();
//   settings->MarkerPrefab = markerTemplate;          // an inactive object with a WaypointMarkerUI
//   manager->settings = settings; manager->markerParentCanvas = Rt(layer);
//   auto* t = dropOff->AddComponent<WaypointTarget>(); // picked up by the scan
//   t->ActivateWaypoint();                             // or registered at once
//   manager->ChangeCamera(camera);                     // the driving scene does on each view change
//
// Missions: register a target with `ActivateWaypoint` (or `RegisterTarget`),
// switch to mission markers with `InitializeGorevPool`, scan with
// `FindAndRegisterInitialTargets`, and `ResetManager` when an offer is
// turned down. Markers move at most every `UpdateFrequency` seconds, on a
// call repeated every 0.02 s, and not at all while no live camera is set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/statics.hpp"

namespace ravik {

class Camera;
class Image;
class Text;
class RectTransform;
class WaypointTarget;
class WaypointMarkerUI;

enum class ProjectionMode { Mode3D = 0, Mode2D = 1 };
enum class DistanceUnitSystem { Metric = 0, Imperial = 1 };
enum class MarkerTypes { onlineMarker = 0, gorevMarker = 1 };

// The look of the markers and the units of their labels.
struct WaypointSettings {
  std::string name = "WaypointSettings";
  float FixedOnlineMarkerSize = 60;  // pixels, markers of other players
  float FixedGorevMarkerSize = 60;   // pixels, mission markers
  float UpdateFrequency = 0.1f;      // s between two marker updates
  ProjectionMode GameMode = ProjectionMode::Mode3D;
  Ref<Object> MarkerPrefab;         // the normal pool's template
  Ref<Object> MakerGorevPrefab;     // the mission pool's template
  float MaxVisibleDistance = 5000;  // kept; no distance limit applies
  bool IgnoreZAxisForDistance2D = true;
  bool UseOffScreenIndicators = true;
  float ScreenEdgeMargin = 50;  // pixels
  bool FlipOffScreenMarkerY = false;
  bool EnableDistanceScaling = false;  // kept; markers draw at scale 1
  float DistanceForDefaultScale = 50, MaxScalingDistance = 200, MinScaleFactor = 0.5f, DefaultScaleFactor = 1;
  bool DisplayDistanceText = false;
  DistanceUnitSystem UnitSystem = DistanceUnitSystem::Metric;
  int DistanceDecimalPlaces = 0;
  std::string SuffixMeters = "m", SuffixKilometers = "km", SuffixFeet = "ft", SuffixMiles = "mi";

  Object* GetMarkerPrefab() const;  // logs when missing
  Object* GetMarkerGorevPrefab() const { return MakerGorevPrefab.get(); }
};

// The label of a distance in the settings' units: "999m", "1km", "3281ft".
std::string FormatDistance(float metres, const WaypointSettings& s);

class WaypointTarget : public Component {
 public:
  std::string DisplayName;
  bool ActivateOnStart = true;  // the scan picks it up
  bool IsRegistered() const { return registered_; }

  static inline StaticEvent<WaypointTarget*> OnTargetEnabled;
  static inline StaticEvent<WaypointTarget*> OnTargetDisabled;

  void ActivateWaypoint();
  void DeactivateWaypoint();
  void OnDisable() override { DeactivateWaypoint(); }

 private:
  bool registered_ = false;
};

class WaypointMarkerUI : public Cloneable<WaypointMarkerUI> {
 public:
  Ref<Image> markerIcon;
  Ref<Text> distanceTextElement;
  MarkerTypes markerType = MarkerTypes::onlineMarker;
  Ref<RectTransform> rect;

  void Awake() override;
  // Places and labels the marker: `screen` in pixels (z the depth).
  void UpdateDisplay(Vec3 screen, bool onScreen, bool behind, Camera* camera, const WaypointSettings* settings,
                     float distance);
  // Where a marker off screen sits on the inset border, and the angle (degrees)
  // from the centre to it.
  static Vec2 BorderPoint(Vec3 screen, bool behind, Vec2 size, float margin, float& angle);
};

class WaypointUIManager : public Component {
 public:
  std::shared_ptr<WaypointSettings> settings;
  Ref<RectTransform> markerParentCanvas;
  Ref<Camera> _cachedWaypointCamera;
  float lastUpdateTime = -1;
  bool isInitialized = false;

  static constexpr float kScanDelay = 5;        // s after start
  static constexpr float kFirstUpdate = 1;      // s after start
  static constexpr float kRepeat = 0.02f;       // s between update calls
  static constexpr float kRoomChangeDelay = 3;  // s after a player enters or leaves
  static constexpr int kPoolCapacity = 10, kPoolMax = 100;

  void FindAndRegisterInitialTargets();
  void RegisterTarget(WaypointTarget* target);
  void RemoveTargetCompletely(WaypointTarget* target, int listIndex);
  void TryReleaseMarker(WaypointTarget* target);
  void InitializePool();
  void InitializeGorevPool();
  void ChangeCamera(Camera* camera) { _cachedWaypointCamera = camera; }
  void InvokeUpdate();
  // The room's player-entered and player-left callbacks.
  void OnPlayerEnteredRoom();
  void OnPlayerLeftRoom();
  // Forgets every target and marker (a turned-down mission offer).
  void ResetManager();

  size_t targetCount() const { return activeTargetList.size(); }
  WaypointMarkerUI* MarkerOf(WaypointTarget* target) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Entry {
    WaypointTarget* key;  // identity only; `target` says whether it lives
    Ref<WaypointTarget> target;
  };
  // One pool: idle markers made from one template.
  struct Pool {
    Ref<Object> prefab;
    std::vector<Ref<WaypointMarkerUI>> idle;
    int made = 0;
  };
  WaypointMarkerUI* Take();
  void Release(WaypointMarkerUI* marker);
  void NewPool(Object* prefab);
  void RoomChanged();
  std::vector<Entry> activeTargetList;
  std::map<WaypointTarget*, Ref<WaypointTarget>> activeTargetSet;
  std::map<WaypointTarget*, Ref<WaypointMarkerUI>> activeMarkers;
  std::shared_ptr<Pool> markerPool;
  Connection enabled_, disabled_;
};

}  // namespace ravik
