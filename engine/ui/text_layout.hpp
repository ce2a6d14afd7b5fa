// Shaping: text into positioned glyphs, with the face picked per range of
// code points (Inter for Latin and Turkish, Noto Sans Arabic for Arabic,
// Material Icons for icon code points), right-to-left runs reordered, and
// lines broken at spaces. Layouts are cached by text and settings.
//
//   auto lay = LayoutText("مرحبا İstanbul", {.pixelSize = 32});
//   for (auto& line : lay->lines) for (auto& g : line.glyphs) ... g.x, g.cluster
//
// A missing font file is logged once, naming the file; its glyphs are then
// left out (a text whose faces are all missing lays out empty).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ravik {

// Icon: every character in the icon face, so icon names ("settings",
// "arrow_back") become their icons through the font's ligatures.
enum class FontStyle : uint8_t { Regular, Bold, Icon };
enum class FontFace : uint8_t { Latin, LatinBold, Arabic, ArabicBold, Icons, Count };

struct ShapedGlyph {
  FontFace face = FontFace::Latin;
  uint32_t glyph = 0;    // index in the face
  float x = 0, y = 0;    // pen position in pixels from the line's start, on its baseline
  uint32_t cluster = 0;  // byte offset of its character in the text
};

struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
  float width = 0;                  // pixels
  uint32_t start = 0, end = 0;      // byte range of the text
};

struct TextLayout {
  std::vector<ShapedLine> lines;
  float pixelSize = 0;
  float lineHeight = 0;  // pixels from one baseline to the next
  float ascender = 0;    // pixels above the first baseline
  float width = 0;       // the widest line
  float height() const { return lines.empty() ? 0 : lineHeight * lines.size(); }
};

struct TextSettings {
  float pixelSize = 32;
  FontStyle style = FontStyle::Regular;
  float maxWidth = 0;  // pixels; <= 0 no wrapping
  float lineSpacing = 1;
};

std::shared_ptr<const TextLayout> LayoutText(std::string_view text, const TextSettings& settings);

// Pixels from the line's start to a caret before the character at byte
// `at` (at the end: after the last one), on the side the reading comes
// from: left of a Latin letter, right of an Arabic one.
float CaretX(const ShapedLine& line, uint32_t at);

// The face a code point is drawn with.
FontFace FaceFor(char32_t cp, FontStyle style);
// Font files, by face. Changing one drops the cached layouts.
void SetFontFile(FontFace face, std::string path);
const std::string& FontFile(FontFace face);
bool FontLoaded(FontFace face);  // tries to load it

// A glyph's coverage bitmap, for the glyph atlas.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;       // pixels from the pen to the bitmap's left and top edges
  std::vector<uint8_t> alpha;  // rows top to bottom
};
bool RenderGlyph(FontFace face, uint32_t glyph, float pixelSize, GlyphBitmap& out);

}  // namespace ravik
