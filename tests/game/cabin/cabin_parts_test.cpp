// The cabin's smaller parts: the cluster's lamps and dials, the police
// lights, collision damage and what the cabin hears through the window.
#include <gtest/gtest.h>

#include <cmath>

#include "car_on_ground.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/cabin/cabin_audio.hpp"
#include "game/cabin/cockpit_sway.hpp"
#include "vehicle/core/damage.hpp"
#include "game/cabin/dash_lights.hpp"
#include "vehicle/core/dashboard_dials.hpp"
#include "game/cabin/siren.hpp"
#include "game/cabin/video_screen.hpp"
#include "vehicle/core/vehicle_assembly.hpp"
#include "vehicle/testing/test_drive.hpp"

using namespace ravik;
using IO = Zelto_CarControllerV3::IndicatorsOn;

namespace {
// Adds glowing lenses to the grounded car, and a way to read what the dashboard wrote to them.
struct CabinPartsTest : test::CarOnGround {
  // Each lens gets a material of its own and hangs under the car, so a change to one lens's
  // material cannot show on another.
  MeshRenderer* Lens(const char* name) {
    auto* r = world.Create(name, &car->object())->AddComponent<MeshRenderer>();
    auto m = Material::Create("Standard");
    r->sharedMaterials = {m};
    return r;
  }
  // Reads the renderer's override for material slot 0, not the material itself. A lens with no
  // override, or with no emission colour in it, counts as black, so one that was never written to
  // also passes as dark.
  static Color Glow(MeshRenderer* r) {
    const PropertyBlock* p = r->GetOverride(0);
    auto it = p ? p->colors.find("_EmissionColor") : decltype(p->colors.end()){};
    return p && it != p->colors.end() ? it->second : Color(0, 0, 0, 1);
  }
};
}  // namespace

TEST_F(CabinPartsTest, ClusterArrowsFollowTheIndicatorsWithinAPollAndTheHazardGoesDark) {
  auto* dash = car->object().AddComponent<NEW_RAVIK_dashLight>();
  MeshRenderer *head = Lens("head"), *left = Lens("left"), *right = Lens("right"), *hazard = Lens("hazard");
  dash->lightImage = {{head, Color::White()}};
  dash->leftIndi = {{left, Color::White()}};
  dash->rightIndi = {{right, Color::White()}};
  dash->hazardIndi = {{hazard, Color::White()}};
  // Called after the lens lists are filled, so that loading has the lamps to work with.
  dash->InvokeLoad();
  car->lowBeamHeadLightsOn = true;
  car->indicatorsOn = IO::Right;
  Play(1.1);
  EXPECT_GT(Glow(head).r, 0);
  EXPECT_GT(Glow(right).r, 0);  // the blink starts lit
  car->indicatorsOn = IO::Left;
  // Half a second covers one poll of the indicators, so the old arrow must already be dark and the
  // new one lit.
  Play(0.5);
  EXPECT_EQ(Glow(right).r, 0) << "the right arrow is dark within one poll";
  EXPECT_GT(Glow(left).r, 0);
  // The hazard runs for half a second before it is switched off, so the dark readings below come
  // after a real change and not from lenses left alone.
  car->indicatorsOn = IO::All;
  Play(0.5);
  car->indicatorsOn = IO::Off;
  Play(0.5);
  EXPECT_EQ(Glow(hazard).r, 0);
  EXPECT_EQ(Glow(left).r, 0);
}

TEST_F(CabinPartsTest, NeedlesTurnFromTheirOwnRestAndTheBandsFill) {
  auto* dials = car->object().AddComponent<Zelto_DashboardObjects>();
  Object* rpm = world.Create("rpm", &car->object());
  // The needle rests at 135 degrees, not at zero, so a dial that set its angle outright instead of
  // turning from the rest would fail.
  rpm->transform().SetLocalRotation(AngleAxis(135, Vec3Forward));
  auto* band = world.Create("band", &car->object())->AddComponent<Image>();
  dials->rPMDial.dials = {rpm};
  dials->rPMDial.multiplier = 0.03f;
  dials->rPMDial.filledImage = band;
  Zelto_DashboardObjects::TurnDial(dials->rPMDial, 7000, true);
  EXPECT_NEAR(band->fillAmount, 0.5f, 1e-4f);
  // At 7000 with a multiplier of 0.03 the needle turns 210 degrees, in the negative direction, on
  // top of its 135 degree rest. The dot product is taken as an absolute value because a quaternion
  // and its negative are the same rotation.
  const Quat want = AngleAxis(135, Vec3Forward) * AngleAxis(-210, Vec3Forward);
  EXPECT_NEAR(std::fabs(glm::dot(rpm->transform().localRotation(), want)), 1, 1e-4f);
  // Past the end of the scale the band stays full at 1. This large reading also moves the needle
  // far off, so the return to zero below shows that turns do not add up.
  Zelto_DashboardObjects::TurnDial(dials->rPMDial, 20000, true);
  EXPECT_FLOAT_EQ(band->fillAmount, 1);
  // Back at zero the needle is at its first rest, not where it last stood.
  Zelto_DashboardObjects::TurnDial(dials->rPMDial, 0, true);
  EXPECT_NEAR(std::fabs(glm::dot(rpm->transform().localRotation(), AngleAxis(135, Vec3Forward))), 1, 1e-4f);
}

TEST_F(CabinPartsTest, TheSirenFlipsOnGameTimeWhateverTheFrameRate) {
  // The siren runs once with an update rate of 0 and once with 30, half the frame rate used here.
  // The number of flips must not depend on it.
  for (float rate : {0.f, 30.f}) {
    Object* o = world.Create("siren");
    o->SetActive(false);
    auto* s = o->AddComponent<Siren>();
    s->updateRate = rate;
    o->SetActive(true);
    int flips = 0;
    bool last = s->_isHDRActive;
    // 60 frames a second for 3 s: with the rate cap the count stays the same.
    for (int i = 0; i < 180; ++i) {
      world.Frame(1.0 / 60);
      if (s->_isHDRActive != last) ++flips, last = s->_isHDRActive;
    }
    // Six flips in 3 s is one every half second. One flip either way is allowed for where the
    // first and last fall.
    EXPECT_NEAR(flips, 6, 1) << "update rate " << rate;
  }
}

TEST_F(CabinPartsTest, TheLightBarFlashesItsUnitsAndAUnitWithoutAMaterialStaysDark) {
  Object* bar = world.Create("bar");
  bar->SetActive(false);
  auto* cakar = bar->AddComponent<Cakar>();
  MeshRenderer* l = Lens("l");
  MeshRenderer* r = Lens("r");
  // The third unit asks for material 5 of a renderer that has one. Its cached entry is null, yet
  // it keeps its place, so the cache still lines up with the units by index.
  cakar->lightUnits = {{l, 0, true, false, true}, {r, 0, false, false, true}, {Lens("bad"), 5, false, false, true}};
  bar->SetActive(true);
  world.Frame(0.02);
  ASSERT_EQ(cakar->cachedMaterials.size(), 3u);
  EXPECT_EQ(cakar->cachedMaterials[2], nullptr);
  EXPECT_GT(cakar->cachedMaterials[0]->GetColor("_EmissionColor").r, 0);  // step 1: the left top in red
  EXPECT_EQ(cakar->cachedMaterials[1]->GetColor("_EmissionColor").b, 0);
  Play(0.4);  // step 3: the right top in blue
  EXPECT_GT(cakar->cachedMaterials[1]->GetColor("_EmissionColor").b, 0);
  // Switching the bar off must leave its materials black and without the emission keyword,
  // whichever step it was in. The loop covers two units because the third has no material to read.
  bar->SetActive(false);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(cakar->cachedMaterials[i]->GetColor("_EmissionColor"), Color(0, 0, 0, 1));
    EXPECT_FALSE(cakar->cachedMaterials[i]->HasKeyword("_EMISSION"));
  }
}

TEST_F(CabinPartsTest, HardHitsFromFrontOrRearDropPartsAndSideHitsNone) {
  auto* damage = car->object().AddComponent<VehicleDamageSystemFixed>();
  std::vector<Ref<Object>> front, rear;
  for (int i = 0; i < 4; ++i) front.push_back(world.Create("front", &car->object()));
  for (int i = 0; i < 3; ++i) rear.push_back(world.Create("rear", &car->object()));
  damage->frontDetachableParts = front;
  damage->rearDetachableParts = rear;
  // The count grows with the force from the minimum to the maximum.
  struct Case {
    // On a straight line from 15 to 45, a force of 30 gives 2 front parts out of 1 to 3. For the
    // rear, 1 to 2, it gives 1.5, which must come out as 2. A force of 200 stays at the maximum.
    float force;
    int front, rear;
  } cases[] = {{15, 1, 1}, {30, 2, 2}, {45, 3, 2}, {200, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(damage->CountFor(c.force, 1, 3, 4), c.front) << c.force;
    EXPECT_EQ(damage->CountFor(c.force, 1, 2, 3), c.rear) << c.force;
  }
  EXPECT_EQ(damage->CountFor(45, 1, 3, 1), 1) << "no more than the parts still on";
  // The points lie 2 m from the car's centre along its own axes, so the expected directions hold
  // whichever way the car faces.
  const Vec3 ahead = car->transform().position() + car->transform().forward() * 2.f;
  const Vec3 side = car->transform().position() + car->transform().right() * 2.f;
  const Vec3 behind = car->transform().position() - car->transform().forward() * 2.f;
  using H = VehicleDamageSystemFixed::HitDirection;
  EXPECT_EQ(damage->Direction(&ahead), H::Front);
  EXPECT_EQ(damage->Direction(&side), H::Unknown);
  EXPECT_EQ(damage->Direction(&behind), H::Rear);
  // A hit without a contact point has no direction, so it counts as Unknown, the same as a side
  // hit.
  EXPECT_EQ(damage->Direction(nullptr), H::Unknown);
  // Nothing is known before the rests are recorded, 8 s in.
  damage->Hit(45, H::Front, ahead);
  Play(0.5);
  // A part that still has the car as parent has not come off. Detached parts have no parent, which
  // is how they are counted further down.
  for (auto& p : front) EXPECT_EQ(p->transform().parent(), &car->transform());
  Play(8);
  damage->Hit(45, H::Unknown, side);
  Play(0.5);
  for (auto& p : front) EXPECT_EQ(p->transform().parent(), &car->transform());
  damage->Hit(45, H::Front, ahead);
  Play(0.5);
  int off = 0;
  for (auto& p : front) off += p->transform().parent() == nullptr;
  EXPECT_GE(off, 1);
  EXPECT_LE(off, 3);
  // A part already off is never chosen again, and it vanishes after its time.
  for (int k = 0; k < 5; ++k) damage->Hit(45, H::Front, ahead), Play(0.5);
  Play(7);
  // The parts can still be read here, so they are switched off and not destroyed. The rear ones
  // stay active because no rear hit was made.
  for (auto& p : front) EXPECT_FALSE(p->activeSelf());
  for (auto& p : rear) EXPECT_TRUE(p->activeSelf());
}

TEST_F(CabinPartsTest, AnOpenWindowLetsTheStreetIn) {
  auto* inside = car->object().AddComponent<NEW_RAVIK_InsideVehicle>();
  // Attenuation and frequency climb as the window opens, but q does not: it peaks at 0.9 for an
  // openness of 0.3 and then falls. Each row therefore has to be checked on its own.
  struct Case {
    float openness, attenuation, frequency, q;
  } cases[] = {{0.2f, -5, 1700, 0.5f}, {0.3f, -4, 5000, 0.9f}, {0.5f, -2, 10000, 0.75f}, {1, -1, 15000, 0.65f}};
  for (const Case& c : cases) {
    auto r = inside->WindowRow(c.openness);
    EXPECT_EQ(r.attenuation, c.attenuation) << c.openness;
    EXPECT_EQ(r.frequency, c.frequency) << c.openness;
    EXPECT_EQ(r.q, c.q) << c.openness;
  }
}

TEST(VideoPanel, ShortAndMobileLinksBecomeWatchLinksAndOnlyListedHostsPlay) {
  World world{std::make_unique<ManualClock>()};
  auto* panel = world.Create("panel")->AddComponent<VideoDemoScript>();
  panel->desktopHost = "video.example";
  panel->mobileHost = "m.video.example";
  panel->shortHost = "vid.example";
  // Just the desktop host is listed, so short and mobile links have to be rewritten to it before
  // they can pass Allowed.
  panel->videoHosts = {"video.example"};
  // The id is read up to a `?` or `&` and the rest is dropped. Any other foreign character, such
  // as `;`, makes the whole result empty instead of a shortened id.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"https://vid.example/a1_B-2?t=30", "https://video.example/watch?v=a1_B-2"},
               {"https://vid.example/a1&list=x", "https://video.example/watch?v=a1"},
               {"https://vid.example/a1;rm", ""},  // not an id: nothing to play
               {"https://m.video.example/watch?v=a1", "https://video.example/watch?v=a1"},
               {"https://video.example/watch?v=a1", "https://video.example/watch?v=a1"}};
  for (const Case& c : cases) EXPECT_EQ(panel->NormalizeVideoUrl(c.in), c.out) << c.in;
  EXPECT_TRUE(panel->Allowed("https://video.example/watch?v=a1"));
  EXPECT_FALSE(panel->Allowed("https://other.example/watch?v=a1"));
  // This host begins with a listed name, so comparing just the start would let it through; the
  // whole host must match. The next link has the name in its path under a file scheme.
  EXPECT_FALSE(panel->Allowed("https://video.example.evil/x"));
  EXPECT_FALSE(panel->Allowed("file:///video.example/x"));
}

TEST_F(CabinPartsTest, TheCharmHangsStillUntilTheCarSettlesThenSwaysWithinItsLimits) {
  // A speed of 15 gives half of the 1.2 maximum.
  EXPECT_FLOAT_EQ(CockpitSway::SwayFactor(15, 1.2f), 0.6f);
  EXPECT_FLOAT_EQ(CockpitSway::SwayFactor(60, 1.2f), 1.2f);  // capped at full speed
  // A speed that is not a number gives no sway, so NaN does not spread into the charm's motion.
  EXPECT_FLOAT_EQ(CockpitSway::SwayFactor(std::nanf(""), 1.2f), 0);

  Object* charm = world.Create("charm", &car->object());
  charm->transform().SetLocalPosition({0, 1.2f, 0.5f});
  auto* body = charm->AddComponent<Rigidbody>();
  body->SetMass(1);
  // The centre of mass sits below the pivot, so gravity pulls the charm back to hanging straight
  // down.
  body->SetCenterOfMass({0, -0.125f, 0});
  body->SetInertiaTensor({0.016f, 1e-4f, 0.016f});
  auto* hinge = charm->AddComponent<HingeJoint>();
  hinge->axis = {1, 0, 0};
  auto* sway = charm->AddComponent<CockpitSway>();
  Play(2);
  // Still kinematic at 2 s and free by 3.5 s: the charm is held while the car drops onto its
  // wheels, so that the jolt does not set it swinging.
  EXPECT_TRUE(body->isKinematic());
  Play(1.5);
  EXPECT_FALSE(body->isKinematic());
  // The test leaves connectedBody unset, so the link to the car's body is made for it.
  EXPECT_EQ(hinge->connectedBody.get(), car->object().GetComponent<Rigidbody>());
  // Driven hard, the charm trembles but never passes its limits.
  car->StartEngine(true);
  float most = 0;
  for (int i = 0; i < 400; ++i) {
    car->inputs.throttleInput = 1;
    world.Frame(0.02);
    most = std::max(most, std::fabs(hinge->angle()));
  }
  // The lower bound shows the charm really moved; one stuck in its kinematic state would pass the
  // upper bound too. That upper bound allows a degree of overshoot past the limit.
  EXPECT_GT(most, 0.05f);
  EXPECT_LE(most, sway->maxSwayAngle + 1);
}
