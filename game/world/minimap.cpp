/*
 * Maps world positions onto a map picture and keeps an icon there for each registered player. The
 * map is shown either as a small window that follows the local player or as a full map that can be
 * dragged, zoomed and tapped; workAsNavigator tells which. Players find the map through
 * sceneInstance, registering in their Start and leaving in their OnDestroy, so the map's Awake has
 * to come first. Update then moves the icons while selfObject is active. All conversions depend on
 * mapImageSize, which SetupMapImage fills after a delay or at the first conversion that needs it.
 */
#include "game/world/minimap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/texture.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/common/pref_keys.hpp"

namespace ravik {

RAVIK_STATIC_RESET(MinimapStatics, [] { Map::sceneInstance = nullptr; });

namespace {

constexpr float kPinchFactor = 0.0015f;
constexpr float kWheelZoom = 0.25f;  // zoom per notch on the full map
constexpr float kIconReach = 0.95f;  // far icons sit just inside the radius
constexpr float kWindowInset = 10;   // canvas units from the corner

void Show(Object* o, bool on) {
  // Skips the call when the state already fits, so repeated calls do not switch the object again.
  if (o && o->activeSelf() != on) o->SetActive(on);
}
void Show(const Ref<Image>& i, bool on) {
  if (Image* x = i.get()) Show(&x->object(), on);
}

}  // namespace

int Map::Family() const {
  // The callback, when set, overrides the stored map choice; with neither a callback nor a store
  // the answer is 0.
  if (mapFamily) return mapFamily();
  PrefStore* p = PrefStore::Current();
  return p ? p->GetInt(keys::kMapID, 0) : 0;
}

const LevelMapSettings* Map::Settings() const {
  int f = Family();
  // Any family other than 0 or 1 has no settings. The conversions then return zero and the picture
  // is left alone.
  return f == 0 ? &levelMapSettings : (f == 1 ? &levelMapSettings2 : nullptr);
}

void Map::Awake() {
  workAsNavigator = false;
  sceneInstance = this;
  if (RectTransform* m = maskTransform.get())
    if (auto* mask = m->GetComponent<RectMask>()) mask->SetEnabled(true);
  if (RectTransform* t = targetIconOnMap.get())
    if (auto* img = t->GetComponent<Image>()) img->texture = storage.targetIcon;
}

void Map::Start() {
  Invoke("SetupMapImage", kSetupDelay, [this] { SetupMapImage(); });
  if (RectTransform* p = navigatorPlaceholder.get()) Show(&p->object(), false);
  Show(selfObject.get(), false);
}

void Map::OnDestroy() {
  if (sceneInstance.get() == this) sceneInstance = nullptr;
}

void Map::SetupMapImage() {
  const LevelMapSettings* s = Settings();
  Image* img = mapImage.get();
  if (!s || !s->mapSprite || !img) return;
  img->texture = s->mapSprite;
  // Image, container and map all take the texture's pixel size, so one map unit is one texture
  // pixel and the converted points can be used directly as icon positions.
  Vec2 size(float(s->mapSprite->width()), float(s->mapSprite->height()));
  if (RectTransform* r = img->rectTransform()) r->sizeDelta = size;
  mapImageSize = size;
  if (RectTransform* c = mapContainerTransform.get()) c->sizeDelta = size;
  if (RectTransform* m = mapTransform.get()) m->sizeDelta = size;
  if (Family() == 1) Log::Info("2.MAP SECİLDİ");
}

// The result counts from the picture's lower-left corner, with world z as the map's y. With offset
// 100, scale 2000 and a picture 1000 wide, world x 600 gives 500 / 2000 * 1000 = 250.
Vec2 Map::WorldToMinimapPosition(Vec3 p) {
  const LevelMapSettings* s = Settings();
  if (!s) return Vec2(0);
  if (mapImageSize == Vec2(0)) SetupMapImage();
  if (s->realMapScale.x == 0 || s->realMapScale.y == 0) return Vec2(0);
  return {(p.x - s->baseOffset.x) / s->realMapScale.x * mapImageSize.x,
          (p.z - s->baseOffset.y) / s->realMapScale.y * mapImageSize.y};
}

// The inverse of WorldToMinimapPosition: 250 on that same picture gives 600 again. The map holds
// no height, so y is 0.
Vec3 Map::MinimapToWorldPosition(Vec2 q) {
  const LevelMapSettings* s = Settings();
  if (!s) return Vec3(0);
  if (mapImageSize == Vec2(0)) SetupMapImage();
  // Here the picture's size is the divisor, where the other direction divides by the map scale.
  if (mapImageSize.x <= 0 || mapImageSize.y <= 0) return Vec3(0);
  return {s->baseOffset.x + q.x / mapImageSize.x * s->realMapScale.x, 0,
          s->baseOffset.y + q.y / mapImageSize.y * s->realMapScale.y};
}

void Map::OnPointerClick(const PointerEvent& e) {
  RectTransform* m = mapTransform.get();
  if (workAsNavigator || !m || !navigatorDestination) return;
  // The end of a drag is no tap.
  if (glm::length(e.position - e.pressPosition) > kTapSlop) return;
  Vec2 local;
  if (!m->ScreenToLocal(e.position, local)) return;
  // The local point counts from the pivot, which Follow moves about. Subtracting the rect's
  // minimum makes it count from the lower-left corner, as the conversion expects.
  navigatorDestination(MinimapToWorldPosition(local - m->rect().min));
}

RectTransform* Map::IconOf(NavigatorPlayer* p) const {
  auto it = playerIcons.find(p);
  return it == playerIcons.end() ? nullptr : it->second.get();
}

void Map::RegisterNavigatorPlayer(NavigatorPlayer* p) {
  // Registering twice would leave a second icon that nothing removes.
  if (!p || playerIcons.count(p)) return;
  if (p->inRoom && !p->hasNetworkView) return;
  navigatorPlayers.push_back(p);
  Object* tmpl = storage.iconTemplate.get();
  RectTransform* parent = mapTransform.get();
  RectTransform* icon = nullptr;
  if (tmpl && parent) {
    Object* o = world().Instantiate(*tmpl, &parent->transform());
    o->name = p->inRoom ? Cat("PlayerIcon_", p->actorNumber) : std::string("PlayerIcon_Local");
    o->SetActive(true);
    icon = o->GetComponent<RectTransform>();
    if (icon) {
      // Anchored to the lower-left corner, where the converted map positions have their origin.
      icon->SetAnchors({0, 0}, {0, 0});
      icon->anchoredPosition = Vec2(0);
    }
    if (auto* img = o->GetComponent<Image>()) {
      if (storage.playerIcon) img->texture = storage.playerIcon;
      img->color = p->IsLocal() ? localPlayerIconColor : remotePlayerIconColor;
    }
  }
  // Stored even when no icon could be made: the player then counts as registered, and Update
  // passes over the empty entry.
  playerIcons[p] = icon;
  if (p->IsLocal()) {
    localNavigatorPlayer = p;
    if (navigatorLocalPlayer) navigatorLocalPlayer(&p->object());
  }
}

void Map::UnregisterNavigatorPlayer(NavigatorPlayer* p) {
  auto it = playerIcons.find(p);
  // The key is a plain pointer and does not notice when the player goes, so the entry has to be
  // erased here.
  if (it != playerIcons.end()) {
    if (RectTransform* icon = it->second.get()) world().Destroy(&icon->object());
    playerIcons.erase(it);
  }
  // References whose player has already gone are swept out in the same pass.
  std::erase_if(navigatorPlayers, [p](const Ref<NavigatorPlayer>& n) { return n.get() == p || !n.get(); });
  if (localNavigatorPlayer.get() == p) localNavigatorPlayer = nullptr;
}

void Map::AddObjectToMap(std::shared_ptr<Texture> icon, Vec3 worldPosition, const std::string& iconName) {
  Object* tmpl = storage.iconTemplate.get();
  RectTransform* parent = mapTransform.get();
  if (!tmpl || !parent) return;
  Object* o = world().Instantiate(*tmpl, &parent->transform());
  o->name = iconName;
  o->SetActive(true);
  if (auto* rt = o->GetComponent<RectTransform>()) {
    rt->SetAnchors({0, 0}, {0, 0});
    // Placed once, as Update moves only the player icons. The conversion sets up the picture
    // itself if the delayed set-up has not run yet.
    rt->anchoredPosition = WorldToMinimapPosition(worldPosition);
  }
  if (auto* img = o->GetComponent<Image>(); img && icon) img->texture = std::move(icon);
  iconsAddedToMap.push_back(o);
}

// Removes the first icon with this name only; icons sharing a name need one call each.
void Map::RemoveObjectFromMap(const std::string& iconName) {
  for (auto it = iconsAddedToMap.begin(); it != iconsAddedToMap.end(); ++it)
    if (Object* o = it->get(); o && o->name == iconName) {
      world().Destroy(o);
      iconsAddedToMap.erase(it);
      // The erase has made the iterator invalid, so the loop must not go on.
      return;
    }
}

void Map::Update() {
  Object* self = selfObject.get();
  if (!self || !self->activeInHierarchy()) return;
  if (!workAsNavigator) PinchZoom();
  NavigatorPlayer* local = localNavigatorPlayer.get();
  // The local player's map point is the centre that far icons are pulled toward.
  Vec2 l = local ? WorldToMinimapPosition(local->Tracked().position()) : Vec2(0);
  float r = minimapRadius * kIconReach;
  float t = Clamp01(Time::deltaTime() * iconRotateSmooth);
  for (auto& [key, iconRef] : playerIcons) {
    RectTransform* icon = iconRef.get();
    NavigatorPlayer* p = nullptr;
    for (auto& n : navigatorPlayers)
      if (n.get() == key) p = n.get();
    if (!icon || !p) continue;  // gone: skipped until it unregisters
    Vec2 q = WorldToMinimapPosition(p->Tracked().position());
    if (local && p != local) {
      Vec2 d = q - l;
      // With a radius of 100 the reach is 95: a player 300 units to the right is drawn 95 units to
      // the right, so the direction stays true.
      if (glm::length(d) > r) d = glm::normalize(d) * r;
      q = l + d;
    }
    icon->anchoredPosition = q;
    float z = icon->transform().localEulerAngles().z;
    // Yaw grows clockwise seen from above, while a positive z rotation turns an icon the other
    // way.
    float want = -p->Tracked().eulerAngles().y;
    icon->transform().SetLocalRotation(Euler(0, 0, LerpAngle(z, want, t)));
  }
  if (workAsNavigator && local) Follow();
}

void Map::Follow() {
  NavigatorPlayer* local = localNavigatorPlayer.get();
  RectTransform* m = mapTransform.get();
  if (!local || !m || mapImageSize.x <= 0 || mapImageSize.y <= 0) return;
  // The player's point is the map's pivot, held at the window's middle.
  Vec2 p = WorldToMinimapPosition(local->Tracked().position());
  // The pivot is a fraction of the picture: a player at 250 on a width of 1000 gives 0.25.
  m->pivot = p / mapImageSize;
  m->anchoredPosition = Vec2(0);
  m->transform().SetLocalRotation(Quat(1, 0, 0, 0));
}

void Map::PinchZoom() {
  Input* in = Input::Current();
  std::vector<const Finger*> touches;
  if (in)
    for (const Finger& f : in->fingers())
      if (f.touch && f.down && !f.pressed) touches.push_back(&f);
  // Letting go of a finger ends the pinch, so the next one starts from a fresh distance.
  if (touches.size() < 2) {
    isPinching = false;
    return;
  }
  float d = glm::length(touches[0]->position - touches[1]->position);
  // The first frame with two fingers only records their distance; zooming at once would jump by
  // the gap from an earlier pinch.
  if (isPinching) {
    // At a zoom speed of 1, spreading the fingers by 100 more pixels adds 0.15.
    zoomValue =
        std::clamp(zoomValue + storage.mapZoomSpeed * (d - lastTouchDistance) * kPinchFactor, kMinZoom, kMaxZoom);
    // Remembered for ShowAsMap, which takes it up when it switches back to the navigator.
    lastPlayerZoom = zoomValue;
    ApplyZoom();
  }
  lastTouchDistance = d;
  isPinching = true;
}

void Map::OnScroll(float notches, Vec2) {
  if (workAsNavigator) return;
  zoomValue = std::clamp(zoomValue + notches * kWheelZoom, kMinZoom, kMaxZoom);
  lastPlayerZoom = zoomValue;
  ApplyZoom();
}

void Map::ApplyZoom() {
  if (RectTransform* c = mapContainerTransform.get()) c->transform().SetLocalScale(Vec3(zoomValue));
  if (navigatorMapMoved) navigatorMapMoved();
}

void Map::OnDrag(const PointerEvent& e) {
  if (workAsNavigator || !storage.allowDragMapByMouse) return;
  Input* in = Input::Current();
  // Two fingers are a pinch, and dragging at the same time would slide the map away under it.
  if (in && in->touchCount() > 1) return;
  RectTransform* c = mapContainerTransform.get();
  if (!c) return;
  // The drag comes in screen pixels and the position is in canvas units, hence the division below.
  float scale = c->scaleFactor() > 0 ? c->scaleFactor() : 1.f;
  float s = c->transform().localScale().x;
  // Half the picture at its present zoom: 1000 units wide at zoom 2 may move 1000 either way, so
  // an edge can reach the middle but not pass it.
  Vec2 limit = mapImageSize * 0.5f * s;
  Vec2 p = c->anchoredPosition + e.delta / scale;
  c->anchoredPosition = {std::clamp(p.x, -limit.x, limit.x), std::clamp(p.y, -limit.y, limit.y)};
  if (navigatorMapMoved) navigatorMapMoved();
}

void Map::PlaceMask(bool small) {
  RectTransform* m = maskTransform.get();
  if (!m) return;
  if (!small) {
    // Anchors on opposite corners with no extra size make the mask fill its parent.
    m->SetAnchors({0, 0}, {1, 1});
    m->pivot = Vec2(0.5f);
    m->anchoredPosition = Vec2(0);
    m->sizeDelta = Vec2(0);
    return;
  }
  if (RectTransform* p = navigatorPlaceholder.get()) {
    // The placeholder is hidden in Start and serves only as a layout to copy.
    m->pivot = p->pivot;
    m->SetAnchors(p->anchorMin, p->anchorMax);
    m->anchoredPosition = p->anchoredPosition;
    m->sizeDelta = p->sizeDelta;
    return;
  }
  // The bottom-right corner, a little in.
  m->SetAnchors({1, 0}, {1, 0});
  m->pivot = {1, 0};
  m->anchoredPosition = {-kWindowInset, kWindowInset};
  m->sizeDelta = kWindow;
}

void Map::ResetContainer() {
  if (RectTransform* c = mapContainerTransform.get()) {
    c->anchoredPosition = Vec2(0);
    c->transform().SetLocalScale(Vec3(1));
    c->transform().SetLocalRotation(Quat(1, 0, 0, 0));
  }
  if (RectTransform* m = mapTransform.get()) {
    m->anchoredPosition = Vec2(0);
    // Follow leaves the pivot on the player's point; the middle is the neutral state both views
    // start from.
    m->pivot = Vec2(0.5f);
    m->transform().SetLocalRotation(Quat(1, 0, 0, 0));
  }
}

void Map::ShowAsNavigator() {
  // Each call flips the visibility, so a second one hides the map again. The navigator settings
  // below are applied either way.
  if (Object* self = selfObject.get()) Show(self, !self->activeSelf());
  if (RectTransform* c = mapContainerTransform.get()) c->anchoredPosition = Vec2(0);
  PlaceMask(true);
  workAsNavigator = true;
  minimapRadius = kNavigatorRadius;
  zoomValue = storage.navigatorZoom;
  if (mapImageSize == Vec2(0)) SetupMapImage();
  ApplyZoom();
}

void Map::ShowAsMap() {
  // Flipped first, so the branches below read the new state: true means the small window has just
  // been chosen.
  workAsNavigator = !workAsNavigator;
  if (RectTransform* m = maskTransform.get())
    if (auto* mask = m->GetComponent<RectMask>()) mask->SetEnabled(!mask->enabled());
  if (workAsNavigator) {
    zoomValue = lastPlayerZoom;
    ApplyZoom();
    SetupMapImage();
    Show(customNavigatorBG, true);
    Show(customNavigatorFG, false);
    Show(customNavigatorBG_kucuk, false);
    PlaceMask(true);
    ResetContainer();
    minimapRadius = kNavigatorRadius;
  } else {
    ResetContainer();
    PlaceMask(false);
    zoomValue = 1;
    // Has to come after ResetContainer, and it also tells the listener that the map has moved.
    ApplyZoom();
    Show(customNavigatorBG, false);
    Show(customNavigatorBG_kucuk, true);
    Show(customNavigatorFG, true);
    // Run once here, so the full map opens with the local player in the middle; after that Update
    // leaves the map to the player's drags.
    if (localNavigatorPlayer.get()) Follow();
    minimapRadius = kFullMapRadius;
  }
}

Transform& NavigatorPlayer::Tracked() const {
  Object* body = onFoot.get();
  // While the walking body is active, the icon follows it; otherwise it follows this component's
  // own object.
  return body && body->activeInHierarchy() ? body->transform() : transform();
}

void NavigatorPlayer::Start() {
  // Tried only once: with no map at this moment the player gets no icon unless something registers
  // it later.
  if (Map* m = Map::sceneInstance.get()) m->RegisterNavigatorPlayer(this);
}

void NavigatorPlayer::OnDestroy() {
  if (Map* m = Map::sceneInstance.get()) m->UnregisterNavigatorPlayer(this);
}

}  // namespace ravik
