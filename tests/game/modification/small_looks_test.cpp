// The small looks outside the slot model: the cycling neon, the rims' size,
// and the palette paint.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "game/modification/small_looks.hpp"

using namespace ravik;

namespace {

// A virtual clock and an empty scene for each test. The store is declared after the world, so it
// is destroyed first, while the world it attached to still exists.
struct SmallLooksTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  void SetUp() override { prefs.AttachTo(world); }
  void Play(float seconds) {
    // Adding 0.5 before the cut rounds to the nearest frame: 0.04 s gives 2.5 and so 2 frames,
    // even if the float product lands just under 2.
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) world.Frame(0.02);
  }
};

TEST_F(SmallLooksTest, TheNeonGlowsThroughThePaletteAndWaitsForTheEndOfAStep) {
  Object* o = world.Create("Neon");
  auto* r = o->AddComponent<MeshRenderer>();
  auto authored = Material::Create("Standard");
  r->sharedMaterials = {authored};
  auto* rgb = o->AddComponent<RGB>();
  Play(0.02f);
  Material* m = r->materials()[0].get();
  EXPECT_EQ(m->GetColor("_BaseColor"), Color(1, 0, 0, 1));  // entry 0 at the start
  // The glow is the base colour times 20 in every channel, alpha included.
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(20, 0, 0, 20));
  EXPECT_TRUE(m->HasKeyword("_EMISSION"));
  EXPECT_NE(authored.get(), m);  // its own copy: nothing else glows with it
  EXPECT_FALSE(authored->HasKeyword("_EMISSION"));
  // Just short of a full step the blend turns back instead of advancing.
  rgb->startTime = static_cast<float>(world.time().time) - 0.98f;
  // Called by hand rather than through a frame, so the elapsed time is what startTime says: 0.98 s
  // must leave index 0, and 1.0 s below must move it to 1.
  rgb->UpdateLight();
  EXPECT_EQ(rgb->renkIndex, 0);
  rgb->startTime = static_cast<float>(world.time().time) - 1.0f;
  rgb->UpdateLight();
  EXPECT_EQ(rgb->renkIndex, 1);
  EXPECT_EQ(m->GetColor("_BaseColor"), Color(0, 0, 1, 1));  // entry 1 fully
  rgb->renkIndex = 6;                                       // the last entry wraps to the first
  rgb->startTime = static_cast<float>(world.time().time) - 1.0f;
  rgb->UpdateLight();
  EXPECT_EQ(rgb->renkIndex, 0);
}

TEST_F(SmallLooksTest, TheRimSizeScalesEveryRimThereAndSkipsAGoneOne) {
  auto* s = world.Create("Rims")->AddComponent<wheel_scla>();
  Object* a = world.Create("a");
  Object* b = world.Create("b");
  // The empty reference sits between two live rims, so a loop that stops at the gap would leave b
  // unscaled.
  s->wheelTransforms = {a, Ref<Object>(), b};
  s->OnSizeChanged(0.9f);
  EXPECT_EQ(a->transform().localScale(), Vec3(0.9f));
  EXPECT_EQ(b->transform().localScale(), Vec3(0.9f));
  s->OnSizeChanged(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(a->transform().localScale(), Vec3(0.9f));
}

TEST_F(SmallLooksTest, ThePaletteStoresItsIndexAndALoaderShowsOnlyAPaletteEntry) {
  const std::vector<Color> palette{{1, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 1},    {0, 0, 1, 1},
                                   {1, 1, 0, 1}, {0, 1, 0, 1}, {1, 0.5f, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};
  Object* car = world.Create("Car");
  Object* fm = world.Create("Palette", car);
  // The picker is given no pointer to the loader; the tag is the link the test sets up between
  // them.
  fm->tag = ColorPickers::kLoaderTag;
  auto* loader = fm->AddComponent<ColorLoader>();
  loader->Colors = palette;
  loader->CarID = "4";
  loader->mat = Material::Create("Standard");
  loader->mat->SetColor("_BaseColor", Color(0.3f, 0.3f, 0.3f, 1));
  // The picker builds its key from this number, which must match the loader's "4" for both to use
  // CarColor4.
  prefs.SetInt("CarID", 4);
  auto* pickers = world.Create("Swatches")->AddComponent<ColorPickers>();
  pickers->Colors = palette;
  pickers->SetColor(3);
  EXPECT_EQ(prefs.GetInt("CarColor4", -1), 3);
  // Checked before a frame runs: SetColor paints the loader's material at once, not at its next
  // update.
  EXPECT_EQ(loader->mat->GetColor("_BaseColor"), Color(0, 0, 1, 1));
  Play(0.04f);
  EXPECT_EQ(loader->colorId, 3);
  EXPECT_EQ(pickers->colorId, 3);
  // A stored index outside the palette leaves the material as it is.
  prefs.SetInt("CarColor4", 9);
  loader->mat->SetColor("_BaseColor", Color(0.3f, 0.3f, 0.3f, 1));
  // The palette has entries 0 to 7, so 9 must be refused before it is used as an index.
  loader->Show(prefs.GetInt("CarColor4", -1));
  EXPECT_EQ(loader->mat->GetColor("_BaseColor"), Color(0.3f, 0.3f, 0.3f, 1));
  Play(0.04f);
  // Two more frames with 9 in the store still leave the last valid choice.
  EXPECT_EQ(loader->colorId, 3);
}

}  // namespace
