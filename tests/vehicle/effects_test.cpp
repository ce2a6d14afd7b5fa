// The tuning panel's show effects on a real car: smoke from every wheel,
// the exhaust flame, the headlight colour and the wheel swap.
#include <gtest/gtest.h>

#include <limits>

#include "drive_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/store/prefs.hpp"
#include "vehicle/core/car_effects.hpp"
#include "vehicle/core/car_lamp.hpp"
#include "vehicle/core/customization.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/prefs.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/engine_sound.hpp"
#include "vehicle/core/wheel_collider.hpp"

using namespace ravik;
namespace ZC = Zelto_Customization;

namespace {
struct Lamp : CarLamp {
  bool head = false;
  Color got = Color::Clear();
  bool IsHeadlight() const override { return head; }
  void SetLightColor(Color c) override { got = c; }
};

struct EffectsTest : ::testing::Test, test::StarterCarFixture {
  void SetUp() override {
    PlaceStarter("CAR_3_1_DATA2");
    Seconds(0.2f);
  }
};
}  // namespace

TEST_F(EffectsTest, SmokePuffsFromEveryWheelInItsColourAndTheColourIsKeptWithTheTuning) {
  ZC::SetSmokeParticle(cc, true);
  ZC::SetSmokeColor(cc, 0, {1, 0.2f, 0, 0.9f});
  Seconds(0.6f);
  for (Zelto_WheelCollider* w : cc->AllWheelColliders()) {
    auto* s = w->GetComponent<Zelto_WheelSmoke>();
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->livePuffs(), 2);
    // The colour is the player's, the thickness the smoke's own.
    EXPECT_FLOAT_EQ(s->startColor.r, 1);
    EXPECT_FLOAT_EQ(s->startColor.g, 0.2f);
    EXPECT_FLOAT_EQ(s->startColor.a, Zelto_WheelSmoke{}.startColor.a);
  }
  ZC::SetSmokeColor(cc, 0, {std::numeric_limits<float>::quiet_NaN(), 0, 0, 1});
  EXPECT_FLOAT_EQ(ZC::SmokeColor(cc).r, 1);
  ZC::SetSmokeParticle(cc, false);
  Seconds(Zelto_WheelSmoke::kPuffLife + 0.1f);
  for (Zelto_WheelCollider* w : cc->AllWheelColliders()) EXPECT_EQ(w->GetComponent<Zelto_WheelSmoke>()->livePuffs(), 0);

  // Saved with the tuning, read back on the next load of the copy.
  ZC::SaveStats(cc);
  ZC::SetSmokeColor(cc, 0, {0, 0, 1, 1});
  ZC::LoadStats(cc);
  EXPECT_FLOAT_EQ(ZC::SmokeColor(cc).r, 1);
  EXPECT_FLOAT_EQ(ZC::SmokeColor(cc).b, 0);
}

TEST_F(EffectsTest, TheFlameShowsOnEveryExhaustAndTheHeadlightColourReachesHeadlightsOnly) {
  Object* pipes[2] = {world.Create("exhaust_0", car), world.Create("exhaust_1", car)};
  for (Object* p : pipes) p->AddComponent<Zelto_Exhaust>();
  ZC::SetExhaustFlame(cc, true);
  int shownFrames = 0;
  for (int i = 0; i < 50; ++i) {
    Seconds(0.02f);
    shownFrames += pipes[1]->GetComponent<Zelto_Exhaust>()->flameShown();
  }
  EXPECT_GT(shownFrames, 20);
  ZC::SetExhaustFlame(cc, false);
  Seconds(0.05f);
  for (Object* p : pipes) EXPECT_FALSE(p->GetComponent<Zelto_Exhaust>()->flameShown());

  auto* head = world.Create("Head", car)->AddComponent<Lamp>();
  head->head = true;
  auto* brake = world.Create("Brake", car)->AddComponent<Lamp>();
  cc->lowBeamHeadLightsOn = false;
  ZC::SetHeadlightsColor(cc, {0.2f, 0.4f, 1, 1});
  EXPECT_TRUE(cc->lowBeamHeadLightsOn);
  EXPECT_FLOAT_EQ(head->got.b, 1);
  EXPECT_FLOAT_EQ(brake->got.a, 0);  // untouched
}

TEST_F(EffectsTest, AFittedWheelHidesTheCarsOwnResizesTheWheelAndTheStockWheelComesBack) {
  // A model 10% larger than the car's own wheel (which is made at radius 1).
  Object* kit = world.Create("Kit");
  auto* r = kit->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Create(Primitives::Cylinder(1.1f, 0.6f));
  kit->SetActive(false);
  auto* fl = cc->FrontLeftWheelCollider.get();
  Object* model = fl->wheelModel.get();
  ASSERT_NE(model, nullptr);
  const float stock = fl->wheelSize;
  const size_t children = model->transform().childCount();

  ZC::ChangeWheels(cc, kit, true);
  ZC::ChangeWheels(cc, kit, true);  // a second fit replaces the first, it does not grow again
  EXPECT_NEAR(fl->wheelSize, stock * 1.1f, 1e-4f);
  EXPECT_EQ(model->transform().childCount(), children + 1);
  Seconds(0.1f);
  for (Transform* c : model->transform().children())
    EXPECT_EQ(c->object().activeSelf(), c->object().name.rfind("Kit", 0) == 0) << c->object().name;
  if (auto* own = model->GetComponent<MeshRenderer>()) {
    EXPECT_FALSE(own->enabled());
  }

  ZC::ChangeWheels(cc, nullptr, true);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(fl->wheelSize, stock);
  EXPECT_EQ(model->transform().childCount(), children);
  ZC::ChangeWheels(nullptr, kit, true);  // no car: logged, nothing else
}

TEST_F(EffectsTest, ACopyKeepsItsHeadlightColourAndWheelAndABrokenColourLeavesTheLampsOwn) {
  auto* head = world.Create("Head", car)->AddComponent<Lamp>();
  head->head = true;
  ZC::SaveLooks(cc, {Color(1, 0, 1, 1), 2});
  EXPECT_EQ(ZC::StoredLooks(cc).headlight, Color(1, 0, 1, 1));
  EXPECT_EQ(ZC::StoredLooks(cc).wheel, 2);
  // Put back on the road: the colour only, the lamps stay as they are.
  cc->lowBeamHeadLightsOn = false;
  ZC::TintHeadlights(cc, ZC::StoredLooks(cc).headlight);
  EXPECT_EQ(head->got, Color(1, 0, 1, 1));
  EXPECT_FALSE(cc->lowBeamHeadLightsOn);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const std::string& bad : {std::string("!!"), Zelto_Prefs::EncodeFloats({nan, 0, 0, 1})}) {
    store.SetString("CAR_3_1_DATA2" + std::string(ZC::kHeadlightColorKey), bad);
    EXPECT_EQ(ZC::StoredLooks(cc).headlight, Color::White()) << bad;
  }
  store.SetInt("CAR_3_1_DATA2" + std::string(ZC::kWheelModelKey), -5);
  EXPECT_EQ(ZC::StoredLooks(cc).wheel, 0);
}

// Held, the exhaust button backfires through every pipe: flames and bangs,
// only with the flame tuned on and the engine running, and never after it is let go.
TEST_F(EffectsTest, TheHeldExhaustBackfiresOnlyWhenTunedOnAndTheEngineRuns) {
  AudioSystem audio{AudioSystem::Options{.openDevice = false}};
  audio.AttachTo(world);
  world.Create("Ears")->AddComponent<AudioListener>();
  Zelto_Settings::SetClipResolver(
      [](std::string_view name) { return name == "exhaust_bang" ? Zelto_EngineSound::MakeEngineLoop() : nullptr; });
  Object* pipe = world.Create("exhaust_0", car);
  auto* ex = pipe->AddComponent<Zelto_Exhaust>();
  Seconds(0.1f);
  AudioSource* bang = pipe->GetComponentInChildren<AudioSource>();
  ASSERT_NE(bang, nullptr);
  ASSERT_TRUE(cc->engineRunning);
  auto hold = [&](bool on) { return [this, on] { cc->inputs.pressingEgzozInput = on; }; };
  struct Case {
    bool tuned, running, held, backfires;
  };
  // The engine stops for the last case only.
  for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, true, false, false},
                        Case{true, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.tuned << c.running << c.held);
    ZC::SetUseExhaustFlame(cc, c.tuned);
    if (!c.running && cc->engineRunning) cc->KillOrStartEngine();
    Seconds(0.1f, hold(c.held));  // the controller reads the button a frame after the pipe
    ASSERT_EQ(cc->engineRunning, c.running);
    const double before = bang->lastPlayed();
    int flameFrames = 0;
    Seconds(1, [&] {
      hold(c.held)();
      flameFrames += ex->flameShown();
    });
    EXPECT_EQ(ex->backfiring(), c.backfires);
    if (c.backfires) {
      EXPECT_GT(flameFrames, 20);
      EXPECT_GT(bang->lastPlayed(), before);  // at least three bangs a second go off
    } else {
      EXPECT_EQ(flameFrames, 0);
      EXPECT_EQ(bang->lastPlayed(), before);
    }
  }
  Zelto_Settings::ResetForTests();
}
