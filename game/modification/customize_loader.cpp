// The body's hand-over to the car root, one second after the body starts.
#include "game/modification/customize_loader.hpp"

#include "vehicle/core/damage.hpp"

#include <string_view>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/core/transform.hpp"
#include "vehicle/core/body_lamps.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik {

namespace {

constexpr float kHandOverDelay = 1.0f;  // lands one frame after the root reads its selection

// Lists the root keeps as its own: the driver's wardrobe (the driver belongs
// to the car, not to the body), and the sticker and ornament parents.
constexpr std::string_view kRootOwnLists[] = {"ekdikizAynaSusleri",
                                              "karakterElbise",
                                              "karakterSapka",
                                              "karakterGozluk",
                                              "karakterPantalon",
                                              "karakterAyakkabi",
                                              "karakterGoz",
                                              "karakterTen",
                                              "arkaStopRavikIsik",
                                              "arkaKapiCamRavikitemParents",
                                              "DireksiyonArkaSusitemParents"};

constexpr bool RootKeeps(std::string_view list) {
  for (std::string_view s : kRootOwnLists)
    if (s == list) return true;
  return false;
}

void CopyLists(const NEW_RAVIK_Yeni_Modifiye_2& from, NEW_RAVIK_Yeni_Modifiye_2& to) {
#define RAVIK_COPY_LIST(kind, kindName, field, list, ...) \
  if constexpr (!RootKeeps(#list)) to.list = from.list;
#define RAVIK_COPY_DOOR_LIST(field, list, ...) to.list = from.list;
  RAVIK_PART_SLOTS(RAVIK_COPY_LIST)
  RAVIK_DOOR_SLOTS(RAVIK_COPY_DOOR_LIST)
#undef RAVIK_COPY_LIST
#undef RAVIK_COPY_DOOR_LIST
}

}  // namespace

Transform& NEW_RAVIK_CustomizeLoader::FindRootParent(Transform& currentTransform) {
  Transform* t = &currentTransform;
  while (t->parent()) t = t->parent();
  return *t;
}

void NEW_RAVIK_CustomizeLoader::Start() { UpdateValuesFromParent(); }

void NEW_RAVIK_CustomizeLoader::OnDestroy() {
  World* world = World::Current();
  if (!world) return;
  for (const Ref<Object>& w : movedWheels_)
    if (Object* o = w.get()) world->Destroy(o);
}

void NEW_RAVIK_CustomizeLoader::UpdateValuesFromParent() {
  Transform& root = FindRootParent(transform());
  Child_yeniModifiye = root.object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  if (NEW_RAVIK_Yeni_Modifiye_2* own = Parent_Modifiye.get()) {
    // The body of another player's car writes nothing either.
    if (const NEW_RAVIK_Yeni_Modifiye_2* car = Child_yeniModifiye.get(); car && car->remoteCopy) own->remoteCopy = true;
    own->loadCustomize();
  }
  Invoke("loadAllValue", kHandOverDelay, [this] { loadAllValue(); });
}

void NEW_RAVIK_CustomizeLoader::loadAllValue() {
  NEW_RAVIK_Yeni_Modifiye_2* root = Child_yeniModifiye.get();
  NEW_RAVIK_Yeni_Modifiye_2* own = Parent_Modifiye.get();
  if (root && own && root != own) {
    CopyLists(*own, *root);
    root->modifiyeSinif = own->modifiyeSinif;
  }
  // Wheels onto the root's anchors, which carry the wheel size as their scale.
  const Ref<Object>* wheels[] = {&FL, &FR, &RL, &RR};
  for (size_t i = 0; i < 4 && i < wheelAnchors.size(); ++i) {
    Object* wheel = wheels[i]->get();
    Object* anchor = wheelAnchors[i].get();
    if (!wheel || !anchor) continue;
    wheel->transform().SetParent(&anchor->transform(), false);
    wheel->transform().SetLocalPosition(Vec3(0));
    wheel->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    wheel->transform().SetLocalScale(Vec3(1));
    movedWheels_.push_back(wheel);
  }
  // The parts a hard hit may tear off go to the car's damage.
  if (!onObje.empty())
    if (auto* damage = FindRootParent(transform()).object().GetComponent<VehicleDamageSystemFixed>()) {
      damage->frontDetachableParts = onObje;
      damage->rearDetachableParts = arkaObje;
    }
  valuesLoaded_ = true;
  OnValuesLoaded(*this);
  // The lists landed after the root's first apply (a slow frame): dress the
  // car once more so it does not stay undressed until the next apply.
  if (root && root->selectionRead()) root->ApplyCustomize();
}

}  // namespace ravik
