// Draws a mesh with one material per submesh.
//
//   auto* r = obj->AddComponent<MeshRenderer>();
//   r->mesh = mesh;
//   r->sharedMaterials = {paint};
//   r->material()->SetColor("_BaseColor", red);    // this renderer's own copy from now on
//   r->SetOverride(0).colors["_BaseColor"] = red;  // or an override, keeping the shared material
//
// A disabled renderer, or one on an inactive object, draws nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace ravik {

enum class ShadowCasting { Off, On, ShadowsOnly };

class MeshRenderer : public Cloneable<MeshRenderer> {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  ShadowCasting castShadows = ShadowCasting::On;
  bool receiveShadows = true;
  // A cheaper mesh for the shadow pass and far LODs, when the body has one.
  std::shared_ptr<Mesh> shadowMesh;

  // The first material, copied for this renderer on first call (the copy is
  // this renderer's alone; the shared one stays as it was).
  Material* material();
  std::vector<std::shared_ptr<Material>>& materials();  // all copied
  PropertyBlock& SetOverride(size_t slot);
  const PropertyBlock* GetOverride(size_t slot) const;
  void ClearOverrides() { overrides_.clear(); }

  Bounds worldBounds() const;
  // The mesh this renderer draws this frame (skinned renderers: their copy).
  virtual std::shared_ptr<Mesh> drawnMesh() const { return mesh; }

  // Every enabled renderer on an active object.
  static const std::vector<MeshRenderer*>& all();
  // Counts the changes to that list.
  static uint64_t setVersion();

  MeshRenderer() = default;
  // A copy shares the materials; the original's own copies become shared
  // ones of the new renderer until it asks for its own.
  MeshRenderer(const MeshRenderer& o);
  ~MeshRenderer() override;
  void OnEnable() override;
  void OnDisable() override;

  // Renderer internals: which pass of which camera a level of detail group
  // claimed this renderer for.
  uint64_t lodClaim = 0, lodDraw = 0, lodShadow = 0;
  // Renderer internals: the frame in which a MeshBatch drew these submeshes
  // (bit s for submesh s) in its place.
  uint64_t batchFrame = 0, batchedSubmeshes = 0;

 private:
  std::vector<PropertyBlock> overrides_;
  std::vector<const Material*> owned_;  // the copies this renderer made
};

}  // namespace ravik
