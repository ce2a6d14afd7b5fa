// NEW_RAVIK_Yeni_Modifiye_2: the per-car slot model. One on the root of every
// car (the player's own and every remote copy): for each of the 97 slots of
// the catalogue an option list, the chosen index and a Select operation that
// shows an option on the car.
//
//   auto* m = car->GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
//   m->SelectOnTampon(2);          // only front bumper 2's objects are on
//   int i = m->onTamponID;         // 2
//   m->Select(*FindSlot("JantID"), 3);   // the same by table entry
//
// Every Select does nothing when its option list is empty or the index lies
// outside it: the slot and its field stay as they were. No Select writes the
// store or raises an event; the load timeline (slot_persistence) does that.
// Fields, lists, operations and anchors are all expanded from RAVIK_PART_SLOTS.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/modification/slot_catalogue.hpp"
#include "vehicle/core/game_links.hpp"

namespace ravik {

class Object;
class Transform;
class Animator;
class MeshRenderer;
class Texture;
class Material;
class Zelto_CarControllerV3;
class AllCars_Player;
class CarBodyPlacement;
class NEW_RAVIK_CustomizeLoader;
class NEW_RAVIK_Player_IKController;
namespace Pardo::VehiclePhysics2 {
class VehicleController;
}

using TexturePtr = std::shared_ptr<Texture>;
using Renderers = std::vector<Ref<MeshRenderer>>;

// The interior variant: a whole cabin (see interior_variant.hpp).
struct Arac_Ic_Modifiye;

class NEW_RAVIK_Yeni_Modifiye_2 : public Component, public SlotModelLink {
 public:
  // What the car camera asks: the key suffix and the chosen interior.
  std::string KeySuffix() const override { return CarID; }
  int InteriorIndex() const override { return aracIcModifiyeID; }
  // ---- option records ----
  // The objects that together make up one option.
  struct ObjectGroup {
    std::vector<Ref<Object>> items;
  };
  struct Jant {
    std::vector<Ref<Object>> items;
    Ref<Object> FL_Balata, FR_Balata, RL_Balata, RR_Balata, RL2_Balata, RR2_Balata;              // calipers
    Ref<MeshRenderer> FLdiksMesh, FRdiksMesh, RLdiksMesh, RRdiksMesh, RL2diksMesh, RR2diksMesh;  // discs
  };
  struct LedLook {
    std::shared_ptr<Material>
        lookMaterial;  // a whole material instead of a picture (content that authors looks as materials)
    TexturePtr newAnimTexture, newEmissionTexture;
    Renderers ledMesh;
    std::vector<int> meshIndex;  // material slot per renderer
  };
  struct TextureLook {
    std::shared_ptr<Material>
        lookMaterial;  // a whole material instead of a picture (content that authors looks as materials)
    std::vector<TexturePtr> modelSkin;
    Renderers modelMesh;
    std::vector<int> modelIndex;
  };
  struct OnSagTexture {
    std::shared_ptr<Material>
        lookMaterial;  // a whole material instead of a picture (content that authors looks as materials)
    std::vector<TexturePtr> onSagSkins;
    Renderers onSagModel;
    std::vector<int> onSagIndex;
  };
  struct OnSolTexture {
    std::shared_ptr<Material>
        lookMaterial;  // a whole material instead of a picture (content that authors looks as materials)
    std::vector<TexturePtr> onSolSkins;
    Renderers onSolModel;
    std::vector<int> onSolIndex;
  };
  struct ArkaSagTexture {
    std::shared_ptr<Material>
        lookMaterial;  // a whole material instead of a picture (content that authors looks as materials)
    std::vector<TexturePtr> arkaSagSkins;
    Renderers arkaSagModel;
    std::vector<int> arkaSagIndex;
  };
  struct ArkaSolTexture {
    std::shared_ptr<Material>
        lookMaterial;  // a whole material instead of a picture (content that authors looks as materials)
    std::vector<TexturePtr> arkaSolSkins;
    Renderers arkaSolModel;
    std::vector<int> arkaSolIndex;
  };
  struct KoltukTexture {
    std::shared_ptr<Material> koltukDisMaterial, koltukIcMaterial;  // whole materials instead of pictures
    std::vector<TexturePtr> koltukDisSkins, koltukIcSkins;
    Renderers koltukDisModel, koltukIcModel;
    std::vector<int> koltukDisIndex, koltukIcIndex;
  };
  struct GogusTexture {
    std::shared_ptr<Material>
        lookMaterial;  // a whole material instead of a picture (content that authors looks as materials)
    std::vector<TexturePtr> gogusSkins;
    Renderers gogusModel;
    std::vector<int> gogusIndex;
    Color gostergeColor = Color::White();  // gauges and interior light
    Color ledColor = Color::White();       // dashboard LEDs
  };
  struct KarakterElbise {
    TexturePtr elbiseSkin;
    Renderers SkinnedelbiseModel;
    std::vector<int> elbiseIndex;
  };
  // Trousers and shoes share one shape of record.
  struct KarakterPantalon {
    TexturePtr pantalonSkin;
    Renderers SkinnedpantalonModel;
    std::vector<int> pantalonIndex;
  };
  using KarakterAyakkabi = KarakterPantalon;
  struct KarakterSapka {
    std::vector<Ref<Object>> items;
    TexturePtr sapkaSkin;
    Renderers SkinnedsapkaModel;
    std::vector<int> sapkaIndex;
  };
  struct KarakterGozluk {
    std::vector<Ref<Object>> items;
    TexturePtr gozlukSkin;
    Renderers SkinnedgozlukModel;
    std::vector<int> gozlukIndex;
  };
  struct KarakterGoz {
    std::vector<Ref<Object>> items;
    TexturePtr gozSkin;
    Renderers SkinnedgozModel;
    std::vector<int> gozIndex;
  };
  struct KarakterTen {
    std::vector<Ref<Object>> items;
    TexturePtr tenSkin;
    Renderers SkinnedtenModel;
    std::vector<int> tenIndex;
  };
  // Rear-door glass stickers, spawned from catalogued templates.
  struct ArkaKapiCamRavik {
    std::vector<std::string> items;     // template names in the content file
    std::vector<Ref<Object>> itemsPos;  // where each spawns, and its parent
    std::vector<Ref<Object>> spawnedItems;
  };
  struct ArkaKapiCamRavikParents {
    std::vector<Ref<Object>> TamponitemParents;
  };
  // Which modification categories the car offers; only `isModifiye` is read.
  struct ModifiyeSinif {
    bool isModifiye = true;
    bool isSkin = true;
  };

  // Record type of each slot, by the catalogue's Record column.
#define RAVIK_SLOT_RECORD_GroupToggle(rec) using rec = ObjectGroup;
#define RAVIK_SLOT_RECORD_GroupToggleWheels(rec)
#define RAVIK_SLOT_RECORD_TextureLook(rec) using rec = TextureLook;
#define RAVIK_SLOT_RECORD_LedLook(rec) using rec = LedLook;
#define RAVIK_SLOT_RECORD_WardrobeGroup(rec)
#define RAVIK_SLOT_RECORD_WardrobeTexture(rec)
#define RAVIK_SLOT_RECORD_DoorTexture(rec)
#define RAVIK_SLOT_RECORD_SeatTextures(rec)
#define RAVIK_SLOT_RECORD_DashboardLook(rec)
#define RAVIK_SLOT_RECORD_SpawnedStickers(rec)
#define RAVIK_SLOT_RECORD_InteriorVariant(rec)
#define RAVIK_SLOT_RECORD(kind, kindName, field, list, record, select, mech, ...) RAVIK_SLOT_RECORD_##mech(record)
  RAVIK_PART_SLOTS(RAVIK_SLOT_RECORD)
#undef RAVIK_SLOT_RECORD
  using EkDikizAynaSusleri = ObjectGroup;

  // ---- component references ----
  Ref<Zelto_CarControllerV3> _controller;
  Ref<NEW_RAVIK_Player_IKController> playerIK_Kontroller;
  Ref<AllCars_Player> carPlayer;
  Ref<Pardo::VehiclePhysics2::VehicleController> pardoController;
  Ref<Component> zeltoVisual;

  // ---- option lists, selection fields and camera anchors ----
#define RAVIK_SLOT_MEMBERS(kind, kindName, field, list, record, select, mech, key, stem, anchor, ...) \
  std::vector<record> list;                                                                           \
  int field = 0;
#define RAVIK_DOOR_MEMBERS(field, list, record, ...) \
  std::vector<record> list;                          \
  int field = 0;
  RAVIK_PART_SLOTS(RAVIK_SLOT_MEMBERS)
  RAVIK_DOOR_SLOTS(RAVIK_DOOR_MEMBERS)
#undef RAVIK_SLOT_MEMBERS
#undef RAVIK_DOOR_MEMBERS
  std::vector<EkDikizAynaSusleri> ekdikizAynaSusleri;  // belongs to no slot
  std::vector<ArkaKapiCamRavikParents> arkaKapiCamRavikitemParents;

#define RAVIK_SLOT_ANCHOR_FIELD(kind, kindName, field, list, record, select, mech, key, stem, anchor, ...) \
  Ref<Object> anchor;
#define RAVIK_DOOR_ANCHOR_FIELD(field, list, record, select, mech, key, stem, anchor, ...) Ref<Object> anchor;
  // The one slot without an anchor (GogusSusGoruntuID) expands to a field
  // named `_` that nothing reads.
  RAVIK_PART_SLOTS(RAVIK_SLOT_ANCHOR_FIELD)
  RAVIK_DOOR_SLOTS(RAVIK_DOOR_ANCHOR_FIELD)
#undef RAVIK_SLOT_ANCHOR_FIELD
#undef RAVIK_DOOR_ANCHOR_FIELD

  std::string CarID;  // suffix of every per-car key; set when the body is placed
  int prevCarID = 0;  // the car model index
  ModifiyeSinif modifiyeSinif;
  Ref<CarBodyPlacement> carLoader;  // the body loader (a NEW_RAVIK_CarSpriteLoader)
  Ref<NEW_RAVIK_CustomizeLoader> customizeLoader;

  // ---- Select operations ----
#define RAVIK_SLOT_SELECT(kind, kindName, field, list, record, select, ...) void select(int value);
#define RAVIK_DOOR_SELECT(field, list, record, select, ...) void select(int value);
  RAVIK_PART_SLOTS(RAVIK_SLOT_SELECT)
  RAVIK_DOOR_SLOTS(RAVIK_DOOR_SELECT)
#undef RAVIK_SLOT_SELECT
#undef RAVIK_DOOR_SELECT

  // By table entry: the slot's Select, its selection field, its option count
  // and its camera anchor.
  void Select(const SlotInfo& slot, int value);
  int& Field(const SlotInfo& slot);
  int OptionCount(const SlotInfo& slot) const;
  Ref<Object>& Anchor(const SlotInfo& slot);
  // For a slot whose options are sets of objects: option `value`'s objects
  // on, the others off, and nothing else (no field, no wiring). False for
  // the slots that show an option by its materials.
  bool ShowOnly(const SlotInfo& slot, int value) const;

  // ---- the cabin ----
  // The chosen interior variant, or nullptr when the index is outside the list.
  Arac_Ic_Modifiye* CurrentInterior();
  int controllType = 0;         // the hub's driving kind: 0 our controller, 1 second kit, 2 motorbike
  Ref<Animator> radyoAnimator;  // the hub's radio animator, wired into the controller with the cabin
  Ref<Component> videoPlayer;   // the chosen cabin's screen (the hub's `player`)

  // Builds a content template under `parent` for the sticker spawns; set by
  // the scene that knows the content file. Unset: every spawn fails (logged).
  static std::function<Object*(const std::string& templateName, Transform* parent)> spawnTemplate;

  // ---- the stored selection and the load timeline (slot_persistence.cpp) ----
  // A car that another player drives: it runs its load chain but never writes
  // the store, which only ever holds the local player's own cars.
  bool remoteCopy = false;
  void LoadEventCustomize();
  // The new body as the first apply will dress it, shown from its first
  // frame: a body comes out of its template wearing every option at once.
  void ShowStoredChoiceOnBody();
  void InvokeCarID();
  void SaveCustomize();
  void SaveCustomizer();
  void LoadCustomize();
  void ApplyCustomize();
  void ApplyCustomize(const std::array<int, kSlotCount>& byMessage);  // the 97 indices in message order
  void InvokeLight();
  // The body's own slot model: read the stored selection, seeding it first.
  void loadCustomize();
  void InvokeSaveCustomize();
  void InvokeLoadCustomize();
  NEW_RAVIK_CustomizeLoader* FindComponentInChildren();
  static NEW_RAVIK_CustomizeLoader* FindComponentRecursive(Transform& t, int currentDepth, int maxDepth);
  // True once LoadCustomize has read the store for the current body: the
  // customisation loader applies once more when its lists land after that.
  bool selectionRead() const { return selectionRead_; }
  // Raised after every load-time apply: the car wears its stored selection.
  Event<> OnCustomizeApplied;
  // Raised once per body, by the first apply under the owned-form CarID
  // (T + 1.2 s): from then on the car wears its stored selection.
  Event<> OnDressed;
  bool dressed() const { return dressed_; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  NEW_RAVIK_Yeni_Modifiye_2();
  ~NEW_RAVIK_Yeni_Modifiye_2() override;

 private:
  std::string OwnedCarID() const;
  bool selectionRead_ = false;
  bool ownedFormRead_ = false;
  bool dressed_ = false;
  std::array<int, kSlotCount> beforeLoad_{};  // each field as it was before the store was read
  Connection bodyPlaced_;
};

}  // namespace ravik
