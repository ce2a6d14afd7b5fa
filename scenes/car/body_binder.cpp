// Dresses a placed car body from its node names and extras (docs/content.md):
// option nodes carry `slot` and `option`, material looks name a `material`
// and its `targets`, lamps a `lamp` kind and `lens`, wheels `wheel`, camera
// anchors `cameraAnchor`. A hand-made body with the same names binds alike;
// a slot whose nodes are missing simply has no options on that model.
#include <cmath>
#include <functional>
#include <optional>
#include <map>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/anim/two_bone_ik.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/model_animation.hpp"
#include "engine/assets/model_objects.hpp"
#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"
#include "game/flow/content_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/render/light.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_batch.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/video/video_player.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/cabin/cockpit_sway.hpp"
#include "game/cabin/dash_lights.hpp"
#include "game/cabin/doors.hpp"
#include "game/cabin/driver_ik.hpp"
#include "game/cabin/heavy_cabin.hpp"
#include "vehicle/pardo/dash_widgets.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"
#include "vehicle/core/body_lamps.hpp"
#include "game/cabin/siren.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_effects.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/sound_sources.hpp"
#include "game/cabin/power_window.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/customize_loader.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "scenes/car/car_object.hpp"

namespace ravik {

namespace {

using M = NEW_RAVIK_Yeni_Modifiye_2;
using Lamp = cabin::Zelto_Light;
constexpr int kMaxOptions = 64;  // more than any model carries; a bigger index is a broken file
constexpr const char* kDriverTemplate = "driver";
constexpr const char* kDrivePose = "drive";
constexpr const char* kCrossPose = "drive_cross";
constexpr const char* kHandBlend = "HandBlend";
constexpr float kSeatedHipHeight = 0.48f;     // m above the driver template's origin in its seated clips
constexpr float kLodNear = 15, kLodFar = 60;  // m, when the body does not say
constexpr float kCarHeight = 1.5f;            // m, for the screen share of a level
constexpr float kLodCull = 0.002f;            // below this share of the view nothing is drawn
constexpr float kKneeLift = 0.35f;            // m the knee hint stands above the hip-to-foot line
constexpr float kDoorSwing = 0.6f;            // s a door takes to swing open or shut
constexpr float kPaneDrop = 0.92f;            // of its height the driver's pane winds down
// The gear strip's cells and the "Vites" value that lights each: the first
// gear (and reverse) at -0.5, then half a step a gear from the second at 1.5.
constexpr int kStripCells = 5;
constexpr float kVitesAt[kStripCells] = {-0.5f, 1.5f, 2.0f, 2.5f, 3.0f};
constexpr const char* kVites = "Vites";
constexpr float kCharmMass = 1, kCharmReach = 0.155f;   // kg, m from the hinge to the charm
constexpr float kNeedleRest = 135, kNeedleSweep = 240;  // degrees, as the cabin's dials are drawn
constexpr float kSpeedFull = 240, kRpmFull = 8000;      // what a full sweep reads on the heavy dials
constexpr float kElbowOut = 0.45f, kElbowUp = 0.15f;    // m from the hip: where the elbows bend towards

struct Target {
  Ref<MeshRenderer> renderer;
  int slot;
};
struct Look {
  std::shared_ptr<Material> material, inner;
  std::vector<Target> targets, innerTargets;
  Color gauge = Color::White(), led = Color::White();
  TexturePtr anim, emission;  // an LED look's running strip and diode mask
};

template <class R>
R& OptionAt(std::vector<R>& list, int opt) {
  if (static_cast<int>(list.size()) <= opt) list.resize(static_cast<size_t>(opt) + 1);
  return list[static_cast<size_t>(opt)];
}

template <class R>
void AddItem(std::vector<R>& list, int opt, Object* o) {
  if constexpr (requires(R r) { r.items.push_back(Ref<Object>()); }) OptionAt(list, opt).items.push_back(o);
}

template <class R>
void AddLook(std::vector<R>& list, int opt, const Look& look) {
  R& r = OptionAt(list, opt);
  auto fill = [](Renderers& rs, std::vector<int>& is, const std::vector<Target>& ts) {
    for (const Target& t : ts) {
      rs.push_back(t.renderer);
      is.push_back(t.slot);
    }
  };
  if constexpr (std::is_same_v<R, M::TextureLook>) {
    r.lookMaterial = look.material;
    fill(r.modelMesh, r.modelIndex, look.targets);
  } else if constexpr (std::is_same_v<R, M::LedLook>) {
    r.lookMaterial = look.material;
    r.newAnimTexture = look.anim;
    r.newEmissionTexture = look.emission;
    fill(r.ledMesh, r.meshIndex, look.targets);
  } else if constexpr (std::is_same_v<R, M::GogusTexture>) {
    r.lookMaterial = look.material;
    r.gostergeColor = look.gauge;
    r.ledColor = look.led;
    fill(r.gogusModel, r.gogusIndex, look.targets);
  } else if constexpr (std::is_same_v<R, M::KoltukTexture>) {
    r.koltukDisMaterial = look.material;
    r.koltukIcMaterial = look.inner;
    fill(r.koltukDisModel, r.koltukDisIndex, look.targets);
    fill(r.koltukIcModel, r.koltukIcIndex, look.innerTargets);
  } else if constexpr (std::is_same_v<R, M::OnSagTexture>) {
    r.lookMaterial = look.material;
    fill(r.onSagModel, r.onSagIndex, look.targets);
  } else if constexpr (std::is_same_v<R, M::OnSolTexture>) {
    r.lookMaterial = look.material;
    fill(r.onSolModel, r.onSolIndex, look.targets);
  } else if constexpr (std::is_same_v<R, M::ArkaSagTexture>) {
    r.lookMaterial = look.material;
    fill(r.arkaSagModel, r.arkaSagIndex, look.targets);
  } else if constexpr (std::is_same_v<R, M::ArkaSolTexture>) {
    r.lookMaterial = look.material;
    fill(r.arkaSolModel, r.arkaSolIndex, look.targets);
  }
}

// Calls fn(list) with the option list of the slot.
template <class F>
void WithList(M& m, const SlotInfo& s, F&& fn) {
#define RAVIK_WITH_LIST(kind, kindName, fld, list, ...) \
  if (s.field == #fld) return fn(m.list);
#define RAVIK_WITH_DOOR_LIST(fld, list, ...) \
  if (s.field == #fld) return fn(m.list);
  RAVIK_PART_SLOTS(RAVIK_WITH_LIST)
  RAVIK_DOOR_SLOTS(RAVIK_WITH_DOOR_LIST)
#undef RAVIK_WITH_LIST
#undef RAVIK_WITH_DOOR_LIST
}

void Walk(Object& o, const std::function<void(Object&)>& fn) {
  fn(o);
  for (Transform* c : o.transform().children()) Walk(c->object(), fn);
}

Color ParseColor(const std::string& json, Color fallback) {
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_array() || j.size() < 3) return fallback;
  for (const auto& v : j)
    if (!v.is_number()) return fallback;
  return Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f);
}

std::vector<std::string> ParseNames(const std::string& json) {
  std::vector<std::string> out;
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_array()) return out;
  for (const auto& v : j)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

std::optional<Lamp::LightType> LampType(const std::string& name) {
  static const std::map<std::string, Lamp::LightType, std::less<>> kinds = {
      {"HeadLight", Lamp::LightType::HeadLight},         {"BrakeLight", Lamp::LightType::BrakeLight},
      {"ReverseLight", Lamp::LightType::ReverseLight},   {"Indicator", Lamp::LightType::Indicator},
      {"ParkLight", Lamp::LightType::ParkLight},         {"External", Lamp::LightType::External},
      {"UzunHeadLight", Lamp::LightType::UzunHeadLight}, {"AmericanParkLight", Lamp::LightType::AmericanParkLight},
      {"FogLight", Lamp::LightType::FogLight},           {"IcLight", Lamp::LightType::IcLight},
      {"GogusLight", Lamp::LightType::GogusLight}};
  auto it = kinds.find(name);
  if (it == kinds.end()) return std::nullopt;
  return it->second;
}

class Binder {
 public:
  Binder(Object& body, Object& root) : body_(body), root_(root) {
    if (auto* ref = body.GetComponentInChildren<ModelMeshRef>(true)) model_ = ref->model;
    rootSlots_ = root.GetComponent<M>();
    hub_ = root.GetComponent<AllCars_Player>();
    // The reach data are the body's: a new body brings its own.
    if (hub_) hub_->ElSinyal_Class.clear();
    // So are the sticker holders, which the root keeps.
    if (rootSlots_) rootSlots_->arkaKapiCamRavikitemParents.clear();
    rootDash_ = root.GetComponent<NEW_RAVIK_dashLight>();
    if (rootDash_)
      for (auto* list : {&rootDash_->lightImage, &rootDash_->fogImage, &rootDash_->leftIndi, &rootDash_->rightIndi,
                         &rootDash_->hazardIndi})
        list->clear();
    own_ = body.AddComponent<M>();  // the body's own option lists
    loader_ = body.AddComponent<NEW_RAVIK_CustomizeLoader>();
    loader_->Parent_Modifiye = own_;
  }

  void Run() {
    Walk(body_, [this](Object& o) {
      byName_[o.name].push_back(&o);
      for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) renderers_.push_back(r);
    });
    Walk(body_, [this](Object& o) {
      if (const NodeExtras* x = o.GetComponent<NodeExtras>()) Node(o, *x);
    });
    BindLods();
    BindDriver();
    BindClutchFoot();
    BindWindow();
    BindHands();
    BindPedalFoot();
    // Lamps last: their lenses are found among all of the body's renderers.
    for (auto& [o, x] : lamps_) BindLamp(*o, *x);
    BindLightBar();
    for (auto& [o, x] : doors_) BindDoor(*o, *x);
    BindHeavyCluster();
    if (hub_) loader_->wheelAnchors = {hub_->FL, hub_->FR, hub_->RL, hub_->RR};
    // The parts that stand still draw merged: a draw for each material, not
    // one for each part.
    body_.AddComponent<MeshBatch>();
  }

 private:
  int Interior(Object& o) const {
    for (Transform* t = &o.transform(); t; t = t->parent())
      if (t->object().name.rfind("interior_", 0) == 0) {
        int v = -1;
        return ParseInt(std::string_view(t->object().name).substr(9), v) ? v : -1;
      }
    return -1;
  }

  Arac_Ic_Modifiye* Cabin(int v) {
    if (v < 0 || v >= kMaxOptions) return nullptr;
    return &OptionAt(own_->aracIcModifiye, v);
  }

  std::shared_ptr<Material> MaterialNamed(const std::string& name) {
    if (name.empty() || !model_) return nullptr;
    if (auto it = looks_.find(name); it != looks_.end()) return it->second;
    for (const ModelMaterial& mm : model_->materials) {
      if (mm.name != name) continue;
      auto mat = Material::Create("Standard");
      mat->name = mm.name;
      mat->SetColor("_BaseColor", mm.baseColor);
      mat->SetFloat("_Metallic", mm.metallic);
      mat->SetFloat("_Smoothness", 1 - mm.roughness);
      mat->doubleSided = mm.doubleSided;
      if (mm.emissive != Vec3(0))
        mat->SetColor("_EmissionColor", Color(mm.emissive.x, mm.emissive.y, mm.emissive.z, 1));
      return looks_[name] = mat;
    }
    Log::Warn(Cat(body_.name, ": no material '", name, "' for a look"));
    return nullptr;
  }

  // Every material slot of every renderer on the nodes so named, or so
  // named with a suffix (`<list>_<I>_<suffix>`), and below them.
  std::vector<Target> Targets(const std::vector<std::string>& names, int only = -1) {
    std::vector<Target> out;
    for (const std::string& n : names) {
      std::vector<Object*> found;
      for (auto it = byName_.lower_bound(n); it != byName_.end() && it->first.compare(0, n.size(), n) == 0; ++it)
        if (it->first.size() == n.size() || it->first[n.size()] == '_')
          found.insert(found.end(), it->second.begin(), it->second.end());
      for (Object* o : found)
        Walk(*o, [&](Object& d) {
          for (MeshRenderer* r : d.GetComponents<MeshRenderer>())
            for (int k = 0; k < static_cast<int>(r->sharedMaterials.size()); ++k)
              if (only < 0 || k == only) out.push_back({r, k});
        });
    }
    return out;
  }

  // `X_LOD1` and `X_LOD2` nodes are the far levels of the whole body; the
  // root's `lodDistances` say where they take over.
  void BindLods() {
    std::vector<Ref<MeshRenderer>> levels[3];
    auto levelOf = [](const Object& o) {
      for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const std::string& n = t->object().name;
        if (n.size() > 5 && n.compare(n.size() - 5, 5, "_LOD1") == 0) return 1;
        if (n.size() > 5 && n.compare(n.size() - 5, 5, "_LOD2") == 0) return 2;
      }
      return 0;
    };
    for (MeshRenderer* r : renderers_) levels[levelOf(r->object())].push_back(r);
    if (levels[1].empty() && levels[2].empty()) return;  // a hand-made body without LODs
    float near = kLodNear, far = kLodFar;
    if (const NodeExtras* x = body_.GetComponent<NodeExtras>()) {
      auto d = nlohmann::json::parse(x->GetString("lodDistances"), nullptr, false);
      if (d.is_array() && d.size() == 2 && d[0].is_number() && d[1].is_number() && d[0].get<float>() > 0 &&
          d[1].get<float>() > d[0].get<float>()) {
        near = d[0].get<float>();
        far = d[1].get<float>();
      }
    }
    // The share of a 60 degree view that a car-sized thing fills at a distance.
    auto share = [](float distance) { return kCarHeight / (2 * distance * std::tan(glm::radians(30.f))); };
    auto* lod = body_.AddComponent<LODGroup>();
    lod->levels = {{share(near), levels[0]}, {share(far), levels[1]}, {kLodCull, levels[2]}};
  }

  // The seated driver, from the content's driver template, wears the
  // wardrobe slots; its lists are the car's own (they stay with the car
  // root, not the body), so they are filled on the root's slot model.
  void BindDriver() {
    NEW_RAVIK_CarBundleManager* content = NEW_RAVIK_CarBundleManager::Instance.get();
    auto seat = byName_.find("seat_driver");
    if (!content || !rootSlots_ || seat == byName_.end()) return;
    auto tpl = content->GetPrefab(kDriverTemplate);
    if (!tpl) return;
    auto clips = ModelClips(*tpl);
    // The driver seen from outside, and the one seen from the seat: the same
    // person with the head folded away, since the cockpit camera is inside it.
    auto seatDriver = [&](const char* name) -> Object* {
      Object* d = BuildModel(*World::Current(), tpl, &seat->second.front()->transform());
      if (!d) return nullptr;
      d->name = name;
      // The seat point is the driver's hip; seated, the hips sit this high above the feet.
      d->transform().SetLocalPose(Vec3(0, -kSeatedHipHeight, 0), Quat(1, 0, 0, 0));
      auto drive = clips.find(kDrivePose);
      auto cross = clips.find(kCrossPose);
      if (drive != clips.end()) {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddFloat(kHandBlend, 0);
        if (cross != clips.end())
          ctl->AddBlendState(kDrivePose, kHandBlend, "", {{drive->second, Vec2(0)}, {cross->second, Vec2(1, 0)}});
        else
          ctl->AddState(kDrivePose, drive->second);
        d->AddComponent<Animator>(ctl);
      }
      return d;
    };
    Object* driver = seatDriver("driver_outside");
    Object* seated = seatDriver("driver_seat");
    if (!driver || !seated) return;
    if (Transform* head = seated->transform().FindDeep("head")) head->SetLocalScale(Vec3(0));
    seated->SetActive(false);
    drivers_ = {driver, seated};
    if (hub_) {
      hub_->arabadakiKarakter = driver;
      hub_->surenKarakter = {seated};
      hub_->surenAyak = nullptr;
    }
    M& m = *rootSlots_;
    m.karakterSapka.clear();
    m.karakterGozluk.clear();
    m.karakterGoz.clear();
    m.karakterTen.clear();
    m.karakterElbise.clear();
    m.karakterPantalon.clear();
    m.karakterAyakkabi.clear();
    // Every copy of the driver wears them: the one seen from outside and, on
    // the map, the walker that gets out of the car.
    std::vector<Object*> wearers{driver};
    if (hub_)
      if (Object* walker = hub_->FPS_KARAKTER.get()) wearers.push_back(walker);
    for (Object* wearer : wearers) {
      std::map<std::string, std::vector<Object*>, std::less<>> driverNodes;
      Walk(*wearer, [&](Object& o) { driverNodes[o.name].push_back(&o); });
      Walk(*wearer, [&](Object& o) {
        const NodeExtras* x = o.GetComponent<NodeExtras>();
        if (!x || !x->Has("slot") || !x->Has("option")) return;
        const std::string field = x->GetString("slot");
        const int opt = x->GetInt("option", -1);
        if (opt < 0 || opt >= kMaxOptions) return;
        // A look: the packed picture on the material slot it names, on its targets.
        TexturePtr picture;
        Renderers renderers;
        std::vector<int> slots;
        if (x->Has("picture") && content->loadedBundle()) {
          picture = content->loadedBundle()->Picture(x->GetString("picture"));
          const std::string replaces = x->GetString("replaces");
          for (const std::string& t : ParseNames(x->GetString("targets")))
            if (auto it = driverNodes.find(t); it != driverNodes.end())
              for (Object* target : it->second)
                for (MeshRenderer* r : target->GetComponents<MeshRenderer>())
                  for (int k = 0; k < static_cast<int>(r->sharedMaterials.size()); ++k)
                    if (r->sharedMaterials[static_cast<size_t>(k)] &&
                        r->sharedMaterials[static_cast<size_t>(k)]->name == replaces) {
                      renderers.push_back(r);
                      slots.push_back(k);
                    }
        }
        auto wear = [&](auto& list, auto skin, auto model, auto index, bool withItems) {
          auto& r = OptionAt(list, opt);
          if constexpr (requires { r.items; })
            if (withItems) r.items.push_back(&o);
          if (picture) {
            r.*skin = picture;
            (r.*model).insert((r.*model).end(), renderers.begin(), renderers.end());
            (r.*index).insert((r.*index).end(), slots.begin(), slots.end());
          }
        };
        using E = M::KarakterElbise;
        using P = M::KarakterPantalon;
        if (field == "KarakterSapkaID")
          wear(m.karakterSapka, &M::KarakterSapka::sapkaSkin, &M::KarakterSapka::SkinnedsapkaModel,
               &M::KarakterSapka::sapkaIndex, true);
        if (field == "KarakterGozlukID")
          wear(m.karakterGozluk, &M::KarakterGozluk::gozlukSkin, &M::KarakterGozluk::SkinnedgozlukModel,
               &M::KarakterGozluk::gozlukIndex, true);
        if (field == "KarakterGozID")
          wear(m.karakterGoz, &M::KarakterGoz::gozSkin, &M::KarakterGoz::SkinnedgozModel, &M::KarakterGoz::gozIndex,
               true);
        if (field == "KarakterTenID")
          wear(m.karakterTen, &M::KarakterTen::tenSkin, &M::KarakterTen::SkinnedtenModel, &M::KarakterTen::tenIndex,
               true);
        if (field == "KarakterElbiseID")
          wear(m.karakterElbise, &E::elbiseSkin, &E::SkinnedelbiseModel, &E::elbiseIndex, false);
        if (field == "KarakterPantalonID")
          wear(m.karakterPantalon, &P::pantalonSkin, &P::SkinnedpantalonModel, &P::pantalonIndex, false);
        if (field == "KarakterAyakkabiID")
          wear(m.karakterAyakkabi, &P::pantalonSkin, &P::SkinnedpantalonModel, &P::pantalonIndex, false);
      });
    }
  }

  // The gear lever of a cabin and its three poses.
  void Lever(Object& o, const NodeExtras& x) {
    const int v = Interior(o);
    if (!hub_ || v < 0 || v >= kMaxOptions) return;
    const std::string point = x.GetString("point");
    const bool lever = x.Has("gearLever");
    if (!lever && point != "vitesNormal" && point != "vitesIleri" && point != "vitesGeri" &&
        point != "depriyajNormal" && point != "depriyajBasma")
      return;
    if (point == "depriyajNormal" || point == "depriyajBasma") {
      // Every cabin has the same footwell; the first one's poses serve.
      auto& poses = clutchPoses_[v];
      (point == "depriyajNormal" ? poses.first : poses.second) = &o;
      return;
    }
    AllCars_Player::elSinyal_Class& r = OptionAt(hub_->ElSinyal_Class, v);
    if (lever) r.vitesModel = &o;
    if (point == "vitesNormal") r.vitesNormal = &o;
    if (point == "vitesIleri") r.vitesIleri = &o;
    if (point == "vitesGeri") r.vitesGeri = &o;
  }

  // The driver's left foot follows a target that moves between the clutch
  // poses (the cabin's clutch-foot logic moves it); the leg bends to reach it.
  void BindClutchFoot() {
    if (!hub_) return;
    Object* rest = nullptr;
    Object* pressed = nullptr;
    for (auto& [v, poses] : clutchPoses_)
      if (poses.first && poses.second) {
        rest = poses.first;
        pressed = poses.second;
        break;
      }
    if (!rest || !pressed) return;
    Transform* parent = rest->transform().parent();
    Object* foot = World::Current()->Create("DebriyajAyak", parent);
    foot->transform().SetPositionAndRotation(rest->transform().position(), rest->transform().rotation());
    hub_->DebriyajAyak = foot;
    hub_->depriyajNormal = rest;
    hub_->depriyajBasma = pressed;
    Object* driver = hub_->arabadakiKarakter.get();
    if (!driver) return;
    Transform* hip = driver->transform().FindDeep("upperLeg_L");
    Transform* knee = driver->transform().FindDeep("lowerLeg_L");
    Transform* ankle = driver->transform().FindDeep("foot_L");
    if (!hip || !knee || !ankle) return;
    // The knee bends up and forward, as a seated driver's does.
    Object* hint = World::Current()->Create("DebriyajDiz", parent);
    auto seat = byName_.find("seat_driver");
    Vec3 hipAt = seat != byName_.end() ? seat->second.front()->transform().position() : hip->position();
    hint->transform().SetPosition(0.5f * (hipAt + rest->transform().position()) + root_.transform().up() * kKneeLift);
    auto* ik = driver->AddComponent<TwoBoneIK>();
    ik->root = &hip->object();
    ik->mid = &knee->object();
    ik->tip = &ankle->object();
    ik->target = foot;
    ik->hint = hint;
    ik->targetRotationWeight = 0;  // the clip keeps the foot's angle
  }

  AllCars_Player::elSinyal_Class* Reach(int v) {
    if (!hub_ || v < 0 || v >= kMaxOptions) return nullptr;
    return &OptionAt(hub_->ElSinyal_Class, v);
  }

  Object* PointOf(int v, std::string_view role) {
    auto c = points_.find(v);
    if (c == points_.end()) return nullptr;
    auto p = c->second.find(role);
    return p == c->second.end() ? nullptr : p->second;
  }

  // An arm of a driver bent by IK towards a target that starts at `rest`;
  // the elbow bends out and down towards `hint`.
  TwoBoneIK* Arm(Object& driver, const char* side, Object* target, Object* hint) {
    Transform* up = driver.transform().FindDeep(Cat("upperArm_", side));
    Transform* low = driver.transform().FindDeep(Cat("lowerArm_", side));
    Transform* hand = driver.transform().FindDeep(Cat("hand_", side));
    if (!up || !low || !hand || !target) return nullptr;
    auto* ik = driver.AddComponent<TwoBoneIK>();
    ik->root = &up->object();
    ik->mid = &low->object();
    ik->tip = &hand->object();
    ik->target = target;
    ik->hint = hint;
    ik->targetRotationWeight = 0;  // the hand follows the forearm until it reaches for something
    return ik;
  }

  // The driver's hands on the wheel: one IK target a hand, shared by the
  // driver seen from the seat and from outside, each starting at its rest
  // on the wheel. Every cabin names the rests, the horn and the poses the
  // hands reach for; the seat's IK drives the cabin's hand animation.
  void BindHands() {
    if (drivers_.size() < 2 || !hub_) return;
    auto seat = byName_.find("seat_driver");
    if (seat == byName_.end()) return;
    Transform& seatT = seat->second.front()->transform();
    auto* ikc = root_.GetComponent<NEW_RAVIK_Player_IKController>();
    for (auto& [v, roles] : points_) {
      Arac_Ic_Modifiye* c = Cabin(v);
      Object* restR = PointOf(v, "originalPos_EL1");
      Object* restL = PointOf(v, "El1_sinyalOrjinalKonum");
      if (!c || !restR || !restL) continue;
      Object* cabinRoot = restR;
      while (cabinRoot->transform().parent() && Interior(*cabinRoot) == v && cabinRoot->name.rfind("interior_", 0) != 0)
        cabinRoot = &cabinRoot->transform().parent()->object();
      Object* targetR = World::Current()->Create("hand_R_ik", &restR->transform());
      Object* targetL = World::Current()->Create("hand_L_ik", &restL->transform());
      Object* hintR = World::Current()->Create("elbow_R_hint", &cabinRoot->transform());
      Object* hintL = World::Current()->Create("elbow_L_hint", &cabinRoot->transform());
      const Vec3 hip = seatT.position(), side = root_.transform().right(), up = root_.transform().up();
      hintR->transform().SetPosition(hip + side * kElbowOut + up * kElbowUp);
      hintL->transform().SetPosition(hip - side * kElbowOut + up * kElbowUp);
      TwoBoneIK* right = nullptr;
      TwoBoneIK* left = nullptr;
      for (size_t k = 0; k < drivers_.size(); ++k) {
        TwoBoneIK* r = Arm(*drivers_[k], "R", targetR, hintR);
        TwoBoneIK* l = Arm(*drivers_[k], "L", targetL, hintL);
        if (k == 1) right = r, left = l;
      }
      Animator* anim = drivers_[1]->GetComponent<Animator>();
      // One rig serves both hand sets.
      c->SagEltwoBoneIK_EL1 = right;
      c->EL1_SolSinyal_TWOBONE_IK = left;
      c->steerAnim_EL1 = c->steerAnim_EL2 = anim;
      c->kornaPos_EL1 = c->kornaPos_EL2 = PointOf(v, "kornaPos_EL1");
      c->originalPos_EL1 = c->originalPos_EL2 = restR;
      c->El1_sinyalOrjinalKonum = restL;
      if (AllCars_Player::elSinyal_Class* r = Reach(v)) {
        r->EL1_solDireksiyonKonum_orjinal = restR;
        r->solEl_sinyalEl_Konum = PointOf(v, "solEl_sinyalEl_Konum");
        r->solEl_camEl_Konum = PointOf(v, "solEl_camEl_Konum");
        r->solEl_kapaliSinyal = PointOf(v, "solEl_kapaliSinyal");
        r->solEl_sagSinyal = PointOf(v, "solEl_sagSinyal");
      }
      if (ikc && v < kMaxOptions) {
        auto& h = OptionAt(ikc->handlePosList, v);
        h.hazardPos_EL1 = h.hazardPos_EL2 = PointOf(v, "hazardPos");
        h.startEnginePos_EL1 = h.startEnginePos_EL2 = PointOf(v, "startEnginePos");
        h.lightPos_EL1 = h.lightPos_EL2 = PointOf(v, "lightPos");
        // The reach guide is the elbow's hint; it stays where it is.
        h.elKonum_EL1 = h.elKonum1_EL1 = h.elKonum2_EL1 = hintR;
        h.elKonum_EL2 = h.elKonum1_EL2 = h.elKonum2_EL2 = hintR;
        if (Object* g = PointOf(v, "vitesPos")) h.vitesPos_EL1 = h.vitesPos_EL2 = {g};
        if (v == 0) ikc->originalVitesPos = nullptr;
      }
    }
  }

  // The right foot follows its target between the cabin's rest, gas and
  // brake poses (the pedal buttons move it).
  void BindPedalFoot() {
    if (!hub_ || drivers_.size() < 2) return;
    hub_->ayakAnim.clear();
    Object* rest0 = nullptr;
    for (auto& [v, roles] : points_) {
      Object* rest = PointOf(v, "normalPos");
      if (!rest || v >= kMaxOptions) continue;
      auto& poses = OptionAt(hub_->ayakAnim, v);
      poses.normalPos = rest;
      poses.gazPos = PointOf(v, "gazPos");
      poses.frenPos = PointOf(v, "frenPos");
      if (!rest0) rest0 = rest;
    }
    if (!rest0) return;
    Object* foot = World::Current()->Create("GazAyak", rest0->transform().parent());
    foot->transform().SetPositionAndRotation(rest0->transform().position(), rest0->transform().rotation());
    hub_->orjinalAyakPos = foot;
    for (Object* d : drivers_) {
      Transform* hip = d->transform().FindDeep("upperLeg_R");
      Transform* knee = d->transform().FindDeep("lowerLeg_R");
      Transform* ankle = d->transform().FindDeep("foot_R");
      if (!hip || !knee || !ankle) continue;
      Object* hint = World::Current()->Create("GazDiz", rest0->transform().parent());
      hint->transform().SetPosition(0.5f * (hip->position() + rest0->transform().position()) +
                                    root_.transform().up() * kKneeLift);
      auto* ik = d->AddComponent<TwoBoneIK>();
      ik->root = &hip->object();
      ik->mid = &knee->object();
      ik->tip = &ankle->object();
      ik->target = foot;
      ik->hint = hint;
      ik->targetRotationWeight = 0;
    }
  }

  // On the second driving model the cluster's lamps follow that model's
  // lights, and its own gauges turn the speed and engine-speed needles.
  void BindHeavyCluster() {
    using Heavy = Pardo::VehiclePhysics2::VehicleController;
    using Gauge = Pardo::VehiclePhysics2::VehicleGUI::AnalogGauge;
    auto* heavy = root_.GetComponent<Heavy>();
    if (!heavy) return;
    if (auto* dahs = root_.GetComponent<Pardo_Dahs_UI>(); dahs && rootDash_) {
      dahs->lowBeamDashLight = rootDash_->lightImage;
      dahs->leftBlinkerDashLight = rootDash_->leftIndi;
      dahs->rightBlinkerDashLight = rootDash_->rightIndi;
      dahs->extraLight = rootDash_->fogImage;
      dahs->vehicleController = heavy;
    }
    for (Arac_Ic_Modifiye& c : own_->aracIcModifiye)
      for (auto [needle, speed] : {std::pair{c.km_Needle.get(), true}, std::pair{c.rpm_Needle.get(), false}}) {
        if (!needle) continue;
        auto* g = needle->AddComponent<Gauge>();
        g->_needle = needle;
        g->GaugeType = speed ? Gauge::gaugeType::speed : Gauge::gaugeType::rpm;
        // The needle rests at 135 degrees and sweeps 240 clockwise.
        g->startAngle = kNeedleRest;
        g->endAngle = kNeedleRest - kNeedleSweep;
        g->maxValue = speed ? kSpeedFull : kRpmFull;
        g->controller = heavy;
        c.pardoGauges.push_back(g);
      }
  }

  // The radio's gear strip: its animator's "Vites" blend slides the lit bar
  // from cell to cell, one cell a gear; the car's gear change drives the blend.
  // The cabin that is chosen when the body is placed hands its radio to the car.
  void BindRadio(Object& o, float halfWidth) {
    Transform* bar = o.transform().Find("radio_gear");
    if (!bar) return;
    const Vec3 at = bar->localPosition();
    auto cell = [&](int i) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = Cat("gear", i + 1);
      const float x = -halfWidth + (i + 0.5f) * 2 * halfWidth / kStripCells;
      clip->channels.push_back({"radio_gear", AnimationClip::Property::Position, {0.f}, {Vec4(x, at.y, at.z, 0)}});
      return clip;
    };
    std::vector<AnimatorController::Motion> motions;
    for (int i = 0; i < kStripCells; ++i) motions.push_back({cell(i), Vec2(kVitesAt[i], 0)});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddFloat(kVites, kVitesAt[0]);
    ctl->AddBlendState("gears", kVites, "", std::move(motions));
    auto* anim = o.AddComponent<Animator>(ctl);
    if (rootSlots_ && Interior(o) == rootSlots_->aracIcModifiyeID) {
      rootSlots_->radyoAnimator = anim;
      if (hub_) hub_->radyoAnimator = anim;
    }
  }

  // A door, bonnet or boot swings on its hinge as its animator's bool says.
  void BindDoor(Object& o, const NodeExtras& x) {
    static const std::map<std::string, std::string, std::less<>> kBools = {
        {"door_FL", "on_Sol"},   {"door_FR", "on_Sag"}, {"door_RL", "arka_Sol"},
        {"door_RR", "arka_Sag"}, {"boot", "Bagaj"},     {"bonnet", "Kaput"}};
    auto name = kBools.find(o.name);
    if (name == kBools.end()) return;
    Vec3 axis(0, 1, 0);
    auto a = nlohmann::json::parse(x.GetString("axis"), nullptr, false);
    if (a.is_array() && a.size() == 3 && a[0].is_number() && a[1].is_number() && a[2].is_number())
      axis = Vec3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
    const Quat shut = o.transform().localRotation();
    const Quat open = shut * AngleAxis(x.GetFloat("openDegrees", 0), glm::normalize(axis));
    auto pose = [](const std::string& n, Quat q) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = n;
      clip->channels.push_back({"", AnimationClip::Property::Rotation, {0.f}, {Vec4(q.x, q.y, q.z, q.w)}});
      return clip;
    };
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool(name->second);
    const int closed = ctl->AddState("shut", pose("shut", shut));
    const int opened = ctl->AddState("open", pose("open", open));
    ctl->AddTransition(closed, opened, {{name->second, Condition::If}}, kDoorSwing);
    ctl->AddTransition(opened, closed, {{name->second, Condition::IfNot}}, kDoorSwing);
    auto* anim = o.AddComponent<Animator>(ctl);
    o.AddComponent<KapiDenetleme>()->kapiAnim = anim;
  }

  // The police light bar flashes its units and wails while it is shown.
  void BindLightBar() {
    Object* bar = loader_->PoliceSiren.get();
    if (!bar || lightUnits_.empty()) return;
    const bool shown = bar->activeSelf();
    bar->SetActive(false);  // the flasher takes its units before it first runs
    auto* cakar = bar->AddComponent<Cakar>();
    for (auto& [o, x] : lightUnits_) {
      auto flags = nlohmann::json::parse(x->GetString("lightUnit"), nullptr, false);
      Cakar::LightUnit u;
      u.mesh = o->GetComponent<MeshRenderer>();
      u.isLeftSide = flags.is_object() && flags.value("isLeftSide", false);
      u.isWhite = flags.is_object() && flags.value("isWhite", false);
      u.isTop = flags.is_object() && flags.value("isTop", false);
      cakar->lightUnits.push_back(u);
    }
    constexpr float kNear = 8, kFar = 120;  // m: a siren carries
    SoundSpec spec{"Siren Sound AudioSource", Vec3(0), "Car", kNear, kFar};
    spec.loop = true;
    cakar->sirenSound = NewSoundSource(*bar, spec, Zelto_Settings::ResolveClip("siren_loop"));
    bar->SetActive(shown);
  }

  // The driver's window opener on the front-left door, the one every cabin
  // names; it moves the door's own pane.
  void BindWindow() {
    auto door = byName_.find("door_FL");
    if (door == byName_.end()) return;
    Object* d = door->second.front();
    auto* opener = d->GetComponent<NEW_RAVIK_OpenWindow>();
    if (!opener) opener = d->AddComponent<NEW_RAVIK_OpenWindow>();
    // The pane winds down into the door by its own height.
    auto pane = byName_.find("window_FL");
    if (pane != byName_.end())
      if (MeshRenderer* r = pane->second.front()->GetComponent<MeshRenderer>()) {
        Object* glass = pane->second.front();
        const float drop = r->worldBounds().size().y * kPaneDrop;
        Object* shut = World::Current()->Create("window_FL_closed", &d->transform());
        shut->transform().SetLocalPose(glass->transform().localPosition(), glass->transform().localRotation());
        Object* open = World::Current()->Create("window_FL_open", &d->transform());
        open->transform().SetLocalPose(glass->transform().localPosition() - Vec3(0, drop, 0),
                                       glass->transform().localRotation());
        opener->windowMesh = glass;
        opener->closedTransform = shut;
        opener->openTransform = open;
      }
    for (Arac_Ic_Modifiye& cabin : own_->aracIcModifiye) cabin.OnSolCamAcma = opener;
  }

  Object* Sibling(Object& o, const std::string& name) {
    Transform* p = o.transform().parent();
    if (!p) return nullptr;
    for (Transform* c : p->children())
      if (c->object().name == name) return &c->object();
    return nullptr;
  }

  void Node(Object& o, const NodeExtras& x) {
    if (x.Has("lamp")) lamps_.push_back({&o, &x});
    if (x.Has("cameraAnchor") && rootSlots_)
      if (const SlotInfo* s = FindSlot(x.GetString("cameraAnchor"))) rootSlots_->Anchor(*s) = &o;
    if (x.Has("wheel")) {
      const std::string& n = o.name;
      if (n == "wheel_FL") loader_->FL = &o;
      if (n == "wheel_FR") loader_->FR = &o;
      if (n == "wheel_RL") loader_->RL = &o;
      if (n == "wheel_RR") loader_->RR = &o;
    }
    if (x.Has("hinge")) {
      loader_->kapiObjeler.push_back(&o);
      doors_.push_back({&o, &x});
    }
    if (x.Has("policeSiren")) loader_->PoliceSiren = &o;
    if (x.Has("lightUnit")) lightUnits_.push_back({&o, &x});
    if (x.Has("mirror")) (o.name == "mirror_L" ? loader_->solAyna : loader_->sagAyna) = &o;
    if (x.Has("sway")) {
      // A charm of about a kilo's swing, its weight at the end of the cord, on a hinge across the car.
      auto* body = o.AddComponent<Rigidbody>();
      body->SetMass(kCharmMass);
      body->SetCenterOfMass({0, -kCharmReach, 0});
      body->SetInertiaTensor(
          Vec3(kCharmMass * kCharmReach * kCharmReach, 1e-4f, kCharmMass * kCharmReach * kCharmReach));
      auto* hinge = o.AddComponent<HingeJoint>();
      hinge->axis = {1, 0, 0};
      o.AddComponent<CockpitSway>();
    }
    if (x.GetString("point") == "getOut" && hub_) hub_->FPS_SPAWN_POS = &o;
    if (x.Has("steerWheel"))
      if (Arac_Ic_Modifiye* c = Cabin(Interior(o))) {
        c->steerWheel = &o;
        c->steerMuliplier = x.GetFloat("steerMultiplier", c->steerMuliplier);
        const std::string axis = x.GetString("rotateType", "x");
        c->rotateType = axis == "z"   ? Arac_Ic_Modifiye::RotateType::z
                        : axis == "y" ? Arac_Ic_Modifiye::RotateType::y
                                      : Arac_Ic_Modifiye::RotateType::x;
      }
    if (x.GetString("point") == "exhaust" && !o.GetComponent<Zelto_Exhaust>()) o.AddComponent<Zelto_Exhaust>();
    if (x.GetString("point") == "HoodCamera")
      if (Arac_Ic_Modifiye* c = Cabin(Interior(o))) c->HoodCamera = &o;
    if (x.Has("point")) {
      const int v = Interior(o);
      if (v >= 0 && v < kMaxOptions) points_[v][x.GetString("point")] = &o;
    }
    if (x.Has("dial"))
      if (Arac_Ic_Modifiye* c = Cabin(Interior(o))) {
        const std::string kind = x.GetString("dial");
        if (kind == "fuel") {
          // A full tank turns the needle over its sweep, whatever the tank's size.
          const auto* car = o.GetComponentInParent<Zelto_CarControllerV3>(true);
          const float tank = car ? car->fuelTankCapacity : 0.f;
          c->fuel_Needle = &o;
          c->fuelNeedleRest = o.transform().localRotation();
          c->fuelSpeed = tank > 0 ? x.GetFloat("sweepDegrees", 90) / tank : 0.f;
        } else if (kind == "heat") {
          c->heat_Needle = &o;
          c->heatNeedleRest = o.transform().localRotation();
          c->heatSpeed = x.GetFloat("multiplier", 0.5f);
        } else {
          const bool speed = kind == "speed";
          (speed ? c->km_Needle : c->rpm_Needle) = &o;
          (speed ? c->kmSpeed : c->rpmSpeed) = x.GetFloat("multiplier", speed ? 1.f : 0.03f);
        }
      }
    if (x.Has("dashLamp") && rootDash_)
      if (MeshRenderer* r = o.GetComponent<MeshRenderer>()) {
        const std::string kind = x.GetString("dashLamp");
        Color glow = Color::White();
        if (!r->sharedMaterials.empty() && r->sharedMaterials[0]) glow = r->sharedMaterials[0]->GetColor("_BaseColor");
        DashLamp lamp{r, glow};
        auto& d = *rootDash_;
        (kind == "light"   ? d.lightImage
         : kind == "fog"   ? d.fogImage
         : kind == "left"  ? d.leftIndi
         : kind == "right" ? d.rightIndi
                           : d.hazardIndi)
            .push_back(lamp);
        lamp.Set(d.offColor);
      }
    if (x.Has("radio")) BindRadio(o, x.GetFloat("radio", 0.06f));
    if (x.Has("videoScreen"))
      if (Arac_Ic_Modifiye* c = Cabin(Interior(o)))
        if (auto* r = o.GetComponent<MeshRenderer>()) {
          // The screen shows what its player plays, lit from within.
          auto* video = o.AddComponent<VideoPlayer>();
          PropertyBlock& p = r->SetOverride(0);
          p.textures["_BaseMap"] = video->texture();
          p.textures["_EmissionMap"] = video->texture();
          p.colors["_EmissionColor"] = Color(1, 1, 1, 1);
          c->player = video;
        }
    if (x.GetString("stalk") == "indicator")
      if (AllCars_Player::elSinyal_Class* r = Reach(Interior(o))) r->sinyalKolu = &o;
    Lever(o, x);
    if (x.Has("slot") && x.Has("option")) Option(o, x);
  }

  void Option(Object& o, const NodeExtras& x) {
    const SlotInfo* s = FindSlot(x.GetString("slot"));
    const int opt = x.GetInt("option", -1);
    if (!s || opt < 0 || opt >= kMaxOptions) {
      Log::Warn(
          Cat(body_.name, ": node '", o.name, "' names slot '", x.GetString("slot"), "' option ", opt, "; left out"));
      return;
    }
    if (x.Has("material") || x.Has("outerMaterial")) {
      Look look;
      const auto targets = ParseNames(x.GetString("targets"));
      if (x.Has("outerMaterial")) {
        look.material = MaterialNamed(x.GetString("outerMaterial"));
        look.inner = MaterialNamed(x.GetString("innerMaterial"));
        look.targets = Targets(targets, 0);
        look.innerTargets = Targets(targets, 1);
      } else {
        look.material = MaterialNamed(x.GetString("material"));
        look.targets = Targets(targets);
      }
      look.gauge = ParseColor(x.GetString("gostergeColor"), Color::White());
      look.led = ParseColor(x.GetString("ledColor"), Color::White());
      if (NEW_RAVIK_CarBundleManager* content = NEW_RAVIK_CarBundleManager::Instance.get();
          content && content->loadedBundle()) {
        if (x.Has("animTexture")) look.anim = content->loadedBundle()->Picture(x.GetString("animTexture"));
        if (x.Has("emissionTexture")) look.emission = content->loadedBundle()->Picture(x.GetString("emissionTexture"));
      }
      WithList(*own_, *s, [&](auto& list) { AddLook(list, opt, look); });
      return;
    }
    if (s->field == "arkaKapiCamRavikID") {
      // The rear-door glass stickers are made on the body: each option's
      // node is a holder the slot switches on, which the car root keeps.
      OptionAt(own_->arkaKapiCamRavik, opt);
      if (rootSlots_) OptionAt(rootSlots_->arkaKapiCamRavikitemParents, opt).TamponitemParents.push_back(&o);
      o.SetActive(opt == 0);  // the glass starts bare: this slot is not part of the load
      return;
    }
    WithList(*own_, *s, [&](auto& list) { AddItem(list, opt, &o); });
    // Bumpers, grille and their lamps can come off in a hard hit.
    if (s->field == "onTamponID" || s->field == "PanjurID" || s->field == "OnTamponSisID")
      loader_->onObje.push_back(&o);
    if (s->field == "ArkaTamponID" || s->field == "ArkaTamponSisID" || s->field == "ArkaTamponSusID")
      loader_->arkaObje.push_back(&o);
    if (s->field == "JantID") {
      M::Jant& rim = OptionAt(own_->jant, opt);
      Object* caliper = Sibling(o, x.GetString("caliper"));
      Object* disc = Sibling(o, x.GetString("disc"));
      MeshRenderer* discR = disc ? disc->GetComponent<MeshRenderer>() : nullptr;
      const std::string& wheel = o.transform().parent() ? o.transform().parent()->object().name : std::string();
      if (wheel == "wheel_FL") {
        rim.FL_Balata = caliper;
        rim.FLdiksMesh = discR;
      }
      if (wheel == "wheel_FR") {
        rim.FR_Balata = caliper;
        rim.FRdiksMesh = discR;
      }
      if (wheel == "wheel_RL") {
        rim.RL_Balata = caliper;
        rim.RLdiksMesh = discR;
      }
      if (wheel == "wheel_RR") {
        rim.RR_Balata = caliper;
        rim.RRdiksMesh = discR;
      }
    }
  }

  void BindLamp(Object& o, const NodeExtras& x) {
    auto type = LampType(x.GetString("lamp"));
    if (!type) {
      Log::Warn(Cat(body_.name, ": lamp '", o.name, "' has an unknown kind '", x.GetString("lamp"), "'"));
      return;
    }
    const bool head = *type == Lamp::LightType::HeadLight || *type == Lamp::LightType::UzunHeadLight;
    auto* light = o.AddComponent<Light>();
    light->type = head ? LightType::Spot : LightType::Point;
    light->range = head ? 30.f : 3.f;
    light->spotAngle = 60;
    light->intensity = 0;
    const std::string lens = x.GetString("lens");
    auto* lamp = o.AddComponent<Lamp>();
    lamp->lightType = *type;
    lamp->_light = light;
    lamp->strength = head ? 3.f : 1.f;
    const bool left = x.GetBool("left", o.transform().localPosition().x <= 0);
    const Mat4 toRoot = root_.transform().worldToLocal();
    for (MeshRenderer* r : renderers_) {
      for (int k = 0; k < static_cast<int>(r->sharedMaterials.size()); ++k) {
        const auto& mat = r->sharedMaterials[static_cast<size_t>(k)];
        if (!mat || mat->name != lens) continue;
        // Indicators glow only on their own side; a lens across the middle belongs to both.
        const float cx = Vec3(toRoot * Vec4(r->worldBounds().center(), 1)).x;
        if (*type == Lamp::LightType::Indicator && std::abs(cx) > 0.1f && (cx <= 0) != left) continue;
        lamp->emission.push_back({r, k, 1, {}, false});
        if (light->color == Color::White()) light->color = mat->GetColor("_BaseColor");
      }
    }
    if (head) light->color = Color::White();
    loader_->allLights.push_back(lamp);
    if (*type == Lamp::LightType::UzunHeadLight) loader_->UzunHeadLight = lamp;
  }

  Object& body_;
  Object& root_;
  std::shared_ptr<const ModelTemplate> model_;
  M* rootSlots_ = nullptr;
  AllCars_Player* hub_ = nullptr;
  M* own_ = nullptr;
  NEW_RAVIK_CustomizeLoader* loader_ = nullptr;
  std::map<std::string, std::vector<Object*>, std::less<>> byName_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<std::pair<Object*, const NodeExtras*>> lamps_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> looks_;
  std::map<int, std::pair<Object*, Object*>> clutchPoses_;             // by cabin: rest, pressed
  std::map<int, std::map<std::string, Object*, std::less<>>> points_;  // by cabin: role -> point
  std::vector<Object*> drivers_;                                       // outside, seated
  std::vector<std::pair<Object*, const NodeExtras*>> lightUnits_, doors_;
  NEW_RAVIK_dashLight* rootDash_ = nullptr;
};

}  // namespace

void BindCarBody(Object& body, Object& root) {
  Binder(body, root).Run();
  BindCarPaint(body, root);
}

}  // namespace ravik
