/*
 * Keeps a registry of world targets and, on a timed update, projects each one through the current
 * camera to place a pooled marker on the canvas. Targets enter by the static enable event, by a
 * delayed scan or by a direct call. Three containers keyed by target address hold the state: a
 * list to iterate, a set against duplicates and a map of markers in use. Addresses serve as
 * identity only, and the Ref beside each says whether the object still lives. Setup has to succeed
 * in Awake before timers start or updates run.
 */
#include "game/world/waypoints.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ravik {

namespace {

constexpr float kFeetPerMetre = 3.28084f;
constexpr float kFeetPerMile = 5280;

// Decimals are clamped to 0..6; even the largest float then needs under 50 characters, so the
// buffer never truncates.
std::string Fixed(float v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 6), double(v));
  return buf;
}

// Ignores null and acts only on a real change, so calling it for each marker on every update does
// not toggle objects needlessly.
void Show(Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

Object* WaypointSettings::GetMarkerPrefab() const {
  if (!MarkerPrefab.get()) Log::Error(Cat("WaypointSettings '", name, "' has no marker template"));
  return MarkerPrefab.get();
}

// The unit is chosen before rounding. With one decimal, 2500 m gives "2.5km"; in imperial with
// two, 2000 m is 6561.68 ft, past 5280, so it gives "1.24mi".
std::string FormatDistance(float metres, const WaypointSettings& s) {
  int d = s.DistanceDecimalPlaces;
  if (s.UnitSystem == DistanceUnitSystem::Imperial) {
    float feet = metres * kFeetPerMetre;
    return feet < kFeetPerMile ? Fixed(feet, d) + s.SuffixFeet : Fixed(feet / kFeetPerMile, d) + s.SuffixMiles;
  }
  return metres < 1000 ? Fixed(metres, d) + s.SuffixMeters : Fixed(metres / 1000, d) + s.SuffixKilometers;
}

// ---- targets ----

void WaypointTarget::ActivateWaypoint() {
  // The flag makes the event fire once per activation. The manager's scan registers targets
  // without setting it, so DeactivateWaypoint does nothing for those and the update loop drops
  // them once their object is inactive or gone.
  if (!object().activeInHierarchy() || registered_) return;
  registered_ = true;
  OnTargetEnabled(this);
}

void WaypointTarget::DeactivateWaypoint() {
  if (!registered_) return;
  registered_ = false;
  OnTargetDisabled(this);
}

// ---- one marker ----

void WaypointMarkerUI::Awake() {
  rect = GetComponent<RectTransform>();
  // A copy of the template points at the template's parts: take its own, by name.
  auto own = [this]<class T>(Ref<T>& ref) {
    T* part = ref.get();
    // An empty reference, or one already inside this marker, is left alone. Otherwise the part of
    // the same name below this marker replaces it, or null if there is none, so copies never write
    // to the template's parts.
    if (!part || part->transform().IsChildOf(transform())) return;
    Transform* mine = transform().FindDeep(part->object().name);
    ref = mine ? mine->object().template GetComponent<T>() : nullptr;
  };
  own(markerIcon);
  own(distanceTextElement);
  if (Image* icon = markerIcon.get())
    icon->raycastTarget = false;
  else
    Log::Error(Cat("<b>[", object().name,
                   "] WaypointMarkerUI Error:</b> Marker Icon is not assigned in the Inspector. "
                   "This is required for the marker to be visible."));
  if (Text* t = distanceTextElement.get()) t->raycastTarget = false;
}

// Casts a ray from the screen centre towards the target and stops it at the inset edge. On
// 1920x1080 with margin 50, a point behind the camera at (1200, 540) mirrors to (720, 540); the
// ray runs left, the offset is -910, and the result is (50, 540) at 180 degrees.
Vec2 WaypointMarkerUI::BorderPoint(Vec3 screen, bool behind, Vec2 size, float margin, float& angle) {
  Vec2 centre = size * 0.5f;
  Vec2 p(screen);
  if (behind) p = centre * 2.f - p;  // mirrored through the centre: the side it really lies on
  Vec2 dir = p - centre;
  // A target exactly at the centre has no direction; the zero vector gives angle 0, so its marker
  // goes to the right edge instead of becoming NaN.
  dir = glm::length(dir) < 1e-5f ? Vec2(0) : glm::normalize(dir);
  float a = std::atan2(dir.y, dir.x);
  float hw = (size.x - 2 * margin) / 2, hh = (size.y - 2 * margin) / 2;
  float aspect = size.x / size.y;
  float c = std::cos(a), s = std::sin(a);
  Vec2 off;
  // A flat enough ray meets the left or right edge, a steeper one the top or bottom. The test also
  // keeps the divisor from being zero: c is nonzero in the first branch and s in the second.
  if (std::fabs(c) > std::fabs(s) * aspect) {
    off.x = c >= 0 ? hw : -hw;
    off.y = off.x * s / c;
  } else {
    off.y = s >= 0 ? hh : -hh;
    off.x = off.y * c / s;
  }
  Vec2 at = centre + off;
  angle = glm::degrees(std::atan2(at.y - centre.y, at.x - centre.x));
  return at;
}

void WaypointMarkerUI::UpdateDisplay(Vec3 screen, bool onScreen, bool behind, Camera* camera, const WaypointSettings* s,
                                     float distance) {
  RectTransform* rt = rect.get();
  if (!s || !rt || !camera) {
    Show(&object(), false);
    return;
  }
  float size = markerType == MarkerTypes::gorevMarker ? s->FixedGorevMarkerSize : s->FixedOnlineMarkerSize;
  // Projected points and marker sizes are in pixels, while the rect works in canvas units, hence
  // the division: 60 pixels at scale 2 becomes a sizeDelta of 30. A scale of zero or less counts
  // as 1.
  float scale = rt->scaleFactor() > 0 ? rt->scaleFactor() : 1.f;
  rt->sizeDelta = Vec2(size) / scale;
  transform().SetLocalScale(Vec3(1));
  Image* icon = markerIcon.get();
  Text* label = distanceTextElement.get();
  if (onScreen) {
    rt->anchoredPosition = Vec2(screen) / scale;
    if (icon) {
      icon->transform().SetLocalRotation(Quat(1, 0, 0, 0));
      Show(&icon->object(), true);
    }
  } else {
    // The manager does not call this for an off-screen target while indicators are off; the branch
    // covers other callers.
    if (!s->UseOffScreenIndicators) {
      if (icon) Show(&icon->object(), false);
      if (label) Show(&label->object(), false);
      return;
    }
    float angle = 0;
    Vec2 at =
        BorderPoint(screen, behind, Vec2(camera->pixelWidth(), camera->pixelHeight()), s->ScreenEdgeMargin, angle);
    rt->anchoredPosition = at / scale;
    if (icon) {
      Show(&icon->object(), true);
      // The icon is taken to point up at rotation 0, so 90 is subtracted: a target to the right
      // (angle 0) turns it by -90, one to the left (180) by +90. The flip adds a half turn for art
      // that points down.
      icon->transform().SetLocalRotation(Euler(0, 0, angle - 90 + (s->FlipOffScreenMarkerY ? 180.f : 0.f)));
    }
  }
  if (!label) return;
  if (!s->DisplayDistanceText) {
    Show(&label->object(), false);
    return;
  }
  Show(&label->object(), true);
  label->text = FormatDistance(distance, *s);
  label->transform().SetLocalRotation(Quat(1, 0, 0, 0));
}

// ---- the manager ----

void WaypointUIManager::Awake() {
  // The settings and canvas checks both run before the method gives up, so one start logs problems
  // of both kinds.
  bool ok = true;
  if (!settings) {
    Log::Error("WaypointUIManager Error: WaypointSettings not assigned!");
    ok = false;
  } else if (!settings->GetMarkerPrefab()) {
    // No message here, since GetMarkerPrefab logs the missing template itself.
    ok = false;
  }
  if (!markerParentCanvas.get()) {
    Log::Error("WaypointUIManager Error: Marker Parent Canvas not assigned!");
    ok = false;
  } else if (!markerParentCanvas->GetComponentInParent<Canvas>(true)) {
    Log::Error("WaypointUIManager Error: Marker Parent Canvas must be a child of a UI Canvas!");
    ok = false;
  }
  if (!ok) {
    SetEnabled(false);
    Log::Error(Cat("<b>[", object().name,
                   "] WaypointUIManager:</b> Component disabled due to setup errors. Check Inspector references."));
    return;
  }
  InitializePool();
  enabled_ = WaypointTarget::OnTargetEnabled.Connect(this, [this](WaypointTarget* t) { RegisterTarget(t); });
  disabled_ = WaypointTarget::OnTargetDisabled.Connect(this, [this](WaypointTarget* t) {
    // If the target is not listed, i ends at the list's size; RemoveTargetCompletely rejects that
    // index and searches by key.
    int i = 0;
    for (; i < int(activeTargetList.size()); ++i)
      if (activeTargetList[size_t(i)].key == t) break;
    RemoveTargetCompletely(t, i);
  });
  isInitialized = true;
  Log::Info(Cat("<b>[", object().name, "] WaypointUIManager:</b> Initialized."));
}

void WaypointUIManager::Start() {
  if (!isInitialized) return;
  // Updates begin before this scan, so targets registered through the event can show markers
  // earlier than scanned ones.
  Invoke("FindAndRegisterInitialTargets", kScanDelay, [this] { FindAndRegisterInitialTargets(); });
  InvokeRepeating("InvokeUpdate", kFirstUpdate, kRepeat, [this] { InvokeUpdate(); });
}

// Safe to repeat, because RegisterTarget ignores a live target it already knows.
void WaypointUIManager::FindAndRegisterInitialTargets() {
  for (WaypointTarget* t : world().FindObjectsOfType<WaypointTarget>(true))
    if (t->ActivateOnStart && t->object().activeInHierarchy()) RegisterTarget(t);
}

void WaypointUIManager::RegisterTarget(WaypointTarget* target) {
  if (!target) return;
  if (auto it = activeTargetSet.find(target); it != activeTargetSet.end()) {
    if (it->second.get()) return;
    // The same address, a new target: the old one is long gone.
    RemoveTargetCompletely(target, -1);
  }
  // The set and the list must gain and lose the same keys together, or a target could be listed
  // twice or refused.
  activeTargetSet[target] = target;
  activeTargetList.push_back({target, target});
}

// If the marker was already destroyed, only its map entry goes; a live one returns to the pool.
void WaypointUIManager::TryReleaseMarker(WaypointTarget* target) {
  auto it = activeMarkers.find(target);
  if (it == activeMarkers.end()) return;
  if (WaypointMarkerUI* m = it->second.get()) Release(m);
  activeMarkers.erase(it);
}

// The pointer is compared but never dereferenced, so it may belong to a destroyed target. The
// index is only a hint, checked against the key before use; -1 means search.
void WaypointUIManager::RemoveTargetCompletely(WaypointTarget* target, int listIndex) {
  if (!target) {
    std::erase_if(activeTargetList, [](const Entry& e) { return e.key == nullptr; });
    return;
  }
  TryReleaseMarker(target);
  activeTargetSet.erase(target);
  if (listIndex >= 0 && listIndex < int(activeTargetList.size()) && activeTargetList[size_t(listIndex)].key == target)
    activeTargetList.erase(activeTargetList.begin() + listIndex);
  else
    std::erase_if(activeTargetList, [target](const Entry& e) { return e.key == target; });
}

void WaypointUIManager::NewPool(Object* prefab) {
  // Without a template the current pool stays in use, so asking for mission markers that have no
  // template changes nothing.
  if (!prefab) return;
  // Markers already out stay with their targets and come back to the new pool.
  auto pool = std::make_shared<Pool>();
  pool->prefab = prefab;
  markerPool = pool;
}

void WaypointUIManager::InitializePool() { NewPool(settings ? settings->GetMarkerPrefab() : nullptr); }
void WaypointUIManager::InitializeGorevPool() { NewPool(settings ? settings->GetMarkerGorevPrefab() : nullptr); }

WaypointMarkerUI* WaypointUIManager::Take() {
  Pool* pool = markerPool.get();
  if (!pool) return nullptr;
  // Idle markers may have been destroyed while they waited; dead references are popped until a
  // live one turns up or a new copy is needed.
  while (!pool->idle.empty()) {
    Ref<WaypointMarkerUI> m = pool->idle.back();
    pool->idle.pop_back();
    if (WaypointMarkerUI* live = m.get()) {
      Show(&live->object(), true);
      return live;
    }
  }
  Object* prefab = pool->prefab.get();
  RectTransform* parent = markerParentCanvas.get();
  if (!prefab || !parent) return nullptr;
  Object* o = world().Instantiate(*prefab, &parent->transform());
  o->name = prefab->name;
  auto* m = o->GetComponent<WaypointMarkerUI>();
  if (!m) {
    m = o->AddComponent<WaypointMarkerUI>();
    Log::Warn(Cat("WaypointUIManager: Added missing WaypointMarkerUI script to '", prefab->name, "' instance."));
  }
  ++pool->made;
  Show(o, true);
  return m;
}

void WaypointUIManager::Release(WaypointMarkerUI* marker) {
  Pool* pool = markerPool.get();
  if (!pool || int(pool->idle.size()) >= kPoolMax) {
    world().Destroy(&marker->object());
    return;
  }
  Show(&marker->object(), false);
  pool->idle.push_back(marker);
}

// Returns null for a destroyed marker as well as a missing one, which makes the update take a
// fresh marker and overwrite the stale entry.
WaypointMarkerUI* WaypointUIManager::MarkerOf(WaypointTarget* target) const {
  auto it = activeMarkers.find(target);
  return it == activeMarkers.end() ? nullptr : it->second.get();
}

void WaypointUIManager::InvokeUpdate() {
  if (!isInitialized || !settings) return;
  float now = float(Time::time());
  if (now < lastUpdateTime + settings->UpdateFrequency) return;
  Camera* cam = _cachedWaypointCamera.get();
  // Nothing to project with (between views, or the camera has gone).
  if (!cam || !cam->isActiveAndEnabled()) return;
  // Stamped only once a usable camera is found, so after a gap without one the next call updates
  // at once instead of waiting out the interval.
  lastUpdateTime = now;
  Vec3 eye = cam->transform().position();
  float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
  // Runs backwards so that erasing entry i does not shift those still to be visited; the check
  // below covers a list that shrank by more during the pass.
  for (int i = int(activeTargetList.size()) - 1; i >= 0; --i) {
    if (i >= int(activeTargetList.size())) continue;
    // A copy, since the entry's key is still needed while the list changes.
    Entry e = activeTargetList[size_t(i)];
    WaypointTarget* t = e.target.get();
    if (!t || !t->object().activeInHierarchy()) {
      TryReleaseMarker(e.key);
      activeTargetSet.erase(e.key);
      activeTargetList.erase(activeTargetList.begin() + i);
      continue;
    }
    Vec3 p = t->transform().position();
    // In 2D with z ignored, a target at offset (3, 4, 10) reads 5 rather than about 11.2.
    float distance = settings->GameMode == ProjectionMode::Mode2D && settings->IgnoreZAxisForDistance2D
                         ? glm::length(Vec2(p) - Vec2(eye))
                         : glm::length(p - eye);
    Vec3 sp = cam->WorldToScreenPoint(p);
    bool onScreen = sp.z > 0 && sp.x > 0 && sp.x < w && sp.y > 0 && sp.y < h;
    if (onScreen || settings->UseOffScreenIndicators) {
      WaypointMarkerUI* m = MarkerOf(e.key);
      if (!m) {
        m = Take();
        // Without a pool, template or canvas there is no marker; the target stays registered and
        // is tried again on the next update.
        if (!m) continue;
        activeMarkers[e.key] = m;
      }
      Show(&m->object(), true);
      m->UpdateDisplay(sp, onScreen, sp.z <= 0, cam, settings.get(), distance);
    } else {
      TryReleaseMarker(e.key);
    }
  }
}

// InitializePool uses the normal template, so a mission pool set earlier is replaced after the
// delay.
void WaypointUIManager::RoomChanged() {
  Invoke("FindAndRegisterInitialTargets", kRoomChangeDelay, [this] { FindAndRegisterInitialTargets(); });
  Invoke("InitializePool", kRoomChangeDelay, [this] { InitializePool(); });
}
void WaypointUIManager::OnPlayerEnteredRoom() { RoomChanged(); }
void WaypointUIManager::OnPlayerLeftRoom() { RoomChanged(); }

void WaypointUIManager::OnDestroy() {
  // The markers go with their canvas; only the bookkeeping is dropped here.
  isInitialized = false;
  // The handlers capture this manager, so they must be cut before it goes.
  enabled_.Disconnect();
  disabled_.Disconnect();
  activeMarkers.clear();
  activeTargetList.clear();
  activeTargetSet.clear();
  markerPool.reset();
}

// The targets' own registered flags are untouched, so one that is still flagged returns through a
// scan or RegisterTarget, not through another ActivateWaypoint. The new pool uses the normal
// template, even if mission markers were in use.
void WaypointUIManager::ResetManager() {
  // Markers in use go with their targets; idle ones are discarded with the pool.
  for (auto& [key, m] : activeMarkers)
    if (WaypointMarkerUI* live = m.get()) world().Destroy(&live->object());
  if (Pool* pool = markerPool.get())
    for (auto& m : pool->idle)
      if (WaypointMarkerUI* live = m.get()) world().Destroy(&live->object());
  activeMarkers.clear();
  activeTargetList.clear();
  activeTargetSet.clear();
  if (isInitialized && markerPool) InitializePool();
}

}  // namespace ravik
