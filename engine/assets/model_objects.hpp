// Live objects from a template.
//
//   Object* body = BuildModel(world, content.Template("sedan"), &car->transform());
//   Object* lamp = body->transform().FindDeep("lamp_front_l")...;
//   if (auto* x = lamp->GetComponent<NodeExtras>()) x->GetString("kind");   // "headlight"
//
// Each node becomes an object named as the node, with its local pose. A node
// with extras gets `NodeExtras`; a node with a mesh gets `ModelMeshRef` (the
// shared template and which mesh and skin) and a `MeshRenderer`, or a
// `SkinnedMeshRenderer` bound to the built bones when the node has a skin.
// A node's `"shadows"` extra sets how its renderer casts: "off" (flat ground
// whose shadow nobody sees) or "only" (a cheap stand-in that only casts).
// Meshes, materials and pictures are made once per template and shared by
// every object built from it (a renderer copies its material only when asked).
//
// The objects belong to the world like any other; copies made with
// World::Instantiate share the same meshes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/model.hpp"
#include "engine/core/component.hpp"

namespace ravik {

class Material;

class Object;
class Transform;
class World;

struct ModelMeshRef : Cloneable<ModelMeshRef> {
  std::shared_ptr<const ModelTemplate> model;
  int mesh = -1;  // into model->meshes
  int skin = -1;  // into model->skins, or -1
  int node = -1;  // into model->nodes
};

// A node's extras: the JSON text and, for its top-level fields, a flat view
// (strings as they are; numbers and booleans as their JSON text).
struct NodeExtras : Cloneable<NodeExtras> {
  std::string json;
  std::map<std::string, std::string, std::less<>> values;

  // Parses `json`; false (values left empty) when it is not a JSON object.
  bool Parse(std::string text);
  bool Has(std::string_view key) const { return values.count(key) > 0; }
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
};

// The template's root and its tree under `parent` (or at the top); nullptr
// for an empty template.
Object* BuildModel(World& world, const std::shared_ptr<const ModelTemplate>& model, Transform* parent = nullptr);

// The materials that objects built from the template share (made now if no
// object was built yet), for a loading screen to warm their programs.
std::vector<std::shared_ptr<Material>> TemplateMaterials(const std::shared_ptr<const ModelTemplate>& model);

namespace detail {
// The renderer side (model_renderer.cpp): `made` holds the object of every node.
void AttachRenderer(const std::shared_ptr<const ModelTemplate>& model, int node, const std::vector<Object*>& made);
}  // namespace detail

}  // namespace ravik
