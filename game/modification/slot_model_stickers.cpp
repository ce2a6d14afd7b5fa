// Rear-door glass stickers: spawned from templates of the content file, one
// per position, each completing on a later timed call.
#include "engine/core/world.hpp"
#include "game/modification/slot_mechanisms.hpp"

namespace ravik {

using M = NEW_RAVIK_Yeni_Modifiye_2;

namespace {
constexpr const char* kStickerSpawn = "SpawnSticker";
}

std::function<Object*(const std::string& templateName, Transform* parent)> M::spawnTemplate;

void M::SelectArkaKapiCamRavik(int value) {
  if (!slots::Accepts(arkaKapiCamRavik, value, "SelectArkaKapiCamRavik")) return;
  if (arkaKapiCamRavikID >= 0 && arkaKapiCamRavikID < static_cast<int>(arkaKapiCamRavik.size())) {
    auto& before = arkaKapiCamRavik[static_cast<size_t>(arkaKapiCamRavikID)].spawnedItems;
    for (const Ref<Object>& r : before)
      if (Object* o = r.get()) World::Current()->Destroy(o);
    before.clear();
  }
  arkaKapiCamRavikID = value;
  for (const auto& parents : arkaKapiCamRavikitemParents) slots::SetActive(parents.TamponitemParents, false);
  if (value < static_cast<int>(arkaKapiCamRavikitemParents.size()))
    slots::SetActive(arkaKapiCamRavikitemParents[static_cast<size_t>(value)].TamponitemParents, true);

  const ArkaKapiCamRavik& o = arkaKapiCamRavik[static_cast<size_t>(value)];
  for (size_t k = 0; k < o.items.size(); ++k) {
    Ref<Object> at = k < o.itemsPos.size() ? o.itemsPos[k] : Ref<Object>();
    std::string name = o.items[k];
    // The spawn completes on the next timed calls, filed under the option it
    // was started for, whatever is chosen by then.
    Invoke(kStickerSpawn, 0, [this, at, name, value, k] {
      Object* parent = at.get();
      Object* made = parent && spawnTemplate ? spawnTemplate(name, &parent->transform()) : nullptr;
      if (!made) {
        Log::Warn(Cat("[arkaKapiCamRavik] Failed to instantiate object at index ", k, "."));
        return;
      }
      made->transform().SetParent(&parent->transform(), false);
      if (static_cast<size_t>(value) >= arkaKapiCamRavik.size()) return;  // the lists were replaced meanwhile
      arkaKapiCamRavik[static_cast<size_t>(value)].spawnedItems.push_back(made);
    });
  }
}

}  // namespace ravik
