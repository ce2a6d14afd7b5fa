/*
 * Turns a template into live objects and answers typed questions about the extra JSON its nodes
 * carry. BuildModel works in two passes: the first makes the objects with their poses, extras and
 * mesh references, the second hands nodes with a mesh to detail::AttachRenderer. The second reads
 * what the first left behind, so their order matters.
 */
#include "engine/assets/model_objects.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"

namespace ravik {

// The text is kept even when parsing fails. Exceptions are off, so bad JSON comes back as a
// discarded value; arrays and bare numbers are turned down too.
bool NodeExtras::Parse(std::string text) {
  json = std::move(text);
  values.clear();
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  // Strings lose their quotes and other values become JSON text: true is stored as "true", a
  // nested object as its whole dump.
  for (auto& [k, v] : j.items()) values[k] = v.is_string() ? v.get<std::string>() : v.dump();
  return true;
}

std::string NodeExtras::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values.find(key);
  return it == values.end() ? std::string(fallback) : it->second;
}

float NodeExtras::GetFloat(std::string_view key, float fallback) const {
  auto it = values.find(key);
  float v;
  return it != values.end() && ParseFloat(it->second, v) ? v : fallback;
}

int NodeExtras::GetInt(std::string_view key, int fallback) const {
  auto it = values.find(key);
  int v;
  return it != values.end() && ParseInt(it->second, v) ? v : fallback;
}

bool NodeExtras::GetBool(std::string_view key, bool fallback) const {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  // Since Parse stores text, the JSON values true, "true", 1 and "1" read the same; "yes" gives
  // the fallback.
  if (it->second == "true" || it->second == "1") return true;
  if (it->second == "false" || it->second == "0") return false;
  return fallback;
}

Object* BuildModel(World& world, const std::shared_ptr<const ModelTemplate>& model, Transform* parent) {
  if (!model || model->nodes.empty()) return nullptr;
  // Indexed like model->nodes, so parent and joint indexes find their objects directly.
  std::vector<Object*> made(model->nodes.size(), nullptr);
  // Depth-first order puts every parent before its children.
  for (size_t i = 0; i < model->nodes.size(); ++i) {
    const ModelNode& n = model->nodes[i];
    Transform* p = n.parent < 0 ? parent : &made[static_cast<size_t>(n.parent)]->transform();
    Object* o = world.Create(n.name, p);
    o->transform().SetLocalPosition(n.position);
    o->transform().SetLocalRotation(n.rotation);
    o->transform().SetLocalScale(n.scale);
    if (!n.extras.empty()) {
      auto* x = o->AddComponent<NodeExtras>();
      if (!x->Parse(n.extras)) Log::Warn(Cat(model->source, ": extras of node ", n.name, " are not a JSON object"));
    }
    if (n.mesh >= 0) {
      auto* ref = o->AddComponent<ModelMeshRef>();
      ref->model = model;
      ref->mesh = n.mesh;
      ref->skin = n.skin;
      ref->node = static_cast<int>(i);
    }
    made[i] = o;
  }
  // After the whole tree exists, so skins find their bones.
  for (size_t i = 0; i < model->nodes.size(); ++i)
    if (model->nodes[i].mesh >= 0) detail::AttachRenderer(model, static_cast<int>(i), made);
  return made[0];
}

}  // namespace ravik
