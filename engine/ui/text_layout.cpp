// Shaping with raqm (bidirectional runs and Arabic joining through HarfBuzz)
// over FreeType faces, one face per range of code points.
#include "engine/ui/text_layout.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <raqm.h>

#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

namespace {

// A FontFace cast to size_t indexes every per-face array here, so the paths in kDefaultFiles must
// stand in the order of the enum.
constexpr size_t kFaceCount = static_cast<size_t>(FontFace::Count);
constexpr size_t kMaxCachedLayouts = 4096;

// Debian's font packages put them here (fonts-inter, fonts-noto-core,
// fonts-material-design-icons-iconfont).
const std::array<const char*, kFaceCount> kDefaultFiles = {
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
};

// Owns the FreeType library, the faces opened so far and the finished layouts. Faces open on first
// use, and a face that fails to open stays null, which callers must check. It takes no lock, so
// all text work has to stay on one thread.
struct FontState {
  FT_Library lib = nullptr;
  std::array<std::string, kFaceCount> files;
  std::array<FT_Face, kFaceCount> faces{};
  // Set on the first attempt, successful or not, so a missing file is logged once and not opened
  // again for each text.
  std::array<bool, kFaceCount> tried{};
  // The pixel size last set on each face; 0 means none yet.
  std::array<int, kFaceCount> sizeSet{};
  std::unordered_map<std::string, std::shared_ptr<const TextLayout>> cache;

  FontState() {
    for (size_t i = 0; i < kFaceCount; ++i) files[i] = kDefaultFiles[i];
    if (FT_Init_FreeType(&lib) != 0) {
      Log::Error("text: FreeType did not start; texts will draw nothing");
      lib = nullptr;
    }
  }
  ~FontState() {
    // Faces go before the library, because FT_Done_FreeType destroys the faces it still owns and
    // their handles would then dangle.
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (lib) FT_Done_FreeType(lib);
  }

  FT_Face Face(FontFace which) {
    size_t i = static_cast<size_t>(which);
    if (!tried[i]) {
      tried[i] = true;
      if (lib) {
        FT_Face f = nullptr;
        FT_Error err = FT_New_Face(lib, files[i].c_str(), 0, &f);
        if (err != 0) {
          Log::Error(Cat("text: cannot open font file ", files[i], " (FreeType error ", err,
                         "); its characters will not be drawn"));
        } else {
          faces[i] = f;
          sizeSet[i] = 0;
        }
      }
    }
    return faces[i];
  }

  // The size is state of the FT_Face itself and is shared by every text that uses the face.
  // Shaping, metrics and rendering therefore fetch the face through here right before use; a face
  // taken from Face() may still be set to another text's size.
  FT_Face Sized(FontFace which, int px) {
    FT_Face f = Face(which);
    size_t i = static_cast<size_t>(which);
    if (f && sizeSet[i] != px) {
      FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px));
      sizeSet[i] = px;
    }
    return f;
  }

  // Shaped glyphs carry only an FT_Face, so this finds which slot it came from.
  FontFace IndexOf(FT_Face f) const {
    for (size_t i = 0; i < kFaceCount; ++i)
      if (faces[i] == f) return static_cast<FontFace>(i);
    return FontFace::Latin;
  }
};

FontState& Fonts() {
  static FontState s;
  return s;
}

bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
// The private use area of the basic plane, where icon fonts place their glyphs.
bool IsIcon(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }
// The second range is Hebrew. It counts for direction only; FaceFor gives it no face of its own.
bool IsRtlStrong(char32_t c) { return IsArabic(c) || (c >= 0x0590 && c <= 0x05FF); }
// Latin, Greek and Cyrillic letters. The multiplication and division signs sit among the accented
// letters but have no direction, so they are left out.
bool IsLtrStrong(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x0370 && c <= 0x052F);
}

// Decodes one code point at byte i; returns its length.
size_t NextCodePoint(std::string_view s, size_t i, char32_t& cp) {
  // Plain char may be signed, and a negative byte would break the comparisons and shifts below.
  auto u = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = u(i);
  // The lead byte's high bits give the length. For "ü", bytes C3 BC, C3 >> 5 is 6, so n is 2 and
  // the value is (3 << 6) | 0x3C = 0xFC. A stray byte counts as one, so callers' loops always
  // advance.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the text is taken as one bad byte, which keeps the reads
  // below inside the view.
  if (i + n > s.size()) n = 1;
  if (n == 1)
    cp = c < 0x80 ? c : 0xFFFD;
  else if (n == 2)
    cp = ((c & 0x1F) << 6) | (u(i + 1) & 0x3F);
  else if (n == 3)
    cp = ((c & 0x0F) << 12) | ((u(i + 1) & 0x3F) << 6) | (u(i + 2) & 0x3F);
  else
    cp = ((c & 0x07) << 18) | ((u(i + 1) & 0x3F) << 12) | ((u(i + 2) & 0x3F) << 6) | (u(i + 3) & 0x3F);
  return n;
}

struct FaceRun {
  size_t start, len;
  FontFace face;
};

// Runs of one face over a piece of text; neutral characters (spaces,
// punctuation) stay with the run they sit in so Arabic words keep joining,
// unless that run's face has no glyph for them (the Arabic face lacks "+").
std::vector<FaceRun> FaceRuns(std::string_view s, FontStyle style) {
  std::vector<FaceRun> runs;
  auto has = [](FontFace face, char32_t cp) {
    FT_Face f = Fonts().Face(face);
    // A face that did not load counts as having the glyph, so its run is not split for nothing.
    return !f || FT_Get_Char_Index(f, cp) != 0;
  };
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t n = NextCodePoint(s, i, cp);
    FontFace f = FaceFor(cp, style);
    // Digits are not neutral. In an Arabic word followed by " 12", the space joins the Arabic run
    // if that face has it, and "12" starts a Latin run.
    bool neutral = cp == ' ' || (cp < 0x80 && !std::isalnum(static_cast<int>(cp)));
    if (!runs.empty() && (runs.back().face == f || (neutral && has(runs.back().face, cp))))
      runs.back().len += n;
    else
      runs.push_back({i, n, f});
    i += n;
  }
  return runs;
}

// The first letter with a direction decides; digits, spaces and punctuation are passed over, so
// "12" before an Arabic word still reads right to left. A text without such a letter runs left to
// right.
raqm_direction_t ParagraphDirection(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    i += NextCodePoint(s, i, cp);
    if (IsRtlStrong(cp)) return RAQM_DIRECTION_RTL;
    if (IsLtrStrong(cp)) return RAQM_DIRECTION_LTR;
  }
  return RAQM_DIRECTION_LTR;
}

// One shaped glyph, with lengths in pixels. The cluster is the byte offset, within the shaped
// string, of the character it came from.
struct RawGlyph {
  FontFace face;
  uint32_t glyph;
  float xAdvance, xOffset, yOffset;
  uint32_t cluster;
  bool drop;
};

// Shapes one line; false when no face at all could be used.
bool Shape(std::string_view s, FontStyle style, int px, raqm_direction_t dir, std::vector<RawGlyph>& out) {
  out.clear();
  if (s.empty()) return true;
  FontState& st = Fonts();
  std::vector<FaceRun> runs = FaceRuns(s, style);
  // A fallback face for runs whose own file is missing: they shape with it
  // and are then dropped.
  FT_Face fallback = nullptr;
  for (size_t i = 0; i < kFaceCount && !fallback; ++i) fallback = st.Sized(static_cast<FontFace>(i), px);
  if (!fallback) return false;
  raqm_t* rq = raqm_create();
  if (!rq) return false;
  // The text must be set first, as the face ranges below are byte ranges into it.
  bool ok = raqm_set_text_utf8(rq, s.data(), s.size()) && raqm_set_par_direction(rq, dir);
  std::vector<std::pair<size_t, size_t>> missing;
  for (const FaceRun& r : runs) {
    FT_Face f = st.Sized(r.face, px);
    if (!f) {
      missing.emplace_back(r.start, r.start + r.len);
      f = fallback;
    }
    // Every byte needs a face, even in runs that will be dropped, because raqm_layout fails on a
    // character without one.
    ok = ok && raqm_set_freetype_face_range(rq, f, r.start, r.len);
  }
  ok = ok && raqm_layout(rq);
  if (ok) {
    size_t count = 0;
    raqm_glyph_t* g = raqm_get_glyphs(rq, &count);
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      bool drop = false;
      for (auto& [a, b] : missing) drop = drop || (g[i].cluster >= a && g[i].cluster < b);
      // Shaped distances are in 1/64 pixel: an advance of 800 is 12.5 pixels.
      out.push_back({st.IndexOf(g[i].ftface), g[i].index, g[i].x_advance / 64.f, g[i].x_offset / 64.f,
                     g[i].y_offset / 64.f, static_cast<uint32_t>(g[i].cluster), drop});
    }
  } else {
    Log::Error(Cat("text: shaping failed for \"", Utf8Truncate(s, 40), "\""));
  }
  // The glyph array belongs to rq, so it had to be copied out before this.
  raqm_destroy(rq);
  return ok;
}

// Shapes text[start, end) and appends it as one line, widening the layout if needed. Clusters are
// shifted by start so that they count from the beginning of the whole text: cluster 3 in a line
// starting at byte 10 becomes 13. An empty range still adds a line, with no glyphs and width 0.
void AddLine(TextLayout& lay, std::string_view text, size_t start, size_t end, FontStyle style, int px,
             raqm_direction_t dir) {
  while (end > start && text[end - 1] == ' ') --end;  // trailing spaces take no room
  ShapedLine line;
  line.start = static_cast<uint32_t>(start);
  line.end = static_cast<uint32_t>(end);
  std::vector<RawGlyph> raw;
  Shape(text.substr(start, end - start), style, px, dir, raw);
  float pen = 0;
  for (const RawGlyph& g : raw) {
    if (!g.drop)
      line.glyphs.push_back({g.face, g.glyph, pen + g.xOffset, g.yOffset, static_cast<uint32_t>(start + g.cluster)});
    // Dropped glyphs take no room, so the glyphs after them close the gap.
    pen += g.drop ? 0 : g.xAdvance;
  }
  line.width = pen;
  lay.width = std::max(lay.width, pen);
  lay.lines.push_back(std::move(line));
}

std::shared_ptr<TextLayout> Build(std::string_view text, const TextSettings& set) {
  auto lay = std::make_shared<TextLayout>();
  // Sizes round to whole pixels, at least 1: 15.6 becomes 16 and 0.2 becomes 1. RenderGlyph rounds
  // the same way, and the two must agree or bitmaps would not fit their advances.
  int px = std::max(1, static_cast<int>(std::lround(set.pixelSize)));
  lay->pixelSize = static_cast<float>(px);
  FontState& st = Fonts();
  FontFace main = set.style == FontStyle::Bold   ? FontFace::LatinBold
                  : set.style == FontStyle::Icon ? FontFace::Icons
                                                 : FontFace::Latin;
  // Line height and ascender come from the style's main face alone, so lines keep equal spacing
  // whatever scripts they mix.
  FT_Face metrics = st.Sized(main, px);
  if (!metrics) metrics = st.Sized(FontFace::Latin, px);
  if (metrics) {
    lay->lineHeight = metrics->size->metrics.height / 64.f * set.lineSpacing;
    lay->ascender = metrics->size->metrics.ascender / 64.f;
  } else {
    // With no usable face the height is estimated from the size, so the layout still has sensible
    // lines.
    lay->lineHeight = px * 1.2f * set.lineSpacing;
    lay->ascender = px * 0.95f;
  }
  // Taken once from the whole text, so all its paragraphs and wrapped lines share one direction.
  raqm_direction_t dir = ParagraphDirection(text);

  size_t para = 0;
  // The <= lets an empty text, or one ending in a newline, produce a last blank line: "a\n" gives
  // two lines.
  while (para <= text.size()) {
    size_t nl = text.find('\n', para);
    size_t paraEnd = nl == std::string_view::npos ? text.size() : nl;
    std::string_view p = text.substr(para, paraEnd - para);
    if (set.maxWidth <= 0 || p.empty()) {
      AddLine(*lay, text, para, paraEnd, set.style, px, dir);
    } else {
      // Widths of every byte's cluster from one shaping of the paragraph,
      // then greedy breaks at spaces; each line is shaped again on its own.
      std::vector<RawGlyph> raw;
      Shape(p, set.style, px, dir, raw);
      // prefix[i] is the width of the bytes before i. Advances of 10, 8 and 4 give 0, 10, 18, 22,
      // so width(1, 3) is 12. Going by bytes measures in reading order, even where the glyphs run
      // right to left.
      std::vector<float> prefix(p.size() + 1, 0);
      std::vector<float> byByte(p.size(), 0);
      for (const RawGlyph& g : raw)
        if (g.cluster < p.size() && !g.drop) byByte[g.cluster] += g.xAdvance;
      for (size_t i = 0; i < p.size(); ++i) prefix[i + 1] = prefix[i] + byByte[i];
      auto width = [&](size_t a, size_t b) { return prefix[b] - prefix[a]; };
      size_t lineStart = 0, lastBreak = std::string_view::npos;
      // The end of the paragraph counts as a break point too, so the last word is also measured.
      for (size_t i = 0; i <= p.size(); ++i) {
        bool atSpace = i == p.size() || p[i] == ' ';
        if (!atSpace) continue;
        size_t end = i;
        while (end > lineStart && p[end - 1] == ' ') --end;
        // The line breaks at the previous space once the text up to this one is too wide. With a
        // limit of 100, words of 40 and spaces of 10, the third word would reach 140, so the first
        // two form a line of 90. A word wider than the limit is not split and overflows.
        if (width(lineStart, end) > set.maxWidth && lastBreak != std::string_view::npos) {
          AddLine(*lay, text, para + lineStart, para + lastBreak, set.style, px, dir);
          lineStart = lastBreak;
          while (lineStart < p.size() && p[lineStart] == ' ') ++lineStart;
        }
        lastBreak = i;
      }
      // Adds what follows the last break. Nothing is left when only spaces came after it.
      if (lineStart < p.size() || lay->lines.empty())
        AddLine(*lay, text, para + lineStart, paraEnd, set.style, px, dir);
    }
    if (nl == std::string_view::npos) break;
    para = nl + 1;
  }
  return lay;
}

}  // namespace

FontFace FaceFor(char32_t cp, FontStyle style) {
  bool bold = style == FontStyle::Bold;
  // Icons are tested before boldness, so an icon inside a bold text still comes from the icon
  // face.
  if (IsIcon(cp) || style == FontStyle::Icon) return FontFace::Icons;
  if (IsArabic(cp)) return bold ? FontFace::ArabicBold : FontFace::Arabic;
  return bold ? FontFace::LatinBold : FontFace::Latin;
}

void SetFontFile(FontFace face, std::string path) {
  FontState& st = Fonts();
  size_t i = static_cast<size_t>(face);
  if (st.faces[i]) FT_Done_Face(st.faces[i]);
  // Clearing the handle and the tried flag makes the next use open the new file. Cached layouts
  // must go as well, since their glyph numbers belong to the old font.
  st.faces[i] = nullptr;
  st.tried[i] = false;
  st.files[i] = std::move(path);
  st.cache.clear();
}

const std::string& FontFile(FontFace face) { return Fonts().files[static_cast<size_t>(face)]; }

// Asking opens the face if nothing has used it yet, and logs an error if that fails.
bool FontLoaded(FontFace face) { return Fonts().Face(face) != nullptr; }

// True when every byte sequence is a whole, shortest-form UTF-8 character.
static bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // C0 and C1 could only begin an overlong two-byte form, so such lead bytes are refused.
    if (!n || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

std::shared_ptr<const TextLayout> LayoutText(std::string_view text, const TextSettings& set) {
  // Broken bytes (a truncated name from a peer) become U+FFFD before the
  // shaper sees them.
  std::string repaired;
  if (!ValidUtf8(text)) {
    repaired = Utf32ToUtf8(Utf8ToUtf32(text));
    // The view now points into repaired, which is declared outside this block so that it outlives
    // the shaping.
    text = repaired;
  }
  FontState& st = Fonts();
  // Every setting that affects the layout has to be in the key. The text comes last, so a "|"
  // inside it cannot be mistaken for a separator.
  std::string key = Cat(set.pixelSize, "|", static_cast<int>(set.style), "|", set.maxWidth, "|", set.lineSpacing, "|");
  key += text;
  if (auto it = st.cache.find(key); it != st.cache.end()) return it->second;
  // A full cache is emptied at once instead of tracking age. Layouts already handed out survive
  // through their shared pointers.
  if (st.cache.size() >= kMaxCachedLayouts) st.cache.clear();
  auto lay = Build(text, set);
  st.cache.emplace(std::move(key), lay);
  return lay;
}

// Finds the caret's x in the line for byte offset at, counted like the glyph clusters from the
// start of the whole text. The leading edge is the left side of a glyph, or the right side in the
// Arabic faces: at x 20 with an advance of 8 the caret stands at 20 or 28.
float CaretX(const ShapedLine& line, uint32_t at) {
  const auto& g = line.glyphs;
  if (g.empty()) return 0;
  auto rtl = [](const ShapedGlyph& x) { return x.face == FontFace::Arabic || x.face == FontFace::ArabicBold; };
  // The glyph's own advance is not stored, so it is the distance to the next glyph, or to the
  // line's width for the last one.
  auto advance = [&](size_t i) { return (i + 1 < g.size() ? g[i + 1].x : line.width) - g[i].x; };
  // The character at the caret: its leading edge.
  for (size_t i = 0; i < g.size(); ++i)
    if (g[i].cluster == at) return rtl(g[i]) ? g[i].x + advance(i) : g[i].x;
  // At the end (or inside a cluster): after the last character before it.
  size_t best = g.size();
  // Glyphs may stand in reverse reading order, so the whole line is searched for the largest
  // cluster before the caret: for at 5 and clusters 4, 2, 0 it is 4.
  for (size_t i = 0; i < g.size(); ++i)
    if (g[i].cluster < at && (best == g.size() || g[i].cluster > g[best].cluster)) best = i;
  // Nothing precedes the caret, so it goes to the side where reading begins.
  if (best == g.size()) return rtl(g.front()) ? line.width : 0;
  return rtl(g[best]) ? g[best].x : g[best].x + advance(best);
}

bool RenderGlyph(FontFace face, uint32_t glyph, float pixelSize, GlyphBitmap& out) {
  int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
  FT_Face f = Fonts().Sized(face, px);
  if (!f) return false;
  if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
  // The slot is overwritten by the next glyph loaded from this face, so the pixels are copied into
  // out.
  FT_GlyphSlot s = f->glyph;
  const FT_Bitmap& bm = s->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = s->bitmap_left;
  out.top = s->bitmap_top;
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Rows are pitch bytes apart, which can be more than the width because of padding.
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      // One-bit bitmaps pack eight pixels to a byte, highest bit first: x 10 is bit 5 of row[1],
      // widened to 0 or 255. Otherwise a byte is one pixel's coverage.
      unsigned char v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
      out.alpha[static_cast<size_t>(y) * out.width + x] = v;
    }
  return true;
}

}  // namespace ravik
