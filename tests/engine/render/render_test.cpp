// Rendering checked on pixels: the software renderer draws the same picture
// every run, so these read the screen back and look at it.
#include <gtest/gtest.h>

#include "offscreen_render.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <GLES3/gl3.h>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"

using namespace ravik;

namespace {

using test::kH;
using test::kW;

std::shared_ptr<Material> Mat(const char* shader, Color c) {
  auto m = Material::Create(shader);
  m->SetColor("_BaseColor", c);
  return m;
}

// Adds a camera and a sun to the plain offscreen world. The pointers these helpers return belong
// to world, so a test that replaces world must call them again.
class Render : public test::OffscreenRender {
 protected:
  Camera* AddCamera(Vec3 pos, Vec3 lookAt, ClearFlags clear = ClearFlags::SolidColor) {
    Object* o = world->Create("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetPosition(pos);
    o->transform().LookAt(lookAt);
    auto* c = o->AddComponent<Camera>();
    c->clearFlags = clear;
    c->backgroundColor = Color::Black();
    c->fieldOfView = 60;
    return c;
  }
  Light* AddSun(Quat rot, float intensity = 2) {
    auto* l = world->Create("Sun")->AddComponent<Light>();
    l->type = LightType::Directional;
    l->intensity = intensity;
    l->shadows = true;
    l->transform().SetRotation(rot);
    return l;
  }
  // Reads the pixel under a point from WorldToScreenPoint. The cast drops the fraction (64.7 reads
  // column 64) and z is ignored, so the point must lie in front of the camera and inside the
  // picture.
  static Color At(const Texture& t, Vec3 screen) {
    return t.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

}  // namespace

TEST_F(Render, RedBoxIsRedWhereItStandsAndNowhereElse) {
  Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
  AddSun(Euler(40, 30, 0));
  AddMesh("Box", Primitives::Box({1, 1, 1}), Mat("Standard", Color(0.8f, 0.05f, 0.05f)), {0, 0, 5});
  auto shot = Shot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), kW);
  Color centre = At(*shot, cam->WorldToScreenPoint({0, 0, 4.5f}));
  EXPECT_GT(centre.r, 0.3f);
  // sRGB lifts the dark channels: 0.05 linear reads about 0.25.
  EXPECT_GT(centre.r, 2 * centre.g);
  EXPECT_GT(centre.r, 2 * centre.b);
  Color corner = shot->GetPixel(3, 3);
  EXPECT_LT(corner.r, 0.05f);  // the black background
}

TEST_F(Render, BackFacesAreCulledAndFrontFacesDrawn) {
  // Seen from inside, a box shows nothing; from outside, its faces.
  AddCamera({0, 0, 0}, {0, 0, 1});
  // The box reaches 2 units from its centre, so the camera at the origin is inside it. Moved to z
  // = 8, its near face stands at z = 6, ahead of the camera.
  AddMesh("Box", Primitives::Box({4, 4, 4}), Mat("Unlit", Color::White()), {0, 0, 0});
  EXPECT_LT(Shot()->GetPixel(kW / 2, kH / 2).r, 0.05f);
  world->Find("Box")->transform().SetPosition({0, 0, 8});
  EXPECT_GT(Shot()->GetPixel(kW / 2, kH / 2).r, 0.9f);
}

TEST_F(Render, ShadowIsDarkerThanLitGround) {
  Camera* cam = AddCamera({0, 3, -2}, {0, 0, 6});
  AddSun(Euler(90, 0, 0));  // straight down
  AddMesh("Ground", Primitives::Plane({40, 40}), Mat("Standard", Color(0.6f, 0.6f, 0.6f)), {0, 0, 0});
  AddMesh("Box", Primitives::Box({1, 1, 1}), Mat("Standard", Color(0.6f, 0.6f, 0.6f)), {0, 1.5f, 6});
  auto shot = Shot();
  float shadow = Luma(At(*shot, cam->WorldToScreenPoint({0, 0, 6})));
  float lit = Luma(At(*shot, cam->WorldToScreenPoint({2.5f, 0, 6})));
  EXPECT_GT(lit, 0.2f);
  EXPECT_LT(shadow, 0.6f * lit) << "shadow " << shadow << " lit " << lit;
  // Switched off in the settings, the shadow goes.
  PipelineSettings::Get().shadowDistance = 0;
  shot = Shot();
  EXPECT_NEAR(Luma(At(*shot, cam->WorldToScreenPoint({0, 0, 6}))), lit, 0.05f);
}

TEST_F(Render, ShadowFollowsItsCasterWhenTheViewStaysStill) {
  // The sun's shadow map is kept while nothing changes; a caster that moves,
  // or whose mesh is edited in place (as skinning does), must show anew.
  struct Case {
    const char* what;
    void (*change)(MeshRenderer&);
  };
  const Case cases[] = {
      {"moved",
       [](MeshRenderer& r) {
         r.transform().SetPosition({2.5f, 1.5f, 6});
       }},
      {"mesh edited",
       [](MeshRenderer& r) {
         // Shifts the vertices by the same 2.5 the other case moves the object, so both send the
         // shadow from here to there, but in this one the transform stays put.
         for (Vec3& p : r.mesh->EditData().positions) p.x += 2.5f;
         // Bounds are stored apart from the positions and would still describe the old place
         // without this.
         r.mesh->EditData().ComputeBounds();
       }},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh world with the box back at the start. The renderer goes first, as in
    // TearDown, because it is attached to the old world.
    renderer.reset();
    world = std::make_unique<World>(std::make_unique<ManualClock>());
    renderer = RenderSystem::Install(*world, *win);
    Camera* cam = AddCamera({0, 3, -2}, {0, 0, 6});
    AddSun(Euler(90, 0, 0));
    AddMesh("Ground", Primitives::Plane({40, 40}), Mat("Standard", Color(0.6f, 0.6f, 0.6f)), {0, 0, 0});
    MeshRenderer* box =
        AddMesh("Box", Primitives::Box({1, 1, 1}), Mat("Standard", Color(0.6f, 0.6f, 0.6f)), {0, 1.5f, 6});
    Vec3 here = cam->WorldToScreenPoint({0, 0, 6}), there = cam->WorldToScreenPoint({2.5f, 0, 6});
    Shot();
    auto shot = Shot();  // a second frame that reuses the map
    float lit = Luma(At(*shot, there));
    // Without a shadow here to begin with, the check below that it has gone would pass for
    // nothing, so the test stops.
    ASSERT_LT(Luma(At(*shot, here)), 0.6f * lit) << c.what;
    c.change(*box);
    shot = Shot();
    EXPECT_NEAR(Luma(At(*shot, here)), lit, 0.05f) << c.what << ": the old shadow stayed";
    EXPECT_LT(Luma(At(*shot, there)), 0.6f * lit) << c.what << ": no shadow where the box went";
  }
}

TEST_F(Render, ShadowNearTheCameraHasACrispEdge) {
  // Near the camera the first cascade's fine texels draw the edge, whatever
  // the number of cascades.
  for (int cascades : {2, 3, 4}) {
    PipelineSettings::Get().shadowCascades = cascades;
    PipelineSettings::Get().shadowDistance = 60;
    renderer.reset();
    world = std::make_unique<World>(std::make_unique<ManualClock>());
    renderer = RenderSystem::Install(*world, *win);
    Camera* cam = AddCamera({0, 2, 4}, {0, 0, 6});
    auto rt = RenderTexture::Create(512, 384);
    cam->targetTexture = rt;
    AddSun(Euler(90, 0, 0));
    AddMesh("Ground", Primitives::Plane({200, 200}, 10), Mat("Standard", Color(0.6f, 0.6f, 0.6f)), {0, 0, 0});
    AddMesh("Box", Primitives::Box({1, 1, 1}), Mat("Standard", Color(0.6f, 0.6f, 0.6f)), {0, 1.5f, 6});
    world->Frame(1 / 60.0);
    ASSERT_TRUE(rt->ReadPixels());
    // Walk across the shadow's edge at x = 0.5 and measure the blur.
    float dark = Luma(At(*rt, cam->WorldToScreenPoint({0, 0, 6})));
    float lit = Luma(At(*rt, cam->WorldToScreenPoint({1.2f, 0, 6})));
    ASSERT_LT(dark, 0.7f * lit) << cascades;
    constexpr float kStep = 0.005f;  // metres
    int between = 0;
    for (float x = 0.2f; x < 0.8f; x += kStep) {
      float l = Luma(At(*rt, cam->WorldToScreenPoint({x, 0, 6})));
      // Counts samples whose brightness is between 20 and 80 per cent of the way from dark to lit.
      // With dark 0.2 and lit 0.6 that is 0.28 to 0.52.
      if (l > dark + 0.2f * (lit - dark) && l < dark + 0.8f * (lit - dark)) ++between;
    }
    // Nine samples make 0.045 m and pass; eleven make 0.055 m and fail.
    EXPECT_LT(between * kStep, 0.05f) << cascades << " cascades: the edge blurs over " << between * kStep << " m";
  }
}

TEST_F(Render, FogTendsToItsColourWithDistance) {
  AddCamera({0, 0, 0}, {0, 0, 1});
  auto& env = Environment::Get();
  env.fog = true;
  env.fogMode = FogMode::Exponential;
  env.fogDensity = 0.08f;
  env.fogColor = Color(0.2f, 0.4f, 0.6f);
  // Its near face is 149.5 away, where exponential fog leaves exp(-0.08 * 149.5), under 0.00001,
  // of the white. At 600 across it also fills the view, so the pixel near the left edge falls on
  // it.
  AddMesh("Far", Primitives::Box({600, 600, 1}), Mat("Unlit", Color::White()), {0, 0, 150});
  // The near face at 1.25 keeps exp(-0.08 * 1.25), about 0.9, of its white. It is small enough to
  // leave column 8 to the far box.
  AddMesh("Near", Primitives::Box({0.5f, 0.5f, 0.5f}), Mat("Unlit", Color::White()), {0, 0, 1.5f});
  auto shot = Shot();
  // Linear fog colour through the sRGB curve: (124, 170, 203).
  Color far = shot->GetPixel(8, kH / 2);
  EXPECT_NEAR(far.r * 255, 124, 6);
  EXPECT_NEAR(far.g * 255, 170, 6);
  EXPECT_NEAR(far.b * 255, 203, 6);
  Color near = shot->GetPixel(kW / 2, kH / 2);
  EXPECT_GT(near.r, 0.85f);
  env.fog = false;
  EXPECT_GT(Shot()->GetPixel(8, kH / 2).r, 0.95f);
}

TEST_F(Render, CullingDropsWhatIsBehindTheCamera) {
  AddCamera({0, 0, 0}, {0, 0, 1});
  AddMesh("Ahead", Primitives::Box({1, 1, 1}), Mat("Unlit", Color::White()), {0, 0, 5});
  AddMesh("Behind", Primitives::Box({1, 1, 1}), Mat("Unlit", Color::White()), {0, 0, -5});
  // 50 to the side and 5 ahead is about 84 degrees off the view axis, far outside a 60 degree
  // view.
  AddMesh("Aside", Primitives::Box({1, 1, 1}), Mat("Unlit", Color::White()), {50, 0, 5});
  Shot();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().culled, 2);
}

TEST_F(Render, OverridesAndOwnCopiesLeaveTheSharedMaterialAlone) {
  AddCamera({0, 0, 0}, {0, 0, 1});
  auto shared = Mat("Unlit", Color::White());
  MeshRenderer* left = AddMesh("Left", Primitives::Box({1, 1, 1}), shared, {-1, 0, 4});
  MeshRenderer* right = AddMesh("Right", Primitives::Box({1, 1, 1}), shared, {1, 0, 4});
  left->SetOverride(0).colors["_BaseColor"] = Color(1, 0, 0);
  // material() puts a copy of its own into slot 0 and returns that, so the blue reaches neither
  // shared nor the left box.
  right->material()->SetColor("_BaseColor", Color(0, 0, 1));
  EXPECT_EQ(shared->GetColor("_BaseColor"), Color::White());
  EXPECT_NE(right->sharedMaterials[0], shared);
  EXPECT_EQ(left->sharedMaterials[0], shared);
  Camera* cam = Camera::main();
  auto shot = Shot();
  Color l = At(*shot, cam->WorldToScreenPoint({-1, 0, 3.5f}));
  Color r = At(*shot, cam->WorldToScreenPoint({1, 0, 3.5f}));
  EXPECT_GT(l.r, 0.9f);
  EXPECT_LT(l.b, 0.1f);
  EXPECT_GT(r.b, 0.9f);
  EXPECT_LT(r.r, 0.1f);
  // A copy of the object shares the copy's material but not the right to edit it.
  Object* clone = world->Instantiate(right->object());
  auto* cr = clone->GetComponent<MeshRenderer>();
  // The clone starts with the material of right in its slot, so material() has to copy once more
  // here; otherwise right would turn green too.
  cr->material()->SetColor("_BaseColor", Color(0, 1, 0));
  EXPECT_EQ(right->sharedMaterials[0]->GetColor("_BaseColor"), Color(0, 0, 1));
}

TEST_F(Render, LevelsOfDetailSwitchWithDistance) {
  Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
  Object* thing = world->Create("Thing");
  auto* near = AddMesh("Near", Primitives::Box({1, 1, 1}), Mat("Unlit", Color(1, 0, 0)), {0, 0, 0});
  auto* far = AddMesh("Far", Primitives::Box({1, 1, 1}), Mat("Unlit", Color(0, 0, 1)), {0, 0, 0});
  near->transform().SetParent(&thing->transform(), false);
  far->transform().SetParent(&thing->transform(), false);
  auto* lod = thing->AddComponent<LODGroup>();
  // Each level pairs a size limit with its renderers. Taken as a share of the view's height, a 1
  // unit box in a 60 degree view fills about 0.43 at distance 2 (above 0.3), 0.04 at 20 (between
  // 0.3 and 0.01) and 0.001 at 900 (below both).
  lod->levels = {{0.3f, {near}}, {0.01f, {far}}};
  thing->transform().SetPosition({0, 0, 2});
  Color c = At(*Shot(), cam->WorldToScreenPoint({0, 0, 1.5f}));
  EXPECT_GT(c.r, 0.9f);
  EXPECT_LT(c.b, 0.1f);
  thing->transform().SetPosition({0, 0, 20});
  c = At(*Shot(), cam->WorldToScreenPoint({0, 0, 19.5f}));
  EXPECT_GT(c.b, 0.9f);
  EXPECT_LT(c.r, 0.1f);
  thing->transform().SetPosition({0, 0, 900});
  Shot();
  EXPECT_EQ(renderer->stats().drawCalls, 0);  // below the last level
}

TEST_F(Render, CameraRendersIntoATextureThatReadsBackAsJpeg) {
  Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color(0, 1, 0);
  auto rt = RenderTexture::Create(64, 32);
  cam->targetTexture = rt;
  Shot();
  ASSERT_TRUE(rt->ReadPixels());
  Color c = rt->GetPixel(10, 10);
  EXPECT_GT(c.g, 0.95f);
  EXPECT_LT(c.r, 0.05f);
  auto back = Texture::FromFile(rt->EncodeJPEG(75), "target.jpg");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 64);
  EXPECT_EQ(back->height(), 32);
  EXPECT_GT(back->GetPixel(30, 20).g, 0.9f);
  // The screen got nothing: no camera draws there.
  EXPECT_LT(renderer->ReadPixels()->GetPixel(kW / 2, kH / 2).g, 0.05f);
}

TEST_F(Render, MirrorPaintReflectsWhatTheProbeSaw) {
  Camera* cam = AddCamera({0, 0, -3}, {0, 0, 0}, ClearFlags::Skybox);
  auto mirror = Mat("Standard", Color(1, 1, 1));
  mirror->SetFloat("_Metallic", 1);
  mirror->SetFloat("_Smoothness", 1);
  AddMesh("Ball", Primitives::Sphere(1, 32, 24), mirror, {0, 0, 0});
  // A red wall behind the camera: only a reflection can show it.
  auto* wall = AddMesh("Wall", Primitives::Box({40, 40, 1}), Mat("Unlit", Color(1, 0, 0)), {0, 0, -10});
  (void)wall;
  auto* probe = world->Find("Ball")->AddComponent<ReflectionProbe>();
  // The point of the ball nearest the camera, which reflects straight back along the view, past
  // the camera to the wall.
  Vec3 p = cam->WorldToScreenPoint({0, 0, -1});
  Color before = At(*Shot(), p);
  EXPECT_LT(before.r, before.b + 0.1f) << "the sky should show first";
  probe->RenderProbe();
  Color after = At(*Shot(), p);
  EXPECT_TRUE(probe->rendered());
  EXPECT_GT(after.r, 0.5f);
  EXPECT_GT(after.r, 3 * after.g);
  // The ball's top reflects the sky above, not the wall.
  Color top = At(*Shot(), cam->WorldToScreenPoint({0, 0.93f, -0.37f}));
  // The view ray leaves this point about 24 degrees upwards and away from the camera, while the
  // wall stands behind the camera.
  EXPECT_LT(top.r, top.b + 0.1f);
  // Sliced over frames, a refresh completes on the sixth.
  probe->timeSlicing = true;
  probe->RenderProbe();
  for (int frame = 1; frame <= 6; ++frame) {
    // Checked before each frame, so the count must still be 1 when the sixth begins and 2 once it
    // has run.
    EXPECT_EQ(probe->renderCount(), 1) << "frame " << frame;
    Shot();
  }
  EXPECT_EQ(probe->renderCount(), 2);
  EXPECT_FALSE(probe->pending());
}

TEST_F(Render, PointLightLightsOnlyWithinItsRange) {
  Camera* cam = AddCamera({0, 6, -6}, {0, 0, 2});
  AddMesh("Ground", Primitives::Plane({40, 40}), Mat("Standard", Color(0.8f, 0.8f, 0.8f)), {0, 0, 0});
  auto* l = world->Create("Lamp")->AddComponent<Light>();
  l->type = LightType::Point;
  l->range = 3;
  l->intensity = 8;
  // One above the ground: the origin is at distance 1, inside the range of 3, and the point at z =
  // 6 is about 6.1 away, outside it.
  l->transform().SetPosition({0, 1, 0});
  // With ambient light and reflections at zero and no sun, the lamp alone lights the ground, so
  // ground it does not reach reads near black.
  Environment::Get().ambientIntensity = 0;
  Environment::Get().reflectionIntensity = 0;
  auto shot = Shot();
  EXPECT_GT(Luma(At(*shot, cam->WorldToScreenPoint({0, 0, 0}))), 0.2f);
  EXPECT_LT(Luma(At(*shot, cam->WorldToScreenPoint({0, 0, 6}))), 0.02f);
  PipelineSettings::Get().additionalLights = 0;
  EXPECT_LT(Luma(At(*Shot(), cam->WorldToScreenPoint({0, 0, 0}))), 0.02f);
}

TEST_F(Render, SkyFollowsTheSunFromNoonToNight) {
  auto& ps = PipelineSettings::Get();
  ps.toneMapping = ToneMapping::Aces;
  Light* sun = AddSun(Environment::SunRotation(12));
  Camera* cam = AddCamera({0, 1, 0}, {0, 1, 10}, ClearFlags::Skybox);
  cam->fieldOfView = 90;
  auto colourAt = [&](float hours, Vec3 dir) {
    sun->transform().SetRotation(Environment::SunRotation(hours));
    Environment::Get().sun = sun;
    // Look along the horizon towards where the sun stands (or stood).
    Vec3 toSun = -sun->direction();
    // direction() is the way the light travels, hence the minus above. Dropping y keeps the camera
    // level even when the sun is below the horizon; it needs a sun that is not exactly overhead,
    // since a zero vector has no direction.
    Vec3 flat = glm::normalize(Vec3(toSun.x, 0, toSun.z));
    cam->transform().SetRotation(LookRotation(flat));
    auto shot = Shot();
    // A rise of 0.9 over a level length of 1 is about 42 degrees, just inside the 45 that half of
    // the 90 degree view allows; 0.03 is under 2 degrees. In this lambda world is a point and
    // hides the fixture's member.
    Vec3 world = cam->transform().position() + glm::normalize(flat + dir) * 100.f;
    return At(*shot, cam->WorldToScreenPoint(world));
  };
  Color noonHigh = colourAt(12, {0, 0.9f, 0});
  Color sunsetLow = colourAt(18.1f, {0, 0.03f, 0});
  Color nightHigh = colourAt(23, {0, 0.9f, 0});
  EXPECT_GT(noonHigh.b, noonHigh.r + 0.1f) << "a blue sky by day";
  EXPECT_GT(sunsetLow.r, sunsetLow.b + 0.1f) << "a warm horizon under the setting sun";
  EXPECT_LT(Luma(nightHigh), 0.25f * Luma(noonHigh)) << "a dark sky at night";
}

TEST_F(Render, LampsGlowPastTheirEdgeOnlyWithBloom) {
  Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
  auto lamp = Mat("Emissive", Color(1, 0.8f, 0.5f));
  lamp->SetColor("_EmissionColor", Color(8, 6, 3));
  AddMesh("Lamp", Primitives::Sphere(0.3f, 16, 12), lamp, {0, 0, 6});
  // The lamp ends 0.3 from its centre, so this point lies 0.25 beyond its edge, on the black
  // background.
  Vec3 beside = cam->WorldToScreenPoint({0.55f, 0, 6});
  float without = Luma(At(*Shot(), beside));
  PipelineSettings::Get().bloom.enabled = true;
  float with = Luma(At(*Shot(), beside));
  EXPECT_LT(without, 0.02f);
  EXPECT_GT(with, 0.08f);
}

// The UI layer draws after the 3D and post-processing, on the screen, with
// depth test and blending off and the full viewport set.
TEST_F(Render, UiSlotDrawsOnTopOfTheFinishedFrame) {
  AddCamera({0, 0, 0}, {0, 0, 1});
  AddMesh("Box", Primitives::Box({1, 1, 1}), Mat("Unlit", Color(0, 0, 1)), {0, 0, 3});
  // The starting values differ from what is expected, so the checks fail if the system below never
  // runs.
  GLint viewport[4] = {};
  GLboolean depthTest = GL_TRUE, blend = GL_TRUE;
  GLint fbo = -1;
  // The lambda writes to locals of this test by reference, so no frame may run once the test has
  // returned. kUiOrder places it after the renderer's own drawing in the same phase.
  world->AddSystem(
      Phase::Render,
      [&] {
        glGetIntegerv(GL_VIEWPORT, viewport);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        blend = glIsEnabled(GL_BLEND);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        // glClear obeys the scissor box, so only the 10 by 10 corner turns red. The scissor test
        // is switched off again so that later clears cover the whole target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 10, 10);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
      },
      RenderSystem::kUiOrder);
  auto shot = Shot();
  EXPECT_EQ(viewport[2], kW);
  EXPECT_EQ(viewport[3], kH);
  EXPECT_FALSE(depthTest);
  EXPECT_FALSE(blend);
  EXPECT_EQ(fbo, 0);
  Color corner = shot->GetPixel(2, 2), centre = shot->GetPixel(kW / 2, kH / 2);
  EXPECT_GT(corner.r, 0.95f);
  EXPECT_GT(centre.b, 0.9f);  // the 3D underneath stays
}

// ---------------------------------------------------------------------------
// Without drawing.

TEST(Camera, ScreenPointsAndRaysAgree) {
  World world(std::make_unique<ManualClock>());
  // No window opens here, so the screen size the camera maps to is given by hand; its middle is
  // (100, 50).
  Screen::SetSize(200, 100);
  Object* o = world.Create("Cam");
  o->tag = "MainCamera";
  o->transform().SetPosition({1, 2, 3});
  o->transform().SetRotation(Euler(10, 30, 0));
  auto* cam = o->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  Vec3 world1(4, 1, 12);
  Vec3 s = cam->WorldToScreenPoint(world1);
  EXPECT_GT(s.z, 0);
  Ray r = cam->ScreenPointToRay({s.x, s.y});
  Vec3 toPoint = glm::normalize(world1 - r.origin);
  EXPECT_GT(glm::dot(toPoint, r.direction), 0.99999f);
  // s.z carries the depth, so the point comes back whole and not just its direction.
  Vec3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(glm::length(back - world1), 0, 1e-3f);
  // The middle of the screen looks straight ahead; behind reads negative.
  Ray mid = cam->ScreenPointToRay({100, 50});
  EXPECT_GT(glm::dot(mid.direction, o->transform().forward()), 0.9999f);
  EXPECT_LT(cam->WorldToScreenPoint(o->transform().position() - o->transform().forward()).z, 0);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(SkinnedMesh, VerticesFollowTheirBones) {
  World world(std::make_unique<ManualClock>());
  Object* root = world.Create("Character");
  Object* hip = world.Create("Hip", root);
  Object* hand = world.Create("Hand", root);
  hand->transform().SetLocalPosition({0, 1, 0});
  MeshData d;
  d.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  d.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  d.indices = {0, 1, 2};
  // Joints index the bones list: 0 is hip, 1 is hand. The first vertex follows hip, the second
  // hand, the third both by half; entries with weight 0 add nothing.
  d.joints = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
  d.weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
  auto* skin = root->AddComponent<SkinnedMeshRenderer>();
  skin->mesh = Mesh::Create(d);
  skin->bones = {hip, hand};
  // The inverse of each bone's rest pose. Bone pose times this is the identity until the bone
  // moves, so the first Skin gives the rest positions back.
  skin->bindposes = {glm::inverse(hip->transform().localToWorld()), glm::inverse(hand->transform().localToWorld())};
  skin->Skin();
  EXPECT_NEAR(glm::length(skin->skinnedMesh()->data().positions[1] - Vec3(0, 1, 0)), 0, 1e-5f);
  hand->transform().SetLocalPosition({0, 2, 0});
  skin->Skin();
  const auto& p = skin->skinnedMesh()->data().positions;
  EXPECT_NEAR(glm::length(p[0] - Vec3(0, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(p[1] - Vec3(0, 2, 0)), 0, 1e-5f);
  // Hip keeps y = 1 and hand carries it to 2, so the blend is 0.5 * 1 + 0.5 * 2 = 1.5.
  EXPECT_NEAR(glm::length(p[2] - Vec3(1, 1.5f, 0)), 0, 1e-5f);  // half way
  // The bounds must grow with the skinned vertices, or culling could drop a raised hand.
  EXPECT_GE(skin->worldBounds().max.y, 2 - 1e-5f);
  // The source mesh keeps its rest pose.
  EXPECT_EQ(skin->mesh->data().positions[1], Vec3(0, 1, 0));
}
