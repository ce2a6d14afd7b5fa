/*
 * Sets up a small outdoor scene for trying the driving models. Build first puts the shared
 * Environment into a known state, then adds sun, ground, obstacles, a camera, the driving rig and
 * a panel of controls. The surfaces are shared materials, so one material may dress several
 * objects. The panel's callbacks do their work later, through Environment::Get() or a lookup by
 * name, and that is why the rig's car must carry the name the reset button searches for.
 */
#include "scenes/yard/yard.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "scenes/common/sun.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/ui/widgets.hpp"
#include "scenes/host/game_host.hpp"
#include "vehicle/testing/driving_rig.hpp"

namespace ravik::yard {
namespace {

constexpr float kGroundSize = 400;  // m a side
constexpr int kGroundCells = 40;
constexpr const char* kCarName = "TestCar";

std::shared_ptr<Material> Surface(Color c, float metallic, float smooth) { return Material::Lit(c, metallic, smooth); }

// A static piece whose collider is its own triangles.
Object* Static(World& w, const std::string& name, MeshData mesh, std::shared_ptr<Material> mat, Vec3 pos, Quat rot) {
  Object* o = w.Create(name);
  o->transform().SetPositionAndRotation(pos, rot);
  // The collision triangles must be taken before the mesh is moved into the renderer below, since
  // mesh is not to be read after that move. No Rigidbody is added, so these pieces stay where they
  // are put.
  auto tri = TriangleMesh::Make(mesh.positions, mesh.indices);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Create(std::move(mesh));
  r->sharedMaterials = {std::move(mat)};
  o->AddComponent<MeshCollider>()->SetMesh(std::move(tri));
  return o;
}

Object* Crate(World& w, Vec3 pos, Vec3 size, std::shared_ptr<Material> mat, float mass) {
  Object* o = w.Create("Crate");
  o->transform().SetPosition(pos);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Create(Primitives::RoundedBox(size, 0.04f, 2));
  r->sharedMaterials = {std::move(mat)};
  // The collider is the full, sharp-edged box, while the drawn mesh has its edges rounded by 0.04,
  // so contact at a corner comes slightly outside what is seen.
  o->AddComponent<BoxCollider>()->SetSize(size);
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetMass(mass);
  // Smooths the drawn motion between physics steps.
  rb->SetInterpolation(Interpolation::Interpolate);
  return o;
}

void BuildPanel(World& w) {
  Object* canvas = ui::MakeCanvas(w, "YardCanvas");
  Object* panel = ui::MakePanel(canvas, "YardPanel", {640, 560});
  // Rows hang from the panel's top left corner, so their y values are negative. The plate field
  // ends 346 + 80 = 426 below the top, and the reset button, placed from the bottom, begins 560 -
  // 32 - 84 = 444 below it. That leaves 18 units, so another row needs a taller panel.
  ui::Rt(panel)->Place({0, 1}, {0, 1}, {36, -36}, {640, 560});

  Text* title = ui::MakeText(panel, "YardTitle", "Test alanı", theme::kTitleSize);
  ui::Rt(title)->Place({0, 1}, {0, 1}, {36, -28}, {560, 56});
  title->style = FontStyle::Bold;

  Text* mixed = ui::MakeText(panel, "YardGreeting", "Hoş geldin — أهلا وسهلا — İyi sürüşler", 28);
  ui::Rt(mixed)->Place({0, 1}, {0, 1}, {36, -100}, {568, 46});
  mixed->wrap = false;
  mixed->autoSize = true;

  Text* timeLabel = ui::MakeText(panel, "SunLabel", "Saat", 28);
  ui::Rt(timeLabel)->Place({0, 1}, {0, 1}, {36, -172}, {160, 56});
  // Runs from hour 5 to 20 and starts at 15, the same hour Build gives AddSun; change both
  // together or the slider will disagree with the first light.
  Slider* sunSlider = ui::MakeSlider(panel, "SunSlider", 5, 20, 15, {380, 60});
  ui::Rt(sunSlider)->Place({0, 1}, {0, 1}, {220, -170}, {380, 60});

  Toggle* fog = ui::MakeToggle(panel, "FogToggle", "Sis", false);
  ui::Rt(fog)->Place({0, 1}, {0, 1}, {28, -252}, {400, 68});

  InputField* plate = ui::MakeInputField(panel, "PlateField", "Plaka");
  ui::Rt(plate)->Place({0, 1}, {0, 1}, {36, -346}, {568, 80});

  Button* reset = ui::MakeButton(panel, "ResetButton", "Başa dön", {260, 84});
  ui::Rt(reset)->Place({0, 0}, {0, 0}, {36, 32}, {260, 84});
  reset->keys = {"home"};

  Text* hint = ui::MakeText(canvas, "YardHint",
                            "W A S D: sür   Boşluk: el freni   C: kamera   V: kamyon   T: römork   F11: tam ekran", 26);
  ui::Rt(hint)->Place({0.5f, 0}, {0.5f, 0}, {0, 28}, {1100, 44});
  hint->hAlign = Text::HAlign::Center;
  hint->color = theme::kMutedText;

  // The sun is looked up at each change, and the slider does nothing while the environment has
  // none. The 35 must match the one passed to AddSun, or the first touch would make the light
  // jump.
  sunSlider->onValueChanged.Connect(sunSlider, [](float hours) {
    if (Light* sun = Environment::Get().sun.get()) sun->transform().SetRotation(Environment::SunRotation(hours, 35));
  });
  fog->onValueChanged.Connect(fog, [](bool on) { Environment::Get().fog = on; });
  // The car is found at click time, so a missing car makes the click harmless. The lambda holds
  // the world by reference, so the world must outlive the button. Both velocities are cleared, or
  // the car would carry its old motion on from the start point. The lorry and trailer are not
  // moved.
  reset->onClick.Connect(reset, [&w] {
    if (Object* car = w.Find(kCarName)) {
      car->transform().SetPositionAndRotation({0, 1.2f, -20}, Quat(1, 0, 0, 0));
      if (auto* rb = car->GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
      }
    }
  });
}

}  // namespace

void Build(GameHost& host) {
  World& w = host.world();
  Environment& env = Environment::Get();
  // Comes first, so that the fog values and the sun set below are not undone by it. Fog colour,
  // mode and density are prepared here, while the panel's toggle switches the fog itself.
  env.Reset();
  env.fogColor = {0.62f, 0.7f, 0.8f};
  env.fogMode = FogMode::Exponential;
  env.fogDensity = 0.012f;

  AddSun(w, 15, 35);

  auto asphalt = Surface({0.16f, 0.17f, 0.18f}, 0, 0.35f);
  auto concrete = Surface({0.55f, 0.55f, 0.52f}, 0, 0.3f);
  auto wood = Surface({0.62f, 0.42f, 0.22f}, 0, 0.35f);
  auto blue = Surface({0.1f, 0.3f, 0.75f}, 0.2f, 0.6f);
  auto lines = Surface({0.9f, 0.88f, 0.8f}, 0, 0.4f);

  Object* ground = Static(w, "Ground", Primitives::Plane({kGroundSize, kGroundSize}, kGroundCells, kGroundSize / 4),
                          asphalt, {0, 0, 0}, Quat(1, 0, 0, 0));
  ground->GetComponent<MeshRenderer>()->castShadows = ShadowCasting::Off;  // nothing lies below it
  // Lane lines drawn a hair above the ground.
  for (int i = -6; i <= 6; ++i) {
    Object* l = w.Create("Line");
    // The lines run from x = -36 to 36, 6 m apart. The 0.01 lift keeps them from flickering
    // against the ground at the same depth, and having no collider they do not bump the wheels.
    l->transform().SetPosition({i * 6.f, 0.01f, 20});
    auto* r = l->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Create(Primitives::Quad({0.15f, 60}));
    r->sharedMaterials = {lines};
    r->castShadows = ShadowCasting::Off;
  }
  Static(w, "Ramp", Primitives::Ramp({6, 1.4f, 10}), concrete, {12, 0, 25}, Quat(1, 0, 0, 0));
  // The kerb's and the wall's heights above zero are half their own heights (0.075 of 0.15, 1.5 of
  // 3), which stands them on the ground.
  Static(w, "Kerb", Primitives::Box({30, 0.15f, 0.3f}), concrete, {0, 0.075f, 55}, Quat(1, 0, 0, 0));
  Static(w, "Wall", Primitives::Box({40, 3, 1}), concrete, {0, 1.5f, 80}, Quat(1, 0, 0, 0));
  // Odd i gives a stack of two, even i a single crate: 1 + 2 + 1 + 2 = 6 in all. The upper one, at
  // y = 1.5, rests exactly on the lower one at 0.5 and is blue.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k <= i % 2; ++k)
      Crate(w, {-10.f - i * 2.5f, 0.5f + k * 1.0f, 20.f + i}, Vec3(1), k ? blue : wood, 40);

  Object* camObj = w.Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 55;
  // Farther than the ground's diagonal, about 566 m, so the opposite corner is still drawn from
  // any point on it.
  cam->farClipPlane = 600;
  camObj->AddComponent<AudioListener>();
  camObj->transform().SetPositionAndRotation({0, 3, -28}, Quat(1, 0, 0, 0));
  // The game's own driving models: a saloon, a lorry and its trailer.
  static const VehicleDress dress = BoxDress();
  // The dress is static, so the pointer passed here stays valid after Build returns. The camera
  // object has to exist by now because the rig is given it.
  DrivingRig rig = BuildDrivingRig(w, camObj, {0, 0, -20}, {8, 0, -20}, true, &dress);
  if (rig.car) rig.car->name = kCarName;

  BuildPanel(w);
}

}  // namespace ravik::yard
