/*
 * Lists the enabled groups, joins their renderers' bounds and picks the level for a given screen
 * height.
 */
#include "engine/render/lod_group.hpp"

#include "engine/render/detail/registry.hpp"

namespace ravik {

using Groups = detail::Registry<LODGroup>;

LODGroup::~LODGroup() { Groups::Remove(this); }
void LODGroup::OnEnable() { Groups::Add(this); }
void LODGroup::OnDisable() { Groups::Remove(this); }
const std::vector<LODGroup*>& LODGroup::all() { return Groups::list(); }

Bounds LODGroup::worldBounds() const {
  Bounds b;
  bool any = false;
  for (const LOD& l : levels)
    for (const Ref<MeshRenderer>& r : l.renderers)
      if (MeshRenderer* m = r.get()) {
        Bounds w = m->worldBounds();
        // The first box replaces the default one, which must not count in the union.
        if (!any)
          b = w;
        else {
          b.Encapsulate(w.min);
          b.Encapsulate(w.max);
        }
        any = true;
      }
  return b;
}

int LODGroup::LevelFor(float screenHeight, float lodBias) const {
  if (levels.empty()) return -1;
  if (!enabledGroup) return 0;
  float h = screenHeight * std::max(lodBias, 1e-3f);
  // First match wins, so limits must fall from level to level: with 0.25, 0.08 and 0.01, height
  // 0.1 gives level 1, or level 0 at bias 3.
  for (size_t i = 0; i < levels.size(); ++i)
    if (h >= levels[i].screenRelativeHeight) return static_cast<int>(i);
  return -1;
}

}  // namespace ravik
