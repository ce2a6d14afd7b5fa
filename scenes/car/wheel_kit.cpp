#include "scenes/car/wheel_kit.hpp"

#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/customization.hpp"

namespace ravik::car {
namespace {

// Holds a scene's kit, so every car of the scene shares the one set.
class WheelKitHolder : public Component {
 public:
  std::vector<Ref<Object>> kit;
};

// The wheels the tuning panel can fit, made as the car's own are (radius 1,
// spinning about x, the outer face towards -x on every wheel): a chunky off-road tyre, a
// low sports tyre on a big rim, and a narrow classic with a gold hub.
std::vector<Ref<Object>> MakeWheelKit(World& w, Object* holder) {
  std::vector<Ref<Object>> kit{Ref<Object>()};  // 0: the car's own
  struct Design {
    const char* name;
    float tyre, width, rim;
    Color rimColor;
    float metal;
    int spokes;
  };
  const Design designs[] = {
      {"Arazi", 1.12f, 0.95f, 0.58f, {0.18f, 0.18f, 0.19f, 1}, 0.2f, 0},
      {"Spor", 1.04f, 0.62f, 0.84f, {0.85f, 0.86f, 0.88f, 1}, 0.9f, 5},
      {"Klasik", 1.0f, 0.5f, 0.66f, {0.85f, 0.65f, 0.2f, 1}, 0.8f, 8},
  };
  auto part = [](Object* parent, const char* name, MeshData mesh, std::shared_ptr<Material> mat, Vec3 pos, Quat rot) {
    Object* o = parent->world().Create(name, parent);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalRotation(rot);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Create(std::move(mesh));
    r->sharedMaterials = {std::move(mat)};
  };
  const Quat sideways = Euler(0, 0, 90);  // a cylinder along y turned to spin about x
  for (const Design& d : designs) {
    Object* wheel = w.Create(Cat("Wheel_", d.name), holder);
    auto rubber = Material::Create("Standard");
    rubber->SetColor("_BaseColor", Color(0.05f, 0.05f, 0.055f, 1));
    rubber->SetFloat("_Smoothness", 0.2f);
    auto rim = Material::Create("Standard");
    rim->SetColor("_BaseColor", d.rimColor);
    rim->SetFloat("_Metallic", d.metal);
    rim->SetFloat("_Smoothness", 0.75f);
    const float face = -d.width * 0.5f;  // the tyre's outer wall
    part(wheel, "Tyre", Primitives::Cylinder(d.tyre, d.width, 32), rubber, Vec3(0), sideways);
    part(wheel, "Rim", Primitives::Cylinder(d.rim, 0.1f, 28), rim, {face + 0.02f, 0, 0}, sideways);
    part(wheel, "Hub", Primitives::Cylinder(0.2f, 0.06f, 20), rim, {face - 0.05f, 0, 0}, sideways);
    for (int k = 0; k < d.spokes; ++k) {
      Quat turn = AngleAxis(360.f * k / d.spokes, Vec3Right);
      part(wheel, "Spoke", Primitives::Box({0.05f, d.rim * 0.85f, 0.11f}), rubber,
           Vec3(face - 0.04f, 0, 0) + turn * Vec3(0, d.rim * 0.5f, 0), turn);
    }
    kit.emplace_back(wheel);
  }
  return kit;
}
}  // namespace

const std::vector<Ref<Object>>& WheelKit(World& w) {
  if (auto* h = w.FindObjectOfType<WheelKitHolder>(true)) return h->kit;
  Object* holder = w.Create("WheelKit");
  holder->SetActive(false);
  auto* h = holder->AddComponent<WheelKitHolder>();
  h->kit = MakeWheelKit(w, holder);
  return h->kit;
}

void WearStoredLooks(Zelto_CarControllerV3& car) {
  const Zelto_Customization::Looks looks = Zelto_Customization::StoredLooks(&car);
  if (looks.headlight != Color::White()) Zelto_Customization::TintHeadlights(&car, looks.headlight);
  if (looks.wheel <= 0) return;
  const auto& kit = WheelKit(car.world());
  if (looks.wheel < static_cast<int>(kit.size()))
    if (Object* model = kit[static_cast<size_t>(looks.wheel)].get())
      Zelto_Customization::ChangeWheels(&car, model, true);
}

}  // namespace ravik::car
