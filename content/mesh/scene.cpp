/*
 * Keeps a template as flat arrays whose indices serve as ids, so the Add calls append and return
 * the new slot. The constructor puts the root in slot 0, and AddNode links a child both ways
 * through parent and children. WorldMatrix climbs the parent links, while Merge appends another
 * scene and shifts its indices past the entries already here.
 */
#include "content/mesh/scene.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace ravik::content {

Scene::Scene(std::string rootName) {
  Node r;
  r.name = std::move(rootName);
  nodes.push_back(std::move(r));
}

int Scene::AddMaterial(const Material& m) {
  materials.push_back(m);
  return static_cast<int>(materials.size() - 1);
}

int Scene::FindMaterial(const std::string& name) const {
  for (size_t i = 0; i < materials.size(); ++i)
    if (materials[i].name == name) return static_cast<int>(i);
  return -1;
}

int Scene::AddMesh(Mesh m) {
  meshes.push_back(std::move(m));
  return static_cast<int>(meshes.size() - 1);
}

int Scene::AddImage(Image image) {
  images.push_back(std::move(image));
  return static_cast<int>(images.size() - 1);
}

int Scene::AddNode(const std::string& name, int parent, int mesh, Vec3 position) {
  Node n;
  n.name = name;
  n.mesh = mesh;
  n.parent = parent;
  n.position = position;
  nodes.push_back(std::move(n));
  int id = static_cast<int>(nodes.size() - 1);
  // A negative parent leaves the node out of every child list.
  if (parent >= 0) nodes[parent].children.push_back(id);
  return id;
}

int Scene::Find(const std::string& name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

Mat4 Scene::WorldMatrix(int node) const {
  Mat4 m(1);
  // Each ancestor multiplies from the left, so the node's own transform acts first and the root's
  // last. A node of -1 gives the identity.
  for (int n = node; n >= 0; n = nodes[n].parent) {
    const Node& x = nodes[n];
    Mat4 local = glm::translate(Mat4(1), x.position) * glm::mat4_cast(x.rotation) * glm::scale(Mat4(1), x.scale);
    m = local * m;
  }
  return m;
}

int Scene::Merge(const Scene& o, int parent, Vec3 position) {
  // The bases are sizes taken before anything is appended. With 3 nodes here, node 0 of `o`
  // becomes 3, and its children's parent 0 becomes 3 too.
  int imageBase = int(images.size()), materialBase = int(materials.size()), meshBase = int(meshes.size());
  int nodeBase = int(nodes.size());
  images.insert(images.end(), o.images.begin(), o.images.end());
  for (Material m : o.materials) {
    if (m.texture >= 0) m.texture += imageBase;
    if (m.emissiveTexture >= 0) m.emissiveTexture += imageBase;
    materials.push_back(m);
  }
  for (Mesh m : o.meshes) {
    for (auto& part : m.parts) part.material += materialBase;
    meshes.push_back(std::move(m));
  }
  for (Node n : o.nodes) {
    if (n.mesh >= 0) n.mesh += meshBase;
    n.parent = n.parent >= 0 ? n.parent + nodeBase : parent;
    for (int& c : n.children) c += nodeBase;
    nodes.push_back(std::move(n));
  }
  // Replaces the position the copied root had; its rotation and scale stay.
  nodes[nodeBase + o.root].position = position;
  nodes[parent].children.push_back(nodeBase + o.root);
  for (Skin sk : o.skins) {
    for (int& j : sk.joints) j += nodeBase;
    skins.push_back(sk);
  }
  return nodeBase + o.root;
}

}  // namespace ravik::content
