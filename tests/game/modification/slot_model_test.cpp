/*
 * Checks that choosing an option changes the id field, the visible parts and the materials
 * together, and only on the car concerned. Selection is driven both through the named methods and
 * through the slot table, and ShownOptions then reports what is really visible, apart from what
 * the id field claims. The option lists come from the shared rig, with three options each.
 */
#include <gtest/gtest.h>

#include "car_rig.hpp"
#include "engine/core/log.hpp"
#include "game/modification/shown_options.hpp"

using namespace ravik;
using namespace ravik::test;

namespace {

struct SlotModelTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  void SetUp() override { prefs.AttachTo(world); }
  // ShownOptions lists its results in message order, so the field's position there is its index.
  // -2 means an unknown field name, kept apart from -1, which means that nothing is shown.
  int ShownAt(const M& m, const char* field) {
    auto shown = ShownOptions(m);
    const auto& order = SlotsByMessage();
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i]->field == field) return shown[i];
    return -2;
  }
};

TEST_F(SlotModelTest, AChosenPartIsTheOnlyOneOnAndAnIndexOutsideTheListChangesNothing) {
  auto* m = world.Create("Car")->AddComponent<M>();
  Options(world, &m->object(), m->onTampon, "onTampon");
  // The order of the cases matters, as each starts from the state the last one left. After 1 is
  // chosen, 7, -1 and 3 must all leave 1 in place; 3 is the first index past the three options.
  struct Case {
    int value, field;
  } cases[] = {{2, 2}, {1, 1}, {7, 1}, {-1, 1}, {3, 1}, {0, 0}};
  for (const Case& c : cases) {
    m->SelectOnTampon(c.value);
    EXPECT_EQ(m->onTamponID, c.field) << "after " << c.value;
    for (int i = 0; i < kOptions; ++i)
      EXPECT_EQ(m->onTampon[size_t(i)].items[0]->activeSelf(), i == c.field) << "option " << i << " after " << c.value;
    EXPECT_EQ(ShownAt(*m, "onTamponID"), c.field);
  }
  // An empty list: nothing to show, the field keeps its value.
  m->SpoilerID = 2;
  // Asking for 1 must not overwrite the 2, even though no part exists to show, so the field and
  // what is shown differ here.
  m->Select(*FindSlot("SpoilerID"), 1);
  EXPECT_EQ(m->SpoilerID, 2);
  EXPECT_EQ(ShownAt(*m, "SpoilerID"), -1);
}

TEST_F(SlotModelTest, ALookChangesOnlyThisCarsMaterial) {
  auto* m = world.Create("Car")->AddComponent<M>();
  auto shared = Material::Create();
  auto* a = world.Create("seat A", &m->object())->AddComponent<MeshRenderer>();
  auto* b = world.Create("seat B")->AddComponent<MeshRenderer>();
  // Both seats start on one shared material. Only the first is listed in the look, so it must get
  // a copy while the second keeps the very same object.
  a->sharedMaterials = {shared};
  b->sharedMaterials = {shared};
  auto red = Texture::Create(2, 2, Color(1, 0, 0, 1));
  m->koltukOrtuGoruntu.resize(2);
  m->koltukOrtuGoruntu[1].modelMesh = {a};
  m->koltukOrtuGoruntu[1].modelIndex = {0};
  m->koltukOrtuGoruntu[1].modelSkin = {red};
  m->SelectKoltukOrtuGoruntu(1);
  EXPECT_EQ(m->koltukOrtuGoruntuID, 1);
  EXPECT_EQ(a->sharedMaterials[0]->GetTexture("_BaseMap"), red);
  EXPECT_EQ(shared->GetTexture("_BaseMap"), nullptr);
  EXPECT_EQ(b->sharedMaterials[0], shared);
  EXPECT_EQ(ShownAt(*m, "koltukOrtuGoruntuID"), 1);
}

TEST_F(SlotModelTest, AnLedLookPutsItsStripAndMaskOnTheLooksOwnCopy) {
  auto* m = world.Create("Car")->AddComponent<M>();
  auto shared = Material::Create();
  auto look = Material::Create();
  look->name = "led_look";
  auto* strip = world.Create("grille LEDs", &m->object())->AddComponent<MeshRenderer>();
  strip->sharedMaterials = {shared};
  auto anim = Texture::Create(2, 2, Color(1, 0, 1, 1)), mask = Texture::Create(2, 2, Color(1, 1, 1, 1));
  m->panjurLedGoruntu.resize(2);
  auto& o = m->panjurLedGoruntu[1];
  o.ledMesh = {strip};
  o.meshIndex = {0};
  o.lookMaterial = look;
  o.newAnimTexture = anim;
  o.newEmissionTexture = mask;
  // The strip ends up with a copy of the look's material that carries the name, the animation and
  // the mask. Writing into the look itself would change every other strip that uses it.
  m->SelectPanjurLedGoruntu(1);
  const auto& worn = strip->sharedMaterials[0];
  EXPECT_EQ(worn->name, "led_look");
  EXPECT_EQ(worn->GetTexture("_AnimTex"), anim);
  EXPECT_EQ(worn->GetTexture("_EmissionTex"), mask);
  EXPECT_EQ(worn->GetTexture("_EmissionMap"), mask);  // what the renderer lights
  EXPECT_EQ(look->GetTexture("_AnimTex"), nullptr);   // the authored look stays as it was
  EXPECT_EQ(shared->GetTexture("_EmissionMap"), nullptr);
  EXPECT_EQ(ShownAt(*m, "panjurLedGoruntuID"), 1);
}

TEST_F(SlotModelTest, EverySlotIsReachableByItsTableEntry) {
  auto* m = world.Create("Car")->AddComponent<M>();
  Options(world, &m->object(), m->aracIcModifiye, "interior");
  Options(world, &m->object(), m->karakterSapka, "hat");
  // Most lists are empty in this loop, so it covers both selecting from nothing and selecting
  // option 0 where parts exist.
  for (const SlotInfo& s : kSlots) {
    m->Field(s) = 0;
    m->Select(s, 0);  // no slot crashes on an empty or a filled list
  }
  m->Select(*FindSlot("aracIcModifiyeID"), 2);
  EXPECT_EQ(m->aracIcModifiyeID, 2);
  EXPECT_EQ(m->CurrentInterior(), &m->aracIcModifiye[2]);
  EXPECT_TRUE(m->aracIcModifiye[2].items[0]->activeSelf());
  EXPECT_FALSE(m->aracIcModifiye[0].items[0]->activeSelf());
  m->Select(*FindSlot("KarakterSapkaID"), 1);
  EXPECT_EQ(ShownAt(*m, "KarakterSapkaID"), 1);
  EXPECT_EQ(m->OptionCount(*FindSlot("KarakterSapkaID")), kOptions);
  // Comparing addresses shows that Anchor returns the car's own field and not a copy.
  EXPECT_EQ(&m->Anchor(*FindSlot("JantID")), &m->jantCam);
}

}  // namespace
