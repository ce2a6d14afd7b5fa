// An imported car on screen: the front of a panel faces the way it was
// authored and stands on the side it was authored on.
#include <gtest/gtest.h>

#include "engine/assets/model.hpp"
#include "engine/assets/model_objects.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/render/render_system.hpp"
#include "pack_fixture.hpp"

using namespace ravik;

TEST(ImportedOnScreen, APanelShowsItsFrontOnItsOwnSideAndHidesItsBack) {
  constexpr int kW = 96, kH = 64;
  Statics::ResetAll();
  auto win = Window::Open({.width = kW, .height = kH, .hidden = true, .vsync = false});
  ASSERT_TRUE(win);
  {
    World world(std::make_unique<ManualClock>());
    auto renderer = RenderSystem::Install(world, *win);
    auto& ps = PipelineSettings::Get();
    ps.bloom.enabled = false;
    ps.edgeSmoothing = false;
    ps.toneMapping = ToneMapping::None;

    auto t = ImportGlb(fixture::WriteGlb(fixture::Sedan()), "sedan.glb");
    ASSERT_TRUE(t);
    Object* car = BuildModel(world, t);
    auto* body = car->transform().Find("body")->object().GetComponent<MeshRenderer>();
    body->sharedMaterials[0]->shader = "Unlit";  // colour as it is, no light needed

    // The panel spans x 0.5 .. 2.5 at z 1.5, facing -z. Seen from x 0.5 in
    // front, it fills the right of the picture only.
    Object* eye = world.Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition(Vec3(0.5f, 0.9f, -1.5f));
    eye->transform().LookAt(Vec3(0.5f, 0.9f, 1.5f));
    auto* cam = eye->AddComponent<Camera>();
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();

    auto shot = [&] {
      world.Frame(0.02);
      return renderer->ReadPixels();
    };
    auto front = shot();
    Color right = front->GetPixel(kW * 3 / 4, kH / 2), left = front->GetPixel(kW / 4, kH / 2);
    EXPECT_GT(right.r, 0.3f);
    EXPECT_LT(right.g, right.r * 0.5f);
    EXPECT_LT(left.r, 0.05f);

    // From behind, the single-sided panel is not drawn.
    eye->transform().SetPosition(Vec3(0.5f, 0.9f, 4.5f));
    eye->transform().LookAt(Vec3(0.5f, 0.9f, 1.5f));
    auto back = shot();
    EXPECT_LT(back->GetPixel(kW / 4, kH / 2).r, 0.05f);
    EXPECT_LT(back->GetPixel(kW * 3 / 4, kH / 2).r, 0.05f);
  }
  win.reset();
  Statics::ResetAll();
}
