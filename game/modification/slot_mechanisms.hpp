// The mechanisms behind the slot model's Select operations, written once and
// used by every slot of that kind (private to game/modification).
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik::slots {

inline constexpr const char* kMainTexture = "_BaseMap";

// An index from the store, the menu or a peer: outside the list it is
// refused, the slot and its field stay as they were. An empty list is a
// plain no-op, without a log line (many models have no options for a slot).
template <class R>
bool Accepts(const std::vector<R>& list, int value, const char* select) {
  if (list.empty()) return false;
  if (value < 0 || value >= static_cast<int>(list.size())) {
    Log::Warn(Cat(select, ": option ", value, " is outside its list of ", list.size(), "; the slot is left as it was"));
    return false;
  }
  return true;
}

inline void SetActive(const std::vector<Ref<Object>>& items, bool on) {
  for (const Ref<Object>& r : items)
    if (Object* o = r.get()) o->SetActive(on);
}

// Switches off the objects of every option, then on those of option i.
template <class R>
void ShowOnly(const std::vector<R>& list, int i) {
  for (const R& option : list) SetActive(option.items, false);
  SetActive(list[static_cast<size_t>(i)].items, true);
}

template <class R>
void GroupToggle(std::vector<R>& list, int& field, int value, const char* select) {
  if (!Accepts(list, value, select)) return;
  for (const R& option : list) SetActive(option.items, false);
  field = value;
  SetActive(list[static_cast<size_t>(value)].items, true);
}

// The renderer's own instance of the material in `slot`, or nullptr when the
// renderer is gone or has no such slot (content that breaks its promise is
// skipped, not trusted).
inline Material* OwnMaterial(const Ref<MeshRenderer>& ref, int slot) {
  MeshRenderer* r = ref.get();
  if (!r || slot < 0 || slot >= static_cast<int>(r->sharedMaterials.size())) return nullptr;
  auto& mats = r->materials();
  if (!mats[static_cast<size_t>(slot)]) return nullptr;
  return mats[static_cast<size_t>(slot)].get();
}

inline int IndexAt(const std::vector<int>& indices, size_t k) { return k < indices.size() ? indices[k] : -1; }

// Gives the k-th renderer's listed material slot the k-th texture (or the
// same texture for every k when `textures` holds one and `sameForAll`).
// With `look`, each listed slot takes the renderer's own copy of that
// material instead.
inline void Retexture(const Renderers& renderers, const std::vector<int>& indices,
                      const std::vector<TexturePtr>& textures, bool sameForAll,
                      const std::shared_ptr<Material>& look = nullptr) {
  if (look) {
    for (size_t k = 0; k < renderers.size(); ++k) {
      MeshRenderer* r = renderers[k].get();
      const int slot = IndexAt(indices, k);
      if (!r || slot < 0 || slot >= static_cast<int>(r->sharedMaterials.size())) continue;
      r->materials()[static_cast<size_t>(slot)] = look->Clone();
    }
    return;
  }
  for (size_t k = 0; k < renderers.size(); ++k) {
    const size_t t = sameForAll ? 0 : k;
    if (t >= textures.size()) break;
    if (Material* m = OwnMaterial(renderers[k], IndexAt(indices, k))) m->SetTexture(kMainTexture, textures[t]);
  }
}
inline void Retexture(const Renderers& renderers, const std::vector<int>& indices, const TexturePtr& texture) {
  Retexture(renderers, indices, std::vector<TexturePtr>{texture}, true);
}

// True when every listed slot of the renderers wears a copy of `look`.
inline bool ShowsLook(const Renderers& renderers, const std::vector<int>& indices,
                      const std::shared_ptr<Material>& look) {
  if (!look) return false;
  bool any = false;
  for (size_t k = 0; k < renderers.size(); ++k) {
    MeshRenderer* r = renderers[k].get();
    const int slot = IndexAt(indices, k);
    if (!r || slot < 0 || slot >= static_cast<int>(r->sharedMaterials.size())) continue;
    const auto& mat = r->sharedMaterials[static_cast<size_t>(slot)];
    if (!mat || mat->name != look->name) return false;
    any = true;
  }
  return any;
}

// True when every listed slot of the renderers shows that texture; renderers
// that are gone are passed over. False for an empty list.
inline bool Shows(const Renderers& renderers, const std::vector<int>& indices, const std::vector<TexturePtr>& textures,
                  bool sameForAll, const char* prop = kMainTexture) {
  bool any = false;
  for (size_t k = 0; k < renderers.size(); ++k) {
    const size_t t = sameForAll ? 0 : k;
    if (t >= textures.size()) break;
    MeshRenderer* r = renderers[k].get();
    const int slot = IndexAt(indices, k);
    if (!r || slot < 0 || slot >= static_cast<int>(r->sharedMaterials.size())) continue;
    const auto& mat = r->sharedMaterials[static_cast<size_t>(slot)];  // a query makes no copies
    if (!mat || mat->GetTexture(prop) != textures[t]) return false;
    any = true;
  }
  return any;
}

}  // namespace ravik::slots
