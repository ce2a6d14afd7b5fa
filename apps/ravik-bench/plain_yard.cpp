/*
 * Fills a World with a fixed outdoor scene and sets the shared Environment's sun and fog to suit
 * the hour. The sun is turned first, because its height gives a factor k from 0 to 1 that then
 * sets the sunlight, the fog colour and, in reverse, the strength of the street lamp. Place makes
 * the visible objects; parts of the car and the lamp are children of one parent, so they move with
 * it. The returned Yard holds plain pointers to the sun, camera and car and owns none of them.
 */
#include "plain_yard.hpp"

#include "engine/core/object.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"

namespace ravik::bench {
namespace {

std::shared_ptr<Material> Lit(Color c, float metallic, float smoothness) {
  return Material::Lit(c, metallic, smoothness);
}

// The pose is local to the parent, or to the world without one. The mesh and material are shared
// pointers, so callers can pass the same one many times, as the wheels do. The default rotation is
// the identity, with w first.
Object* Place(World& w, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vec3 pos,
              Quat rot = Quat(1, 0, 0, 0), Object* parent = nullptr) {
  Object* o = w.Create(name, parent);
  o->transform().SetLocalPose(pos, rot);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterials = {std::move(mat)};
  return o;
}

// Pale concrete tiles with darker joints, made at run time.
std::shared_ptr<Texture> GroundTexture() {
  constexpr int kSize = 256, kTile = 64;
  auto t = Texture::Create(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // A joint is the first two texels of each 64 on either axis. As 64 divides 256, the picture
      // holds 4 x 4 tiles and the joints keep their spacing where it repeats.
      bool joint = x % kTile < 2 || y % kTile < 2;
      // Hashing the position gives speckle that is the same on each run; unsigned arithmetic makes
      // the overflow wrap in a defined way. The noise n lies between 0 and 0.999, so a tile's grey
      // runs from 0.58 to just under 0.63.
      uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
      float n = static_cast<float>(h % 1000u) / 1000.f;
      float g = joint ? 0.32f : 0.58f + 0.05f * n;
      t->SetPixel(x, y, Color(g, g * 0.98f, g * 0.94f));
    }
  t->Apply();
  return t;
}

}  // namespace

Yard BuildYard(World& w, float hours) {
  Yard y;
  auto& env = Environment::Get();
  Object* sunObj = w.Create("Sun");
  y.sun = sunObj->AddComponent<Light>();
  y.sun->type = LightType::Directional;
  y.sun->shadows = true;
  sunObj->transform().SetRotation(Environment::SunRotation(hours, 35, 55));
  // Read after the rotation is set. The light points down while the sun is up, so the negated y is
  // positive by day.
  float elev = -y.sun->direction().y;
  // Warm and weaker near the horizon.
  float k = Clamp01(elev * 2.5f);
  // k is 0 at or below the horizon and 1 from an elevation value of 0.4. A value of 0.2 gives k =
  // 0.5, a colour halfway between orange and near white, and an intensity of 0.3 + 0.6 = 0.9.
  y.sun->color = Lerp(Color(1.0f, 0.55f, 0.3f), Color(1.0f, 0.96f, 0.9f), k);
  y.sun->intensity = 0.3f + 1.2f * k;
  env.sun = y.sun;
  env.fog = true;
  env.fogMode = FogMode::Exponential;
  env.fogDensity = 0.004f;
  env.fogColor = Lerp(Color(0.75f, 0.5f, 0.4f), Color(0.62f, 0.72f, 0.85f), k);

  auto ground = Lit(Color(1, 1, 1), 0, 0.25f);
  ground->SetTexture("_BaseMap", GroundTexture());
  // Scale 40 by 40, offset 0. Over UVs from 0 to 1, the 160 m plane gets one repeat per 4 m, which
  // makes a tile 1 m wide.
  ground->SetColor("_BaseMap_ST", Color(40, 40, 0, 0));
  // The ground only receives: as a caster it would fill the shadow maps.
  Place(w, "Ground", Mesh::Create(Primitives::Plane({160, 160}, 8)), ground, {0, 0, 0})
      ->GetComponent<MeshRenderer>()
      ->castShadows = ShadowCasting::Off;

  // One unit cube serves all five boxes, and the local scale gives each its size.
  auto box = Mesh::Create(Primitives::Box({1, 1, 1}));
  struct BoxSpec {
    Vec3 pos, size;
    Color c;
    float yaw;
  };
  // Each y is half the box's height (1.2 high, y 0.6), so the boxes stand on the ground at y 0.
  // Keep the two in step when changing a size.
  const BoxSpec boxes[] = {
      {{4.5f, 0.6f, 3}, {1.2f, 1.2f, 1.2f}, {0.8f, 0.12f, 0.1f}, 20},
      {{5.6f, 0.4f, 4.4f}, {0.8f, 0.8f, 0.8f}, {0.9f, 0.7f, 0.15f}, -15},
      {{-5, 0.75f, 6}, {1.5f, 1.5f, 1.5f}, {0.15f, 0.3f, 0.75f}, 40},
      {{-6.2f, 0.35f, 4.2f}, {0.7f, 0.7f, 0.7f}, {0.85f, 0.85f, 0.82f}, 10},
      {{1.5f, 1, 11}, {2, 2, 2}, {0.25f, 0.55f, 0.3f}, 5},
  };
  int i = 0;
  for (const BoxSpec& b : boxes) {
    Object* o = Place(w, "Box", box, Lit(b.c, 0, 0.45f), b.pos, Euler(0, b.yaw, 0));
    o->transform().SetLocalScale(b.size);
    ++i;
  }
  Object* ramp = Place(w, "Ramp", Mesh::Create(Primitives::Ramp({3, 0.9f, 5})), Lit(Color(0.6f, 0.58f, 0.55f), 0, 0.3f),
                       {-2.5f, 0, 9}, Euler(0, -10, 0));
  (void)ramp;

  // A glossy car stand-in: a rounded body, a dark glass cabin, four wheels.
  y.car = w.Create("Car");
  // The parts below are given in the car's own axes and inherit this turn.
  y.car->transform().SetRotation(Euler(0, -30, 0));
  auto paint = Lit(Color(0.7f, 0.04f, 0.03f), 0.25f, 0.8f);
  paint->SetFloat("_ClearCoat", 1);
  paint->SetFloat("_ClearCoatSmoothness", 0.96f);
  Place(w, "Body", Mesh::Create(Primitives::RoundedBox({1.84f, 0.56f, 4.4f}, 0.2f, 6)), paint, {0, 0.6f, 0},
        Quat(1, 0, 0, 0), y.car);
  Place(w, "Bonnet", Mesh::Create(Primitives::RoundedBox({1.7f, 0.3f, 1.3f}, 0.14f, 5)), paint, {0, 0.82f, 1.35f},
        Euler(-4, 0, 0), y.car);
  auto glass = Material::Create("Glass");
  glass->SetColor("_BaseColor", Color(0.01f, 0.012f, 0.015f, 0.93f));
  glass->SetFloat("_Smoothness", 0.97f);
  Place(w, "Cabin", Mesh::Create(Primitives::RoundedBox({1.56f, 0.52f, 2.2f}, 0.24f, 6)), glass, {0, 1.1f, -0.3f},
        Quat(1, 0, 0, 0), y.car);
  auto tyre = Lit(Color(0.025f, 0.025f, 0.025f), 0, 0.3f);
  auto rim = Lit(Color(0.8f, 0.8f, 0.82f), 1, 0.75f);
  auto wheel = Mesh::Create(Primitives::Cylinder(0.36f, 0.25f, 32));
  auto hub = Mesh::Create(Primitives::Cylinder(0.24f, 0.26f, 24));
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      // A cylinder stands along y, so 90 degrees about z lays its axis across the car. The centre
      // height equals the radius, 0.36, so the tyre just touches the ground.
      Place(w, "Wheel", wheel, tyre, {sx * 0.8f, 0.36f, sz * 1.4f}, Euler(0, 0, 90), y.car);
      // The rim is 0.01 wider than the tyre and sits 0.005 further out. Its outer face is at 0.805
      // + 0.13 = 0.935 against the tyre's 0.925, so it shows, while the inner faces are level at
      // 0.675.
      Place(w, "Rim", hub, rim, {sx * 0.805f, 0.36f, sz * 1.4f}, Euler(0, 0, 90), y.car);
    }
  auto head = Material::Create("Emissive");
  head->SetColor("_BaseColor", Color(1, 0.95f, 0.85f));
  head->SetColor("_EmissionColor", Color(3, 2.8f, 2.4f));
  auto tail = Material::Create("Emissive");
  tail->SetColor("_BaseColor", Color(0.6f, 0.02f, 0.02f));
  tail->SetColor("_EmissionColor", Color(3, 0.1f, 0.05f));
  auto lampBox = Mesh::Create(Primitives::RoundedBox({0.42f, 0.12f, 0.1f}, 0.04f, 2));
  for (float sx : {-1.f, 1.f}) {
    // The body ends at z 2.2 and the lamp spans 2.12 to 2.22, so it stands out by 2 cm.
    Place(w, "Headlight", lampBox, head, {sx * 0.6f, 0.7f, 2.17f}, Quat(1, 0, 0, 0), y.car);
    Place(w, "Taillight", lampBox, tail, {sx * 0.6f, 0.74f, -2.17f}, Quat(1, 0, 0, 0), y.car);
  }
  auto shade = Material::Create("Shadow");
  shade->SetColor("_BaseColor", Color(0.2f, 0.2f, 0.22f, 0.9f));
  shade->SetFloat("_Softness", 0.4f);
  // Raised 1 cm so that it does not fight the ground for depth. It reaches 0.18 m past the body at
  // the sides and 0.2 m at the ends.
  Object* contact = Place(w, "Contact shadow", Mesh::Create(Primitives::Quad({2.2f, 4.8f})), shade, {0, 0.01f, 0},
                          Quat(1, 0, 0, 0), y.car);
  contact->GetComponent<MeshRenderer>()->castShadows = ShadowCasting::Off;
  auto* probe = y.car->AddComponent<ReflectionProbe>();
  // Called once the ground, boxes and car parts are in place; the lamp and its light are added
  // later.
  probe->RenderProbe();

  // A street lamp that glows at dusk.
  Object* lamp = w.Create("Lamp");
  lamp->transform().SetPosition({4.2f, 0, 1.5f});
  // Centred at 2.1, the 4.2 m pole runs from the ground to 4.2. The bulb's lower edge, 4.3 - 0.22
  // = 4.08, overlaps its top, and the point light at 4.0 sits just below the bulb.
  Place(w, "Pole", Mesh::Create(Primitives::Cylinder(0.07f, 4.2f, 12)), Lit(Color(0.2f, 0.2f, 0.22f), 0.8f, 0.5f),
        {0, 2.1f, 0}, Quat(1, 0, 0, 0), lamp);
  auto bulb = Material::Create("Emissive");
  bulb->SetColor("_BaseColor", Color(1, 0.8f, 0.5f));
  bulb->SetColor("_EmissionColor", Color(6, 4.2f, 2.2f));
  Place(w, "Bulb", Mesh::Create(Primitives::Sphere(0.22f, 16, 10)), bulb, {0, 4.3f, 0}, Quat(1, 0, 0, 0), lamp);
  Object* lightObj = w.Create("Lamp light", lamp);
  lightObj->transform().SetLocalPosition({0, 4.0f, 0});
  auto* pl = lightObj->AddComponent<Light>();
  pl->type = LightType::Point;
  pl->color = Color(1, 0.75f, 0.45f);
  // Runs against the sun: 10 when k is 0, down to 2 when k is 1.
  pl->intensity = 10 * (1 - k * 0.8f);
  pl->range = 12;

  Object* camObj = w.Create("Main Camera");
  camObj->tag = "MainCamera";
  y.camera = camObj->AddComponent<Camera>();
  y.camera->fieldOfView = 50;
  y.camera->farClipPlane = 400;
  camObj->transform().SetPosition({-4.6f, 1.7f, -5.2f});
  // Needs the position set first, as the rotation is worked out from it.
  camObj->transform().LookAt({0.4f, 0.6f, 0.6f});
  return y;
}

}  // namespace ravik::bench
