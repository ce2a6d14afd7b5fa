// The car camera's modes, the wheels' visuals and the settings asset.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "drive_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/engine_sound.hpp"
#include "engine/audio/audio_source.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/prefs.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/wheel_collider.hpp"

using namespace ravik;
using Mode = Zelto_Camera::CameraMode;

namespace {
// Puts one car in a world with a scene registry and a camera. Camera and car are both registered
// before the 0.2 s run, so the camera has a vehicle to follow. The name passed to PlaceStarter
// matters later: it is part of a preference key.
struct CabinTest : ::testing::Test, test::StarterCarFixture {
  Zelto_Camera* cam = nullptr;
  void SetUp() override {
    PlaceStarter("CAR_5_0_DATA2");
    Object* scene = world.Create("Scene");
    auto* sm = scene->AddComponent<Zelto_SceneManager>();
    cam = world.Create("Camera")->AddComponent<Zelto_Camera>();
    sm->RegisterCamera(cam);
    sm->RegisterPlayerVehicle(cc);
    Seconds(0.2f);
  }
};
}  // namespace

TEST_F(CabinTest, EachCameraModeHasItsFieldOfView) {
  float seen = 0;
  cam->onFieldOfView = [&](float f) { seen = f; };
  const std::pair<Mode, float> cases[] = {
      {Mode::FreeTPS, 70}, {Mode::FIXED, 65}, {Mode::CINEMATIC, 55}, {Mode::TPSFREE, 70}, {Mode::FPS, 62}};
  for (auto [mode, fov] : cases) {
    cam->SetCameraMode(mode);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(seen, fov) << int(mode);
  }
  // Cycling through the modes ends where it began.
  cam->SetCameraMode(Mode::FreeTPS);
  // Five calls match the five modes listed above; a cycle of four or six would stop on another
  // mode.
  for (int i = 0; i < 5; ++i) cam->ChangeCamera();
  EXPECT_EQ(cam->cameraMode, Mode::FreeTPS);
}

TEST_F(CabinTest, TheStoredCockpitFieldOfViewIsCheckedAndKeptWithinTheHoodLimits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Two rules apply in turn. A value that is not finite, or is 1 or less, or 179 or more, gives
  // the default 62. What remains is clamped to 40..80, so 30 gives 40, 120 gives 80 and 70 passes
  // unchanged.
  const std::pair<float, float> cases[] = {{nan, 62},  {std::numeric_limits<float>::infinity(), 62},
                                           {0.5f, 62}, {1, 62},
                                           {179, 62},  {500, 62},
                                           {-20, 62},  {30, 40},
                                           {70, 70},   {120, 80}};
  EXPECT_FLOAT_EQ(cam->CockpitFieldOfView(), 62);  // no key for this car and interior
  for (auto [stored, expected] : cases) {
    // The key is HoodFov, the car name given in SetUp and the interior number 0 run together. If
    // that name changes without this key, the lookup misses and the rows expecting 40, 70 and 80
    // read 62.
    store.SetFloat("HoodFovCAR_5_0_DATA20", stored);
    EXPECT_FLOAT_EQ(cam->CockpitFieldOfView(), expected) << stored;
  }
  store.SetFloat("HoodFovCAR_5_0_DATA20", 55);
  cam->SetCameraMode(Mode::FPS);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 55);
}

TEST_F(CabinTest, TheChaseCameraFollowsBehindAndRisesOnAClimb) {
  cam->SetCameraMode(Mode::FreeTPS);
  Seconds(2);
  Transform& ct = cam->transform();
  Vec3 rel = car->transform().InverseTransformPoint(ct.position());
  EXPECT_LT(rel.z, -3);  // behind
  float flatHeight = ct.position().y - car->transform().position().y;
  EXPECT_NEAR(flatHeight, cam->TPSHeight, 0.3f);
  // Nose up by 40 degrees: the camera rises by 3 x 40 / 80.
  auto* rb = car->GetComponent<Rigidbody>();
  // A kinematic body keeps the pose it is given; otherwise gravity would pull the car down from
  // the 3 m lift during the two seconds.
  rb->SetKinematic(true);
  rb->SetPositionAndRotation(rb->position() + Vec3(0, 3, 0), Euler(-40, 0, 0));
  Seconds(2);
  float climbHeight = ct.position().y - car->transform().position().y;
  // Both heights are measured from the car, so the 3 m lift cancels out and only the climb's share
  // is left: 3 x 40 / 80 = 1.5.
  EXPECT_NEAR(climbHeight - flatHeight, 1.5f, 0.3f);
}

TEST_F(CabinTest, BrakeDiscsGlowUnderHardBrakingAndCool) {
  auto* w = cc->FrontLeftWheelCollider.get();
  w->brakeHeat = 0;
  w->HeatStep(600, 2000, 1, 1.0f);
  EXPECT_NEAR(w->brakeHeat, 1.26f, 0.01f);
  // One second gave 1.26, so at that rate three more (150 x 0.02) make 4 x 1.26 = 5.04, just
  // enough to reach the cap of 5.
  for (int i = 0; i < 150; ++i) w->HeatStep(600, 2000, 1, 0.02f);
  EXPECT_FLOAT_EQ(w->brakeHeat, 5);  // capped within about 4 s
  Color glow = w->DiscEmission();
  EXPECT_FLOAT_EQ(glow.r, 40);
  for (int i = 0; i < 250; ++i) w->HeatStep(600, 2000, 0, 0.02f);
  EXPECT_NEAR(w->brakeHeat, 0, 0.05f);  // five seconds to cool from 5
  w->HeatStep(0.5f, 2000, 1, 1);        // hardly turning: no heat
  // Heat has no floor at zero: a wheel this slow cools even with the brake fully on, and a
  // one-second step from about 0 takes it negative.
  EXPECT_LT(w->brakeHeat, 0);
}

TEST_F(CabinTest, ARemoteCopysWheelsTurnByTheDistanceItMoves) {
  auto* rb = car->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  // With a radius of 0.5 a full turn is 2 x pi x 0.5 = 3.14 m, the sum of the 100 steps of 0.0314
  // m below. The 0.1 s run lets the new size take effect before the start angle is read.
  for (auto* w : cc->AllWheelColliders()) w->wheelSize = 0.5f;
  Seconds(0.1f);
  auto* w = cc->FrontLeftWheelCollider.get();
  float start = w->RotationValue;
  Vec3 p = rb->position();
  for (int i = 1; i <= 100; ++i) {
    rb->SetPositionAndRotation(p + Vec3(0, 0, 0.0314f * float(i)), Quat(1, 0, 0, 0));
    Seconds(0.02f);
  }
  // The angle accumulates and does not wrap at 360. One step is 3.6 degrees, so the tolerance
  // allows about four steps of lag.
  EXPECT_NEAR(w->RotationValue - start, 360, 15);
  float mid = w->RotationValue;
  for (int i = 1; i <= 50; ++i) {
    rb->SetPositionAndRotation(p + Vec3(0, 0, 3.14f - 0.0314f * float(i)), Quat(1, 0, 0, 0));
    Seconds(0.02f);
  }
  // Fifty steps back are 1.57 m, half a turn; the sign shows that direction counts and not just
  // distance.
  EXPECT_NEAR(w->RotationValue - mid, -180, 10);
  EXPECT_FLOAT_EQ(w->wheelCollider()->radius, 0.5f);
}

TEST_F(CabinTest, WheelsMadeTooSmallOrLargeAreClampedAndTheModelHangsUnderAPivot) {
  auto* w = cc->RearRightWheelCollider.get();
  w->wheelSize = 0.1f;
  // The wheel applies its size when it runs, so a write needs a step before it is checked. The
  // bounded value goes back into wheelSize itself: 0.1 becomes 0.3, and later 2 becomes 0.8.
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(w->wheelSize, 0.3f);
  EXPECT_FLOAT_EQ(w->wheelCollider()->radius, 0.3f);
  EXPECT_FLOAT_EQ(w->wheelModel->transform().localScale().x, 0.3f);
  w->wheelSize = 2;
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(w->wheelSize, 0.8f);
  ASSERT_TRUE(w->newPivot_transform);
  EXPECT_EQ(w->newPivot_transform->name, "Pivot_Model");
  EXPECT_EQ(w->wheelModel->parent(), w->newPivot_transform.get());
}

TEST(CarSettings, AMissingAssetLeavesTheClipsEmptyAndIsLookedUpAgain) {
  Zelto_Settings::ResetForTests();
  EXPECT_EQ(Zelto_Settings::Instance(), nullptr);
  EXPECT_FALSE(Zelto_Settings::InstanceOrDefaults().behaviorTypes.empty());  // the game plays on
  int looks = 0;
  Zelto_Settings::SetResourceLoader([&](std::string_view path) -> std::shared_ptr<Zelto_Settings> {
    ++looks;
    EXPECT_EQ(path, "Zelto Assets/Zelto_Settings");
    // A failed look is not remembered: the first Instance call gives null, the second asks again
    // and finds the asset, and the third uses the kept copy without a look.
    if (looks < 2) return nullptr;  // not there yet
    auto s = Zelto_Settings::Defaults();
    s->kemerClip = "belt_loop";
    return s;
  });
  EXPECT_EQ(Zelto_Settings::Instance(), nullptr);
  ASSERT_NE(Zelto_Settings::Instance(), nullptr);
  EXPECT_EQ(Zelto_Settings::Instance()->kemerClip, "belt_loop");
  EXPECT_EQ(looks, 2);  // kept once found
  Zelto_Settings::ResetForTests();
}

TEST(CarPreferences, ColoursAreStoredAsBase64FloatBlocks) {
  PrefStore store("");
  // The preferences are static and now point at this local store, so UseStore(nullptr) has to run
  // before the store goes out of scope.
  Zelto_Prefs::UseStore(&store);
  Zelto_Prefs::SetColor("white", Color(1, 1, 1, 1));
  Zelto_Prefs::SetColor("red", Color(1, 0, 0, 1));
  // A colour is one type byte and four 4-byte floats, 17 bytes, which base64 writes as 24
  // characters including one pad sign.
  EXPECT_EQ(store.GetString("white"), "AAAAgD8AAIA/AACAPwAAgD8=");
  EXPECT_EQ(store.GetString("red"), "AAAAgD8AAAAAAAAAAAAAgD8=");
  EXPECT_EQ(Zelto_Prefs::GetColor("red"), Color(1, 0, 0, 1));
  EXPECT_EQ(Zelto_Prefs::GetColor("missing"), Color(0, 0, 0, 0));
  EXPECT_EQ(Zelto_Prefs::GetColor("missing", Color(0, 0, 0, 150)), Color(0, 0, 0, 150));
  Zelto_Prefs::SetBool("flag", true);
  EXPECT_EQ(store.GetInt("flag"), 1);
  EXPECT_TRUE(Zelto_Prefs::GetBool("flag"));
  EXPECT_TRUE(Zelto_Prefs::GetBool("nothing", true));

  std::vector<std::string> logged;
  int sink = Log::AddSink([&](Log::Level, std::string_view m) { logged.emplace_back(m); });
  const std::pair<std::string, std::string> broken[] = {
      {"AAAAAAAAAAAAAAAAAAAAAA==", "Corrupt preference file for k1"},      // 16 bytes
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAA=", "Corrupt preference file for k2"},  // 20 bytes
      {"not base64!", "Corrupt preference file for k3"},
      {"AQAAgD8AAIA/AACAPwAAgD8=", "k4 is not a Float array"},  // type byte 1
  };
  int i = 1;
  for (auto& [text, message] : broken) {
    std::string key = "k" + std::to_string(i++);
    store.SetString(key, text);
    logged.clear();
    // A corrupt value gives all zeros and not the default passed in, unlike a missing key, which
    // returns that default.
    EXPECT_EQ(Zelto_Prefs::GetColor(key, Color::White()), Color(0, 0, 0, 0)) << text;
    ASSERT_FALSE(logged.empty()) << text;
    EXPECT_NE(logged.back().find(message), std::string::npos) << logged.back();
  }
  Log::RemoveSink(sink);
  Zelto_Prefs::UseStore(nullptr);
}

TEST_F(CabinTest, TheEngineSoundRisesWithTheRevsAndFallsSilentWhenStopped) {
  auto* voice = car->AddComponent<Zelto_EngineSound>();
  Seconds(0.5f);
  ASSERT_NE(voice->source(), nullptr);
  ASSERT_NE(voice->source()->clip, nullptr);
  EXPECT_TRUE(voice->source()->loop);
  float idlePitch = voice->source()->pitch, idleVolume = voice->source()->volume;
  Seconds(3, [&] { Pedals(cc, 1, 0); });
  EXPECT_GT(voice->source()->pitch, idlePitch * 2);
  EXPECT_GT(voice->source()->volume, idleVolume);
  cc->KillEngine();
  Seconds(1);
  EXPECT_LT(voice->source()->volume, 0.05f);
}

TEST(CarSettings, TheGearShiftClickIsMadeOnlyWhenTheSettingsHoldAClip) {
  Zelto_Settings::ResetForTests();
  test::DriveFixture f;
  BuildTestGround(f.world, 100, 4);
  Object* silent = AssembleVehicle(f.world, CarModels::kStarter, {0, 0, 0});
  f.Seconds(0.1f);
  EXPECT_FALSE(f.Car(silent)->gearShiftingSound);  // no settings asset: no source, no crash
  f.Car(silent)->GearShiftUpManuel(2);
  auto settings = Zelto_Settings::Defaults();
  Zelto_Settings::SetResourceLoader([settings](std::string_view) { return settings; });
  std::vector<std::string> asked;
  Zelto_Settings::SetClipResolver([&](std::string_view name) {
    asked.emplace_back(name);
    return Zelto_EngineSound::MakeEngineLoop();
  });
  // This car is assembled after the loader and resolver are in place, because the sound source is
  // made while the car starts up.
  Object* car = AssembleVehicle(f.world, 3, {6, 0, 0});
  f.Seconds(0.1f);
  ASSERT_TRUE(f.Car(car)->gearShiftingSound);
  // Other clips may be asked for as well, so only the gear clip's name is counted.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), settings->gearShiftingClips), 1);
  EXPECT_EQ(f.Car(car)->gearShiftingSound->object().name, "Gear Shifting AudioSource");
  Zelto_Settings::ResetForTests();
}

TEST_F(CabinTest, TheDiscGlowReachesItsMaterialSlotAndAWrongSlotIsRefused) {
  auto* w = cc->FrontLeftWheelCollider.get();
  Object* discObj = world.Create("Disc", w->wheelModel.get());
  auto* disc = discObj->AddComponent<MeshRenderer>();
  disc->sharedMaterials = {Material::Create("Standard"), Material::Create("Standard")};
  w->diksMesh = disc;
  w->diskIndex = 1;
  w->brakeHeat = 2;
  w->UpdateBrakeHeat(0.02f);
  const PropertyBlock* block = disc->GetOverride(1);
  ASSERT_NE(block, nullptr);
  EXPECT_GT(block->colors.at("_EmissionColor").r, 5.f);
  // The disc has two materials, so 0 and 1 are the valid slots; 7 must be skipped without creating
  // an override for it.
  w->diskIndex = 7;  // past the renderer's materials
  w->UpdateBrakeHeat(0.02f);
  EXPECT_EQ(disc->GetOverride(7), nullptr);
}
