/*
 * Builds a small scene by hand and checks what the graphics settings component writes to the
 * shared pipeline settings, the environment, the sun light, its labels and the stored preferences.
 * SetUp clears the shared state and attaches the preference store, then a test may store values,
 * and Make wires the component and loads them. From there the tests change scale, hour or weather
 * through the component's own calls and read the results back from the objects it drives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/settings/graphics_settings.hpp"

using namespace ravik;

namespace {
// The component with four skies, a rain and a snow record, and its labels.
struct GraphicsTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  GrafficSettings* g = nullptr;
  Light* sun = nullptr;
  Text* scaleLabel = nullptr;
  Text* shadowLabel = nullptr;
  std::shared_ptr<Material> window;  // a lit window, packed at its night glow

  void SetUp() override {
    Statics::ResetAll();
    PipelineSettings::Get().Reset();
    Environment::Get().Reset();
    prefs.AttachTo(world);
  }
  // Kept apart from SetUp so that a test can write preferences first, since the LoadSetting call
  // at the end reads them. The host stays inactive until its fields are filled, so the component
  // is not switched on half wired.
  void Make() {
    Object* o = world.Create("Scene");
    o->SetActive(false);
    g = o->AddComponent<GrafficSettings>();
    sun = world.Create("Sun")->AddComponent<Light>();
    g->sunLight = sun;
    for (auto* slot :
         {&g->SabahObje, &g->OgleObje, &g->AksamObje, &g->GeceObje, &g->NormalObje, &g->YagmurObje, &g->KarObje})
      *slot = world.Create("Group");
    g->skyClass.resize(4);
    // Each sky gets its own sun strength, 10 to 13, so a light reading tells which sky set it.
    for (int i = 0; i < 4; ++i) g->skyClass[size_t(i)].SunIntensity = float(10 + i);
    g->havaDurumu.resize(3);
    g->havaDurumu[1].geceSun = 0.2f;
    g->havaDurumu[1].skyboxes[3] = Material::Create("Sky");
    scaleLabel = world.Create("L1")->AddComponent<Text>();
    shadowLabel = world.Create("L2")->AddComponent<Text>();
    g->RenderScale_Result = scaleLabel;
    g->shadow.result = shadowLabel;
    window = Material::Create("Standard");
    window->SetColor("_EmissionColor", Color(0.4f, 0.3f, 0.2f));
    g->windowMaterials = {window};
    o->SetActive(true);
    world.Frame(0.02);
    g->LoadSetting();
  }
};
}  // namespace

TEST_F(GraphicsTest, TheFirstRunTakesTheDefaultsAndTheScaleStepsByItsLabel) {
  Make();
  PipelineSettings& p = PipelineSettings::Get();
  EXPECT_EQ(scaleLabel->text, "%100");
  EXPECT_EQ(shadowLabel->text, "%80");
  EXPECT_EQ(p.shadowDistance, 70);
  EXPECT_EQ(p.shadowCascades, 3);
  EXPECT_EQ(g->dokuKalite.index, 2);  // +2 from 1, held at the last
  EXPECT_EQ(g->light.index, 0);
  EXPECT_EQ(prefs.GetString("saveYap"), "saveOldu");
  g->RenderScale(-GrafficSettings::kScaleStep);
  // The labels fit a scale of 0.2 to 1 spread over 0 to 100: (0.955 - 0.2) / 0.8 is about 0.944,
  // shown as %94.
  EXPECT_EQ(scaleLabel->text, "%94");
  EXPECT_FLOAT_EQ(prefs.GetFloat("renderScale"), 0.955f);
  // Far more steps than the range holds, so the scale has to stop at its lower end of 0.2.
  for (int i = 0; i < 40; ++i) g->RenderScale(-GrafficSettings::kScaleStep);
  EXPECT_EQ(scaleLabel->text, "%0");
  EXPECT_FLOAT_EQ(p.renderScale, 0.2f);
  EXPECT_FALSE(p.edgeSmoothing);  // the lowest picture is also unsmoothed
}

TEST_F(GraphicsTest, BadStoredValuesAreHeldToWhatTheSceneHas) {
  // A finite scale is held to the nearest end, so -3 gives 0.2, while NaN and infinity fall back
  // to 1. A sky index outside the four becomes 0 and not the nearest one, so 77 gives 0, but a
  // shadow index is clamped, so 9 gives 4 and -5 gives 0.
  struct Case {
    float scale;
    int sky, shadow;
    float wantScale;
    int wantSky, wantShadow;
  } cases[] = {{-3, 2, 4, 0.2f, 2, 4},
               {std::numeric_limits<float>::quiet_NaN(), 77, 9, 1, 0, 4},
               {std::numeric_limits<float>::infinity(), -1, -5, 1, 0, 0}};
  for (const Case& c : cases) {
    // The pipeline settings and the environment are shared, so each case clears them again before
    // it builds a new component.
    SetUp();
    prefs.SetFloat("renderScale", c.scale);
    prefs.SetInt("SkyBoxexx", c.sky);
    prefs.SetInt("shadowQualityIndex", c.shadow);
    prefs.SetInt("HavaDurumu", 9);
    Make();
    EXPECT_FLOAT_EQ(PipelineSettings::Get().renderScale, c.wantScale) << c.scale;
    EXPECT_EQ(int(g->wheatherTime), c.wantSky) << c.sky;
    EXPECT_EQ(g->shadow.index, c.wantShadow);
    EXPECT_EQ(g->wheatherType, GrafficSettings::WheatherType::Normal);  // rain is never restored
  }
}

TEST_F(GraphicsTest, RainAtNightTakesTheRainSkyWhicheverComesFirst) {
  Make();
  g->ChangeSky(3);
  g->ChangeWheather(1);
  EXPECT_FLOAT_EQ(sun->intensity, 0.2f);
  EXPECT_EQ(Environment::Get().skybox, g->havaDurumu[1].skyboxes[3]);
  EXPECT_TRUE(Environment::Get().fog);
  g->ChangeWheather(0);
  g->ChangeWheather(1);
  g->ChangeSky(0);
  g->ChangeSky(3);
  EXPECT_FLOAT_EQ(sun->intensity, 0.2f);
  g->ChangeWheather(0);
  // 13 is the fourth sky's own strength (10 + 3), which shows that the rain's 0.2 did not
  // overwrite the sky record.
  EXPECT_FLOAT_EQ(sun->intensity, 13);
}

TEST_F(GraphicsTest, SnowNeedsTheSnowRecordAndSetsTheSnowReflection) {
  prefs.SetInt("isSnow", 1);
  Make();
  EXPECT_EQ(g->wheatherType, GrafficSettings::WheatherType::Kar);
  EXPECT_FLOAT_EQ(Environment::Get().reflectionIntensity, GrafficSettings::kSnowReflection);
  // Two records leave indices 0 and 1, so weather 2 has nothing to read and the request must leave
  // the weather at Normal.
  g->havaDurumu.resize(2);  // a map without a snow record
  g->ChangeWheather(0);
  g->ChangeWheather(2);
  EXPECT_EQ(g->wheatherType, GrafficSettings::WheatherType::Normal);
}

TEST_F(GraphicsTest, LitWindowsDimByDayAndGlowAgainAtNightHoweverOftenTheHourChanges) {
  Make();
  auto glow = [&] { return window->GetColor("_EmissionColor", Color::Black()).r; };
  EXPECT_NEAR(glow(), 0.4f * GrafficSettings::kWindowGlowByTime[0], 1e-5f);  // the first run's morning
  // Several rounds, because a dimming taken from the current colour and not from the stored one
  // would shrink the glow further each time.
  for (int round = 0; round < 3; ++round) {
    g->ChangeSky(1);
    EXPECT_NEAR(glow(), 0.4f * GrafficSettings::kWindowGlowByTime[1], 1e-5f);
    g->ChangeSky(3);
    EXPECT_NEAR(glow(), 0.4f, 1e-5f);
  }
}
