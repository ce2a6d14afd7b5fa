// A small hidden window with a world and its renderer, made fresh for each
// test and taken down in the order they depend on one another. Pictures are
// plain (no glow, no edge smoothing, no tone curve) unless a test asks.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"

namespace ravik::test {

inline constexpr int kW = 128, kH = 96;

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    Statics::ResetAll();
    win = Window::Open({.width = kW, .height = kH, .hidden = true, .vsync = false});
    ASSERT_TRUE(win);
    world = std::make_unique<World>(std::make_unique<ManualClock>());
    renderer = RenderSystem::Install(*world, *win);
    auto& ps = PipelineSettings::Get();
    ps.bloom.enabled = false;
    ps.edgeSmoothing = false;
    ps.toneMapping = ToneMapping::None;
  }
  void TearDown() override {
    renderer.reset();  // before the world it joined
    world.reset();
    win.reset();
    Statics::ResetAll();
  }

  MeshRenderer* AddMesh(const char* name, MeshData data, std::shared_ptr<Material> m, Vec3 at,
                        Object* parent = nullptr) {
    Object* o = world->Create(name, parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Create(std::move(data));
    r->sharedMaterials = {std::move(m)};
    return r;
  }

  std::shared_ptr<Texture> Shot() {
    world->Frame(1 / 60.0);
    auto t = renderer->ReadPixels();
    // RAVIK_TEST_SHOTS=DIR keeps each picture for a look.
    if (const char* dir = std::getenv("RAVIK_TEST_SHOTS")) {
      auto png = t->EncodePNG();
      std::string name = std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                         "_" + std::to_string(++shots) + ".png";
      if (FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
      }
    }
    return t;
  }

  std::unique_ptr<Window> win;
  std::unique_ptr<World> world;
  std::unique_ptr<RenderSystem> renderer;
  int shots = 0;
};

}  // namespace ravik::test
