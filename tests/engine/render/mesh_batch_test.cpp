// A batch merges the still parts of a hierarchy into a draw per material and
// must leave the picture as the parts drew it, follow what changes and keep
// what moves out of it.
#include <gtest/gtest.h>

#include "offscreen_render.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_batch.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"

using namespace ravik;

namespace {

using test::kH;
using test::kW;

class Batch : public test::OffscreenRender {
 protected:
  void SetUp() override {
    OffscreenRender::SetUp();
    if (HasFatalFailure()) return;
    Object* cam = world->Create("Main Camera");
    cam->transform().SetPosition({0, 2, -6});
    cam->transform().LookAt({0, 0.5f, 0});
    cam->AddComponent<Camera>()->clearFlags = ClearFlags::SolidColor;
    auto* sun = world->Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = true;
    sun->transform().SetRotation(Euler(50, 30, 0));

    // A car of sorts: a body, two parts of the same paint (one a level
    // deeper), a part of another material and a glass pane.
    auto paint = Material::Create("Standard");
    paint->SetColor("_BaseColor", Color(0.7f, 0.1f, 0.1f));
    auto trim = Material::Create("Standard");
    trim->SetColor("_BaseColor", Color(0.1f, 0.1f, 0.12f));
    auto glass = Material::Create("Glass");
    glass->SetColor("_BaseColor", Color(0.2f, 0.3f, 0.4f, 0.4f));
    root = world->Create("Car");
    root->transform().SetPositionAndRotation({0.3f, 0, 0}, Euler(0, 20, 0));
    Part("Body", root, Primitives::Box({3, 0.8f, 1.6f}), paint, {0, 0.6f, 0});
    Object* door = Part("Door", root, Primitives::Box({1, 0.6f, 0.1f}), paint, {0.2f, 0.6f, -0.85f});
    Part("Mirror", door, Primitives::Box({0.2f, 0.15f, 0.2f}), trim, {0.3f, 0.4f, -0.1f});
    Part("Bumper", root, Primitives::Box({0.2f, 0.3f, 1.6f}), trim, {-1.6f, 0.3f, 0});
    Part("Screen", root, Primitives::Box({0.05f, 0.5f, 1.4f}), glass, {1.2f, 1.2f, 0});
  }
  Object* Part(const char* name, Object* parent, MeshData d, std::shared_ptr<Material> m, Vec3 at) {
    return &AddMesh(name, std::move(d), std::move(m), at, parent)->object();
  }

  // The largest difference of a channel, in steps of 8 bits.
  static int Differs(const Texture& a, const Texture& b) {
    int worst = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
        float d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        worst = std::max(worst, static_cast<int>(d * 255 + 0.5f));
      }
    return worst;
  }

  Object* root = nullptr;
};

}  // namespace

TEST_F(Batch, StillPartsDrawOncePerMaterialAndLookTheSame) {
  auto parts = Shot();
  int partDraws = renderer->stats().drawCalls;
  auto* batch = root->AddComponent<MeshBatch>();
  auto merged = Shot();
  // Paint and trim merged; the glass draws on its own.
  EXPECT_EQ(batch->groups().size(), 2u);
  EXPECT_EQ(renderer->stats().drawCalls, partDraws - 2);
  EXPECT_LE(Differs(*parts, *merged), 1);
  // Settled: no rebuild while nothing changes, and the car may drive.
  root->transform().SetPosition({0.5f, 0, 0.2f});
  Shot();
  Shot();
  EXPECT_EQ(batch->rebuilds(), 1);
}

TEST_F(Batch, APartThatChangesRebuildsAndOneThatMovesDrawsOnItsOwn) {
  auto* batch = root->AddComponent<MeshBatch>();
  Shot();
  Object* door = world->Find("Door");
  ASSERT_TRUE(door);

  // Switched off, the door and its mirror leave the picture at once.
  door->SetActive(false);
  auto off = Shot();
  EXPECT_EQ(batch->rebuilds(), 2);
  Destroy(batch);
  Shot();
  auto offParts = Shot();
  EXPECT_LE(Differs(*off, *offParts), 1);

  // A door that opens rebuilds once, then swings on its own.
  door->SetActive(true);
  batch = root->AddComponent<MeshBatch>();
  Shot();
  int built = batch->rebuilds();
  for (int deg = 10; deg <= 40; deg += 10) {
    door->transform().SetLocalRotation(Euler(0, static_cast<float>(-deg), 0));
    Shot();
  }
  EXPECT_EQ(batch->rebuilds(), built + 1);
  EXPECT_EQ(batch->mergedRenderers(), 2);  // the body and the bumper
  auto swung = Shot();
  Destroy(batch);
  Shot();
  EXPECT_LE(Differs(*swung, *Shot()), 1);

  // A new material on a part is a new look.
  batch = root->AddComponent<MeshBatch>();
  Shot();
  built = batch->rebuilds();
  auto gold = Material::Create("Standard");
  gold->SetColor("_BaseColor", Color(0.9f, 0.7f, 0.2f));
  world->Find("Bumper")->GetComponent<MeshRenderer>()->sharedMaterials = {gold};
  auto regilded = Shot();
  EXPECT_EQ(batch->rebuilds(), built + 1);
  Destroy(batch);
  Shot();
  EXPECT_LE(Differs(*regilded, *Shot()), 1);
}
