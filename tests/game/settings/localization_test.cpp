/*
 * Checks text lookup in the selected language and how a localised label reacts when that language
 * changes. Both tests load the same three tables, which replaces the global selection left by an
 * earlier test, then switch locales by index and read either the returned string or the label.
 */
#include <gtest/gtest.h>

#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/localization.hpp"

using namespace ravik;

namespace {
// The tables are uneven on purpose: only.tr exists in the last one alone and n is missing from the
// first, so a lookup can fall through to the source table.
void Tables() {
  Localization::Get().LoadTables({{"ar", "", true}, {"fr"}, {"tr", "", false, true}},
                                 {{{"hello", "مرحبا"}},
                                  {{"hello", "Bonjour"}, {"n", "{0} sur {1}"}},
                                  {{"hello", "Merhaba"}, {"n", "{0} / {1}"}, {"only.tr", "Yalnız"}}});
}
}  // namespace

TEST(Localization, LooksUpTheSelectedTableThenTheSourceThenTheKey) {
  Tables();
  EXPECT_EQ(Tr("hello"), "Merhaba");  // the source locale is selected first
  Localization::Get().SelectLocale(1);
  EXPECT_EQ(Tr("hello"), "Bonjour");
  EXPECT_EQ(Tr("only.tr"), "Yalnız");
  EXPECT_EQ(Tr("no.such"), "no.such");
  EXPECT_EQ(Tr("n", 3, 10), "3 sur 10");
  Localization::Get().SelectLocale(40);  // past the list: the first
  EXPECT_EQ(Localization::Get().selectedIndex(), 0);
}

TEST(Localization, ALocalisedTextFollowsTheLanguageAndMirrorsItsAlignment) {
  Tables();
  World world{std::make_unique<ManualClock>()};
  Object* o = world.Create("Label");
  auto* t = o->AddComponent<Text>();
  t->hAlign = Text::HAlign::Left;
  ui::Localize(t, "hello");
  EXPECT_EQ(t->text, "Merhaba");
  Localization::Get().SelectLocale(0);
  EXPECT_EQ(t->text, "مرحبا");
  EXPECT_EQ(t->hAlign, Text::HAlign::Right);
  Localization::Get().SelectLocale(2);
  // Going back from the mirrored locale restores Left, so the mirroring follows the alignment the
  // label started with.
  EXPECT_EQ(t->hAlign, Text::HAlign::Left);
  Statics::ResetAll();
}
