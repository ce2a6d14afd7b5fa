// The cabin's additions to the car controller: the horn's hold, the start
// and belt sounds, the bus's air brake, the cranking shake, the gear blend,
// the lever's lean and the clutch foot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/prefs.hpp"
#include "game/cabin/cabin_controls.hpp"
#include "game/cabin/engine_shake.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/testing/test_drive.hpp"

using namespace ravik;

namespace {

// Time is stepped at 50 frames a second, so 0.1 s is 5 frames and the one-second test tone lasts
// 50.
constexpr float kFrame = 0.02f;

// The length in samples is the seconds times the mixer's own rate, in one channel, so Tone(1)
// lasts one second. Tests that wait 1.2 s for a one-shot to end depend on that length.
std::shared_ptr<AudioClip> Tone(float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * AudioSystem::kSampleRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
  return AudioClip::FromSamples("tone", s, 1, AudioSystem::kSampleRate);
}

// The angle is twice the arc cosine of the dot product. The absolute value is needed because q and
// -q are the same rotation, and the cap at 1 because rounding can push the dot slightly above it,
// where acos gives NaN.
float DegreesBetween(Quat a, Quat b) { return glm::degrees(2 * std::acos(std::min(1.f, std::fabs(glm::dot(a, b))))); }

// Holds the world, the silent audio system and the settings that a test's cars share. The physics
// world is built on a reference to the world, so it must stay declared after it; members are built
// in this order and destroyed in reverse.
struct CabinControlsTest : ::testing::Test {
  AudioSystem audio{AudioSystem::Options{.openDevice = false}};
  World world{std::make_unique<ManualClock>()};
  PhysicsWorld physics{world};
  PrefStore prefs{""};
  std::shared_ptr<Zelto_Settings> settings = Zelto_Settings::Defaults();

  void SetUp() override {
    audio.AttachTo(world);
    prefs.AttachTo(world);
    // Whatever name is asked for, the loader returns this fixture's settings object. A test can
    // therefore change `settings` before it calls Car() and the controller meets the change as it
    // wakes.
    Zelto_Settings::SetResourceLoader([this](std::string_view) { return settings; });
    // Any clip name gives a one-second tone, so clip names in these tests need no sound files
    // behind them.
    Zelto_Settings::SetClipResolver([](std::string_view) { return Tone(1); });
    world.Create("Ears")->AddComponent<AudioListener>();
    BuildTestGround(world, 50, 2);
  }
  void TearDown() override {
    // The settings loader captured this fixture, so static state must not outlive the test: a
    // later call through it would use a destroyed object.
    Zelto_Settings::ResetForTests();
    Statics::ResetAll();
  }

  // A car standing on the ground (no wheels: it goes nowhere) with the
  // controller, slot model, hub, cabin controls and engine shake; `before`
  // runs on the controller before the car wakes.
  Object* Car(const std::function<void(Zelto_CarControllerV3&)>& before = {}) {
    Object* car = world.Create("Car");
    // The car stays inactive while its parts are added, so they wake together with their fields
    // and neighbours already in place. Adding them to an active car would wake the controller
    // before its clips and tuning were set.
    car->SetActive(false);
    car->transform().SetPosition({0, 0.6f, 0});
    car->AddComponent<BoxCollider>()->SetSize({1.7f, 1, 4});
    car->AddComponent<Rigidbody>()->SetMass(1200);
    auto* cc = car->AddComponent<Zelto_CarControllerV3>();
    ApplyModelTuning(CarModels::Get(CarModels::kStarter), *cc);
    cc->HornClip = "horn_car_loop";
    cc->engineStartClip = "engine_start";
    cc->engineStartMarsClip = "starter_loop";
    cc->CamAcmaSoundClip = "window_motor_loop";
    // Runs after the starter tuning and the default clips, so a test can override either, and
    // before the car wakes, so the car type and air-brake clips are there when sources are made.
    if (before) before(*cc);
    car->AddComponent<NEW_RAVIK_Yeni_Modifiye_2>();
    car->AddComponent<AllCars_Player>();
    car->AddComponent<Zelto_CabinControls>();
    car->AddComponent<NEW_RAVIK_MotorTitreme>();
    car->SetActive(true);
    // One frame runs before the car is handed back, so a test starts from a car that has been
    // through its first update.
    world.Frame(kFrame);
    return car;
  }
  static Zelto_CarControllerV3* Controller(Object* car) { return car->GetComponent<Zelto_CarControllerV3>(); }

  template <class F>
  void Seconds(float s, F each) {
    // Adding a half rounds to the nearest frame count; plain truncation could lose a frame when
    // the float division lands just under a whole number. 0.5 s gives 25 frames. The callback runs
    // after its frame, so an input it sets is first seen by the next one.
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) {
      world.Frame(kFrame);
      each();
    }
  }
  void Seconds(float s) {
    Seconds(s, [] {});
  }
};

}  // namespace

// The hold is repeated at a fifth of normal speed to show that the delay runs on real time. At
// scale 0.2 a hold of 0.5 real seconds is only 0.1 s of game time, so a delay counted in game time
// would leave the horn silent.
TEST_F(CabinControlsTest, TheHornSoundsOnlyAfterAFifthOfARealSecondAndStopsOnRelease) {
  struct Case {
    float timeScale, hold;
    bool sounds;
  };
  const Case cases[] = {{1, 0.1f, false}, {1, 0.5f, true}, {0.2f, 0.1f, false}, {0.2f, 0.5f, true}};
  Object* car = Car();
  Zelto_CarControllerV3* cc = Controller(car);
  AudioSource* horn = cc->HornSound.get();
  ASSERT_TRUE(horn && horn->clip);
  for (const Case& c : cases) {
    world.time().timeScale = c.timeScale;
    // A negative firstHeard means the horn has not sounded during this hold.
    float held = 0, firstHeard = -1;
    Seconds(c.hold, [&] {
      held += kFrame;  // real seconds
      if (horn->isPlaying() && firstHeard < 0) firstHeard = held;
      cc->inputs.hornInput = true;
    });
    if (c.sounds) {
      EXPECT_GE(firstHeard, Zelto_CabinControls::kHornDelay) << c.timeScale;
      // The three frames of slack, 0.06 s, cover the input being written after a frame has run and
      // playback being noticed only on a later check.
      EXPECT_LE(firstHeard, Zelto_CabinControls::kHornDelay + 3 * kFrame) << c.timeScale;
      EXPECT_TRUE(horn->isPlaying());
    } else {
      EXPECT_LT(firstHeard, 0) << c.timeScale << " " << c.hold;
    }
    cc->inputs.hornInput = false;
    bool heardAfter = false;
    // The wait after release is 0.4 real seconds, longer than the horn's delay, so a start left
    // pending by the 0.1 s tap would show up here.
    Seconds(0.4f, [&] { heardAfter = heardAfter || horn->isPlaying(); });
    EXPECT_FALSE(heardAfter) << c.timeScale << " " << c.hold;  // a short tap never sounds late
  }
}

TEST_F(CabinControlsTest, TheCabinSoundSourcesStandWhereTheCarsSoundsComeFrom) {
  struct Case {
    const char* name;
    float min, max;
    bool loop;
    bool carGroup;
  };
  // The distances, looping and mixer group are checked per source. The last flag says whether the
  // source goes to a group other than the master one, as the air brake, horn and gear shift do.
  const Case cases[] = {
      {"Engine Start Mars AudioSource", 10, 11, true, false}, {"Cam Acma AudioSource", 10, 11, true, false},
      {"Air Brake Sound AudioSource", 4, 10, false, true},    {"Horn Sound AudioSource", 5, 10, true, true},
      {"Kemer Sound AudioSource", 1.5f, 3, true, false},      {"Gear Shifting AudioSource", 1, 2, false, true}};
  // The car has to be a bus with at least one air-brake clip, or the air-brake row would find no
  // source.
  Object* bus = Car([](Zelto_CarControllerV3& c) {
    c.carType = Zelto_CarControllerV3::CarType::otobus;
    c.airbrakeClip = {"air_brake_1"};
  });
  for (const Case& c : cases) {
    // Sources are looked up as children of the car by exact name, so renaming one fails its row.
    Transform* t = bus->transform().Find(c.name);
    ASSERT_TRUE(t) << c.name;
    auto* src = t->object().GetComponent<AudioSource>();
    ASSERT_TRUE(src && src->clip) << c.name;
    EXPECT_FLOAT_EQ(src->minDistance, c.min) << c.name;
    EXPECT_FLOAT_EQ(src->maxDistance, c.max) << c.name;
    EXPECT_EQ(src->loop, c.loop) << c.name;
    EXPECT_EQ(src->outputGroup != Mixer::kMaster, c.carGroup) << c.name;
    EXPECT_FALSE(src->isPlaying()) << c.name;  // none plays until asked
  }
  // A car that is not a bus has no air brake.
  EXPECT_FALSE(Car()->transform().Find("Air Brake Sound AudioSource"));
}

TEST_F(CabinControlsTest, StartingTheEnginePlaysItsStartOnceAndStoppingParksTheCarAtOnce) {
  Object* car = Car();
  Zelto_CarControllerV3* cc = Controller(car);
  ASSERT_FALSE(cc->engineRunning);
  // The same call toggles the engine: here it starts it, and further down it stops it.
  cc->KillOrStartEngine();
  EXPECT_TRUE(cc->engineRunning);
  AudioSource* start = cc->engineStartSound.get();
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->isPlaying());
  EXPECT_FLOAT_EQ(start->maxDistance, 3);
  Seconds(1.2f);  // the one-second start has played: its source is gone
  // The reference reads null once the source is destroyed, so this shows that the one-shot cleans
  // up after itself instead of staying on the car.
  EXPECT_FALSE(cc->engineStartSound.get());
  EXPECT_FLOAT_EQ(cc->rigid()->drag(), 0);

  cc->KillOrStartEngine();
  EXPECT_FALSE(cc->engineRunning);
  // One frame is allowed for the drag to go from 0 with the engine running to 6 with it off.
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(cc->rigid()->drag(), 6);
}

TEST_F(CabinControlsTest, TheBeltWarningLoopsUntilBuckledAndEachChangeClicks) {
  Zelto_CarControllerV3* cc = Controller(Car());
  AudioSource* belt = cc->KemerSound.get();
  ASSERT_TRUE(belt);
  // Clicks are counted among the belt source's children that are playing. The looping warning
  // plays on the belt source itself, so it is not included in the count.
  auto clicks = [&] {
    int n = 0;
    for (Transform* t : belt->transform().children())
      if (auto* s = t->object().GetComponent<AudioSource>(); s && s->isPlaying()) ++n;
    return n;
  };
  cc->PlayKemerSound();
  EXPECT_TRUE(belt->isPlaying());
  EXPECT_EQ(clicks(), 1);
  Seconds(1.2f);  // the click has played and gone; the warning goes on
  EXPECT_TRUE(belt->isPlaying());
  EXPECT_EQ(clicks(), 0);
  // Buckling both silences the loop and makes a click of its own, so the stop is heard as well.
  cc->StopKemerSound();
  EXPECT_FALSE(belt->isPlaying());
  EXPECT_EQ(clicks(), 1);
}

TEST_F(CabinControlsTest, ABusHissesOnceAtTheStartOfEachBrakeRelease) {
  Object* bus = Car([](Zelto_CarControllerV3& c) {
    c.carType = Zelto_CarControllerV3::CarType::otobus;
    c.airbrakeClip = {"air_brake_1", "air_brake_2", "air_brake_3"};
  });
  // The second bus gets no air-brake clips but the same pedal inputs, which covers the release
  // with nothing to play.
  Object* quietBus = Car([](Zelto_CarControllerV3& c) { c.carType = Zelto_CarControllerV3::CarType::otobus; });
  Zelto_CarControllerV3* cc = Controller(bus);
  Zelto_CarControllerV3* quiet = Controller(quietBus);
  ASSERT_TRUE(cc->airbrakeSound.get());
  // Each hiss is counted and cut short, so a second one would be heard.
  int hisses = 0;
  // Holds the pedal at one value for a time. The check comes before the new value is written, so a
  // hiss is counted on a frame after the one that caused it, and may fall in the next press call.
  auto press = [&](float brake, float seconds) {
    Seconds(seconds, [&] {
      if (AudioSource* s = cc->airbrakeSound.get(); s && s->isPlaying()) {
        ++hisses;
        s->Stop();
      }
      cc->inputs.brakeInput = brake;
      quiet->inputs.brakeInput = brake;
    });
  };
  press(1, 0.2f);
  // The release passes through 0.8 for one frame before reaching 0. The pedal falls twice, yet one
  // hiss is expected, so a hiss belongs to the start of a release and not to each drop in the
  // pedal.
  press(0.8f, kFrame);
  press(0, 0.2f);
  EXPECT_EQ(hisses, 1);
  press(1, 0.2f);
  press(0, 0.2f);
  EXPECT_EQ(hisses, 2);
  // A bus with no air-brake sounds lets go quietly.
  EXPECT_FALSE(quiet->airbrakeSound->isPlaying());
}

TEST_F(CabinControlsTest, LettingGoOfTheKeyBeforeItHasCrankedLongEnoughShakesNothing) {
  struct Case {
    float crank;
    bool shakes;
  };
  // The argument of CheckSarsinti counts down from 3 as the key is held. After 0.8 s it has
  // reached 2.2 and nothing may shake; after 1.0 s it is about 2 and the shake must have begun.
  for (const Case& c : {Case{0.8f, false}, Case{1.0f, true}}) {
    Object* car = Car();
    Zelto_CarControllerV3* cc = Controller(car);
    auto* shake = car->GetComponent<NEW_RAVIK_MotorTitreme>();
    bool shook = false;
    float cranked = 0;
    Seconds(c.crank, [&] {
      shook = shook || shake->shaking();
      cranked += kFrame;
      cc->CheckSarsinti(3 - cranked);
    });
    // Inside the loop the shake is read before the crank call, so the effect of the final call has
    // to be picked up here. The 1.0 s case may begin to shake just then.
    shook = shook || shake->shaking();
    cc->CheckStopSarsinti();
    EXPECT_EQ(shook, c.shakes) << c.crank;
    EXPECT_FALSE(shake->shaking());
    // Zero is the handle's value when no coroutine is running, so releasing the key has cancelled
    // the pending one.
    EXPECT_EQ(cc->startCoroutine, 0u);
    Seconds(1);
    EXPECT_FALSE(shake->shaking()) << c.crank;  // nothing was left pending
    if (c.shakes) {
      EXPECT_FLOAT_EQ(shake->vibrationIntensity, Zelto_CarControllerV3::kShakeIntensity);
    }
    Destroy(car);
  }
}

TEST_F(CabinControlsTest, AShakeFadesOutAndSettlesBackExactlyWhereTheCarStood) {
  Object* thing = world.Create("Thing");
  thing->transform().SetPositionAndRotation({1, 2, 3}, Euler(0, 30, 0));
  auto* shake = thing->AddComponent<NEW_RAVIK_MotorTitreme>();
  world.Frame(kFrame);
  // The first argument is the duration in seconds and the second the strength.
  shake->TriggerEngineVibration(1, 0.25f);
  float early = 0, late = 0;
  Vec3 last = thing->transform().position();
  Seconds(1, [&] {
    Vec3 now = thing->transform().position();
    (Time::time() < 1.3 ? early : late) += glm::length(now - last);
    last = now;
  });
  EXPECT_GT(early, 1e-4f);
  EXPECT_LT(late, early);  // the jitter fades
  Seconds(NEW_RAVIK_MotorTitreme::kSettleTime + 0.05f);
  EXPECT_FALSE(shake->shaking());
  // The position is compared exactly, so a shake must restore the stored spot and not merely drift
  // back near it. The rotation gets a tenth of a degree because acos is imprecise for tiny angles.
  EXPECT_EQ(thing->transform().position(), Vec3(1, 2, 3));
  EXPECT_LT(DegreesBetween(thing->transform().rotation(), Euler(0, 30, 0)), 0.1f);
  EXPECT_FLOAT_EQ(shake->vibrationDuration, 1);  // the asked duration stays
}

TEST_F(CabinControlsTest, EachLeverPositionSetsTheGearAndTheCabinBlendEvenWithoutAGearShiftSound) {
  // Cleared before the car is made, so the controller finds no shift clip and has no shift source.
  // The gear and blend must still follow the lever.
  settings->gearShiftingClips.clear();
  // The gear value is the position less one, and the current gear is that value kept within 0 to
  // 3. From position 2 up the blend is half the position plus a half: 3 gives 2.0 and 6 gives 3.5.
  // Positions 0 and 1 share -0.5 and differ in direction.
  struct Case {
    int position, gearValue, currentGear, direction;
    float vites;
  };
  // The four-speed starter: fifth and above keep the top gear but their blend.
  const Case cases[] = {{0, -1, 0, -1, -0.5f}, {1, 0, 0, 1, -0.5f}, {3, 2, 2, 1, 2.0f},
                        {5, 4, 3, 1, 3.0f},    {6, 5, 3, 1, 3.5f},  {2, 1, 1, 1, 1.5f}};
  Object* car = Car();
  Zelto_CarControllerV3* cc = Controller(car);
  EXPECT_FALSE(cc->gearShiftingSound.get());
  Object* radio = world.Create("Radio", car);
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddFloat("Vites");
  auto* anim = radio->AddComponent<Animator>(ctl);
  cc->Radyoanimator = anim;
  for (const Case& c : cases) {
    const float before = anim->GetFloat("Vites");
    cc->GearShiftUpManuel(c.position);
    EXPECT_EQ(cc->gearValue, c.gearValue);
    EXPECT_EQ(cc->currentGear, c.currentGear) << c.position;
    EXPECT_EQ(cc->direction, c.direction) << c.position;
    Seconds(cc->gearShiftingDelay + 0.25f);  // half way through the blend
    const float mid = anim->GetFloat("Vites");
    // Row order matters: going from position 0 to 1 leaves the blend at -0.5, so there is no
    // halfway value to see and the check is skipped.
    if (before != c.vites) {
      EXPECT_TRUE(mid != before && mid != c.vites) << c.position;
    }
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Vites"), c.vites) << c.position;
  }
}

TEST_F(CabinControlsTest, OnAManualCabinTheLeverLeansAndSettlesAndTheFootPressesTheClutch) {
  struct Case {
    const char* what;
    bool automatic;
    int interior;  // the hub knows the lever of cabin 0 only
    bool leans;
  };
  // The two rows that must not lean fail for different reasons: an automatic gearbox, and a cabin
  // index beyond the hub's single lever entry.
  const Case cases[] = {{"manual", false, 0, true}, {"automatic", true, 0, false}, {"unknown cabin", false, 2, false}};
  for (const Case& c : cases) {
    Object* car = Car();
    Zelto_CarControllerV3* cc = Controller(car);
    auto* slots = car->GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
    // Three variants make index 2 valid here, while the hub's list below gets one entry. Cabin 2
    // thus exists for the slots but has no lever to move.
    slots->aracIcModifiye.resize(3);
    for (auto& v : slots->aracIcModifiye) v.otoGear = c.automatic;
    slots->aracIcModifiyeID = c.interior;
    auto* hub = car->GetComponent<AllCars_Player>();
    // Makes a child of the car with a local pose. The lever and foot are the moved objects; the
    // others serve as target poses for them to move between.
    auto pose = [&](const char* name, Vec3 at, float pitch) {
      Object* o = world.Create(name, car);
      o->transform().SetLocalPose(at, Euler(pitch, 0, 0));
      return o;
    };
    Object* lever = pose("lever", {0, 0, 0}, 0);
    AllCars_Player::elSinyal_Class reach;
    reach.vitesModel = lever;
    reach.vitesNormal = pose("normal", {0, 0, 0}, 0);
    reach.vitesIleri = pose("forward", {0, 0, 0}, 14);
    reach.vitesGeri = pose("back", {0, 0, 0}, -14);
    hub->ElSinyal_Class = {reach};
    Object* foot = pose("foot", {0, 0, 0}, 0);
    hub->DebriyajAyak = foot;
    hub->depriyajNormal = pose("rest", {0, 0, 0}, 0);
    hub->depriyajBasma = pose("pressed", {0, 0, 0.1f}, 0);
    const Quat upright = lever->transform().rotation();

    cc->GearShiftUpManuel(2);  // second: the lever goes forward
    EXPECT_EQ(cc->currentGear, 1) << c.what;
    // The check falls 0.3 s after the shift delay, while the clutch is still held down. By then
    // the lever must have covered more than 12 of its 14 degrees and the foot over 0.06 of its 0.1
    // travel.
    Seconds(cc->gearShiftingDelay + 0.3f);
    const float leaned = DegreesBetween(lever->transform().rotation(), upright);
    const float footNow = foot->transform().localPosition().z;
    if (c.leans) {
      EXPECT_GT(leaned, 12) << c.what;
      EXPECT_GT(footNow, 0.06f) << c.what;
    } else {
      EXPECT_LT(leaned, 1e-3f) << c.what;
      // The foot is required to stay still only for the automatic. For the unknown cabin just the
      // lever is checked at this point.
      if (c.automatic) {
        EXPECT_EQ(footNow, 0) << c.what;
      }
    }
    Seconds(1.2f);  // settled back, the clutch up again
    EXPECT_LT(DegreesBetween(lever->transform().rotation(), upright), 1) << c.what;
    EXPECT_LT(foot->transform().localPosition().z, 0.01f) << c.what;
    EXPECT_EQ(cc->isShifting, c.interior == 2) << c.what;  // a cabin with no lever keeps asking, harmlessly
    Destroy(car);
    world.Frame(kFrame);
  }
}

// Taking the first change as time 0, the second comes at 0.2 s and the clutch goes down at the
// shift delay. It must rise at the delay plus the hold, not 0.2 s later as the second change alone
// would have it.
TEST_F(CabinControlsTest, TwoQuickChangesHoldTheClutchUntilHalfASecondAfterTheFirst) {
  Zelto_CarControllerV3* cc = Controller(Car());
  cc->GearShiftUpManuel(1);
  Seconds(0.2f);
  cc->GearShiftUpManuel(2);
  EXPECT_FALSE(cc->debriyajBas);  // the first change's clutch waits for the shift delay
  Seconds(cc->gearShiftingDelay);
  EXPECT_TRUE(cc->debriyajBas);
  // The first change's clutch went down at the shift delay and comes up
  // half a second later, though the second's would stay down longer.
  const float firstUp = cc->gearShiftingDelay + Zelto_CabinControls::kClutchHold;
  // Subtracts the time already played, 0.2 s plus the delay, to land 0.05 s before the clutch
  // should rise. The next 0.1 s then steps to 0.05 s after it.
  Seconds(firstUp - 0.05f - 0.2f - cc->gearShiftingDelay);
  EXPECT_TRUE(cc->debriyajBas);
  Seconds(0.1f);
  EXPECT_FALSE(cc->debriyajBas);
}
