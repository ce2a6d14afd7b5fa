#include <gtest/gtest.h>

#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/localization.hpp"

using namespace ravik;

namespace {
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
  EXPECT_EQ(t->hAlign, Text::HAlign::Left);
  Statics::ResetAll();
}

TEST(Localization, ATurkishTextOnAScreenShowsInThePlayersLanguage) {
  Localization::Get().LoadTables(
      {{"ar", "", true}, {"de"}, {"tr", "", false, true}},
      {{{"paint", "الطلاء"}, {"level", "المستوى {0}"}},
       {{"paint", "Lack"}, {"level", "Stufe {0}"}, {"fare", "{1} von {0}"}, {"cards", "Karten: {0}"}},
       {{"paint", "Boya"}, {"level", "Seviye {0}"}, {"fare", "{0} / {1}"}, {"cards", "Giriş kartı: {0}"}}});
  World world{std::make_unique<ManualClock>()};
  auto* t = world.Create("Label")->AddComponent<Text>();
  t->hAlign = Text::HAlign::Left;
  t->text = "Boya";
  EXPECT_EQ(t->shown(), "Boya");  // Turkish selected: as written
  Localization::Get().SelectLocale(1);
  struct Case {
    const char* written;
    const char* shown;
  } cases[] = {
      {"Boya", "Lack"},
      {"Seviye 7", "Stufe 7"},
      {"3 / 10", "10 von 3"},  // the marks may change places
      {"Giriş kartı: 2", "Karten: 2"},
      {"Seviye ", "Seviye "},  // a mark takes at least one character
      {"Boyalar", "Boyalar"},  // only the whole text matches
      {"Lack", "Lack"},        // already German
  };
  for (const Case& c : cases) {
    t->text = c.written;
    EXPECT_EQ(t->shown(), c.shown) << c.written;
  }
  // Arabic mirrors a translated paragraph's alignment; a name typed by a
  // player is neither translated nor mirrored.
  Localization::Get().SelectLocale(0);
  t->text = "Boya";
  EXPECT_EQ(t->shown(), "الطلاء");
  EXPECT_EQ(t->shownAlign(2), Text::HAlign::Right);
  EXPECT_EQ(t->shownAlign(1), Text::HAlign::Left);  // a single line keeps its place
  t->translate = false;
  EXPECT_EQ(t->shown(), "Boya");
  EXPECT_EQ(t->shownAlign(2), Text::HAlign::Left);
  Statics::ResetAll();
}
