/*
 * Lays out Latin, Arabic and icon text through LayoutText and checks the glyphs, lines and caret
 * positions that come back. Clusters, line bounds and caret positions are byte offsets into the
 * UTF-8 source, which lets the tests tie a glyph to the letter it came from. Glyphs are listed
 * from left to right as drawn, so in Arabic the offsets fall while x grows.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/text_layout.hpp"

using namespace ravik;

namespace {

// Flattens the glyphs of all lines into one list. No maximum width is given, so text without a
// line break stays on one line.
std::vector<ShapedGlyph> Glyphs(const std::string& s, float px = 32) {
  auto lay = LayoutText(s, {.pixelSize = px});
  std::vector<ShapedGlyph> out;
  for (auto& l : lay->lines) out.insert(out.end(), l.glyphs.begin(), l.glyphs.end());
  return out;
}

}  // namespace

TEST(TextShaping, ArabicRunsRightToLeftAndItsLettersJoin) {
  const std::string word = "مرحبا";
  auto g = Glyphs(word);
  // The word has five letters, but a font may merge two into one glyph, so four are enough.
  ASSERT_GE(g.size(), 4u);
  for (size_t i = 1; i < g.size(); ++i) {
    EXPECT_LT(g[i].cluster, g[i - 1].cluster) << "glyph " << i << " should come from an earlier letter";
    EXPECT_GT(g[i].x, g[i - 1].x);
  }
  for (auto& x : g) {
    EXPECT_EQ(x.face, FontFace::Arabic);
    EXPECT_NE(x.glyph, 0u) << "a missing-glyph box";
  }
  // Joined letters take other forms than the same letters alone.
  size_t differs = 0;
  std::u32string cps = Utf8ToUtf32(word);
  for (auto& sg : g) {
    size_t idx = 0;
    // Turns a byte offset into a letter index by counting the bytes that are not UTF-8
    // continuation bytes. These letters take two bytes each, so cluster 4 passes lead bytes 0 and
    // 2 and gives index 2, the third letter.
    for (size_t b = 0; b < sg.cluster; ++b) idx += (static_cast<unsigned char>(word[b]) & 0xC0) != 0x80;
    auto alone = Glyphs(Utf32ToUtf8(std::u32string(1, cps[idx])));
    ASSERT_EQ(alone.size(), 1u);
    differs += alone[0].glyph != sg.glyph;
  }
  // Not all five have to differ, since a font may draw a joined form with the same glyph as the
  // lone letter.
  EXPECT_GE(differs, 3u);
}

TEST(TextShaping, MixedTurkishAndArabicKeepsEachRunInItsOwnOrderAndFace) {
  const std::string s = "Merhaba dünya — مرحبا بالعالم — İstanbul'a hoş geldin";
  auto g = Glyphs(s);
  size_t merhaba = s.find("Merhaba"), marhaban = s.find("مرحبا"), bil = s.find("بالعالم"), ist = s.find("İstanbul");
  // Finds where the glyph for a byte offset stands. A missing one is recorded as a failure and
  // gives -1, so the remaining checks still run.
  auto xOf = [&](size_t cluster) {
    for (auto& x : g)
      if (x.cluster == cluster) return x.x;
    ADD_FAILURE() << "no glyph for byte " << cluster;
    return -1.f;
  };
  // Latin reads left to right around the Arabic phrase, whose first word
  // stands at its right.
  EXPECT_LT(xOf(merhaba), xOf(bil));
  // The second Arabic word comes later in the string but stands to the left of the first.
  EXPECT_LT(xOf(bil), xOf(marhaban));
  EXPECT_LT(xOf(marhaban), xOf(ist));
  for (auto& x : g) {
    if (s[x.cluster] == ' ') continue;  // spaces go with either neighbour
    // The Arabic range runs from the first byte of its first word to just past the last byte of
    // its second.
    bool arabic = x.cluster >= marhaban && x.cluster < bil + std::string("بالعالم").size();
    EXPECT_EQ(x.face, arabic ? FontFace::Arabic : FontFace::Latin) << "byte " << x.cluster;
    EXPECT_NE(x.glyph, 0u) << "byte " << x.cluster;
  }
  // The dotted capital I is its own glyph, not a plain I.
  EXPECT_NE(Glyphs("İ")[0].glyph, Glyphs("I")[0].glyph);
  auto icon = Glyphs("\xEE\xA2\xB8");  // U+E8B8, the settings icon
  ASSERT_EQ(icon.size(), 1u);
  EXPECT_EQ(icon[0].face, FontFace::Icons);
  EXPECT_NE(icon[0].glyph, 0u);
}

TEST(TextShaping, LongTextWrapsAtSpacesWithinTheWidth) {
  const std::string s = "Araç yükleniyor, lütfen bekleyin; sahne birazdan açılacak";
  auto one = LayoutText(s, {.pixelSize = 30});
  ASSERT_EQ(one->lines.size(), 1u);
  auto lay = LayoutText(s, {.pixelSize = 30, .maxWidth = one->width / 2.5f});
  // Two lines could hold at most 2 / 2.5 = 80% of the full width, so at least three are needed.
  ASSERT_GE(lay->lines.size(), 3u);
  std::string joined;
  for (auto& l : lay->lines) {
    EXPECT_LE(l.width, one->width / 2.5f + 0.5f);
    // The space at a break belongs to neither line, so putting one back between lines must rebuild
    // the source exactly.
    if (!joined.empty()) joined += ' ';
    joined += s.substr(l.start, l.end - l.start);
  }
  EXPECT_EQ(joined, s);
  // The same text and options must return the very same object, hence the comparison of pointers.
  EXPECT_EQ(LayoutText(s, {.pixelSize = 30}).get(), one.get()) << "layouts are cached";
  auto two = LayoutText("bir\niki", {.pixelSize = 30});
  EXPECT_EQ(two->lines.size(), 2u);
  // Broken UTF-8 from outside still lays out what it can.
  auto broken = LayoutText(std::string("\xff\xfe abc \xe2\x82", 10), {.pixelSize = 30});
  ASSERT_EQ(broken->lines.size(), 1u);
  // At least a, b and c must survive between the invalid bytes at the start and the sequence cut
  // short at the end.
  EXPECT_GE(broken->lines[0].glyphs.size(), 3u);
}

TEST(TextShaping, AMissingFontIsNamedInTheLogAndItsTextDrawsNothing) {
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
  std::string original = FontFile(FontFace::Latin);
  SetFontFile(FontFace::Latin, "/nonexistent/Missing-Regular.otf");
  auto lay = LayoutText("Merhaba مرحبا", {.pixelSize = 32});
  // The font setting outlives this test, so it is restored before any check that could return
  // early and leave later tests without Latin glyphs.
  SetFontFile(FontFace::Latin, original);
  Log::RemoveSink(sink);
  bool named = false;
  for (auto& l : lines) named = named || l.find("/nonexistent/Missing-Regular.otf") != std::string::npos;
  EXPECT_TRUE(named);
  ASSERT_EQ(lay->lines.size(), 1u);
  for (auto& g : lay->lines[0].glyphs) EXPECT_EQ(g.face, FontFace::Arabic) << "only the Arabic word is left";
  EXPECT_FALSE(lay->lines[0].glyphs.empty());
  // Shows that the face loads again once its path is valid, so one failure does not stick.
  EXPECT_TRUE(FontLoaded(FontFace::Latin));
}

TEST(TextShaping, IconNamesBecomeOneIconGlyphInTheIconStyle) {
  auto byName = LayoutText("settings", {.pixelSize = 48, .style = FontStyle::Icon});
  ASSERT_EQ(byName->lines.size(), 1u);
  ASSERT_EQ(byName->lines[0].glyphs.size(), 1u) << "the ligature joins the letters into one icon";
  auto byCode = LayoutText("\xEE\xA2\xB8", {.pixelSize = 48});  // U+E8B8
  // The same glyph must be reached by name in the icon style and by code point in the default
  // style.
  EXPECT_EQ(byName->lines[0].glyphs[0].glyph, byCode->lines[0].glyphs[0].glyph);
  EXPECT_EQ(byName->lines[0].glyphs[0].face, FontFace::Icons);
}

TEST(TextShaping, TheCaretSitsWhereTheReadingComesFrom) {
  auto latin = LayoutText("Ali", {.pixelSize = 30});
  const ShapedLine& l = latin->lines[0];
  EXPECT_FLOAT_EQ(CaretX(l, 0), 0);
  EXPECT_FLOAT_EQ(CaretX(l, 3), l.width);
  // A caret after the first byte stands where the second glyph begins.
  EXPECT_FLOAT_EQ(CaretX(l, 1), l.glyphs[1].x);
  // Arabic reads from the right: the start is at the right end, the end at the left.
  const std::string word = "مرحبا";
  auto arabic = LayoutText(word, {.pixelSize = 30});
  const ShapedLine& a = arabic->lines[0];
  EXPECT_NEAR(CaretX(a, 0), a.width, 0.01f);
  EXPECT_NEAR(CaretX(a, static_cast<uint32_t>(word.size())), 0, 0.01f);
  // Offset 2 because the first letter takes two bytes. The caret has moved in from the right end
  // but not yet reached the left.
  float second = CaretX(a, 2);  // after the first letter
  EXPECT_GT(second, 0);
  EXPECT_LT(second, a.width);
}
