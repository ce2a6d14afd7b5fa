// Levels of detail: several renderers for one thing, one level drawn at a
// time, picked by how tall the thing stands on screen.
//
//   auto* lod = car->AddComponent<LODGroup>();
//   lod->levels = {{0.25f, {bodyHigh}}, {0.08f, {bodyMid}}, {0.01f, {bodyLow}}};
//
// Level i is drawn while the group's bounds cover at least
// `screenRelativeHeight` of the view's height (times the pipeline's LOD
// bias); below the last level nothing is drawn. The shadow pass draws the
// last level's renderers, the cheapest. Renderers that were destroyed drop
// out by themselves.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ravik {

struct LOD {
  float screenRelativeHeight = 0;  // 0..1, this level's lower limit
  std::vector<Ref<MeshRenderer>> renderers;
};

class LODGroup : public Component {
 public:
  std::vector<LOD> levels;
  bool enabledGroup = true;  // false draws level 0 always

  // World bounds over every level's renderers.
  Bounds worldBounds() const;
  // The level for a view: `screenHeight` is the bounds' share of the view
  // height (0..1); -1 when nothing is drawn.
  int LevelFor(float screenHeight, float lodBias) const;

  static const std::vector<LODGroup*>& all();
  void OnEnable() override;
  void OnDisable() override;
  ~LODGroup() override;

  // Renderer internals: the level picked by the last camera drawn.
  int currentLevel = 0;
};

}  // namespace ravik
