/*
 * Keeps a car's four plate texts and draws them onto its plate faces. The texts come from the
 * store on a timer or through ApplyPlaka, pass through Clean, and go to the faces in four lists,
 * one per field. A face only marks itself dirty when a text changes and repaints its texture in
 * LateUpdate. The faces belong to the body, which adds them to the car's lists after a delay, so
 * texts and faces may arrive in either order: registration pushes the known texts again.
 */
#include "game/modification/plates.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/text_layout.hpp"
#include "game/common/pref_keys.hpp"

namespace ravik {
namespace {

constexpr const char* kKeys[4] = {"plaka1__", "plaka2__", "plaka3__", "plakaAlt__"};
constexpr Color kPlateWhite{0.93f, 0.93f, 0.9f, 1}, kBand{0.05f, 0.2f, 0.62f, 1}, kInk{0.04f, 0.04f, 0.05f, 1};
constexpr int kBandWidth = 52;                      // pixels of the blue band
constexpr float kNumberSize = 70, kLowerSize = 20;  // pixels
constexpr float kBandTextSize = 30;

// Draws a text's glyphs into RGBA pixels (row 0 at the bottom), its baseline at `baseY` from the top.
void DrawText(std::vector<uint8_t>& px, int w, int h, const std::string& text, float size, FontStyle style,
              float centreX, float baseY, Color ink, float maxWidth) {
  auto lay = LayoutText(text, {.pixelSize = size, .style = style});
  if (!lay || lay->lines.empty()) return;
  const ShapedLine& line = lay->lines.front();
  float scale = line.width > maxWidth && line.width > 0 ? maxWidth / line.width : 1;
  if (scale < 1) {  // too long for the plate: draw it smaller
    lay = LayoutText(text, {.pixelSize = size * scale, .style = style});
    if (!lay || lay->lines.empty()) return;
  }
  // Taken afresh because the layout may have been replaced above, along with the line first
  // measured.
  const ShapedLine& l = lay->lines.front();
  float x0 = centreX - l.width / 2;
  for (const ShapedGlyph& g : l.glyphs) {
    GlyphBitmap bm;
    if (!RenderGlyph(g.face, g.glyph, lay->pixelSize, bm)) continue;
    int gx = static_cast<int>(x0 + g.x) + bm.left, gy = static_cast<int>(baseY + g.y) - bm.top;
    for (int y = 0; y < bm.height; ++y)
      for (int x = 0; x < bm.width; ++x) {
        int X = gx + x, Y = gy + y;  // Y from the top
        // Clipped pixel by pixel, so a glyph that hangs over the edge is cut instead of writing
        // outside the buffer.
        if (X < 0 || X >= w || Y < 0 || Y >= h) continue;
        float a = bm.alpha[static_cast<size_t>(y * bm.width + x)] / 255.f;
        // Y counts down from the top while rows are stored from the bottom: with a height of 100,
        // Y 0 lands in row 99.
        uint8_t* p = &px[(static_cast<size_t>(h - 1 - Y) * w + X) * 4];
        // Blends by the glyph's coverage: 0 keeps the background, 255 gives the full ink. The
        // pixel's alpha byte is left alone.
        for (int k = 0; k < 3; ++k) {
          float c = (&ink.r)[k] * 255;
          p[k] = static_cast<uint8_t>(p[k] + (c - p[k]) * a);
        }
      }
  }
}

// The next code point of UTF-8 text, or false at its end or at a broken byte.
bool NextCodePoint(const std::string& s, size_t& i, char32_t& cp, size_t& len) {
  if (i >= s.size()) return false;
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length, 0 marking a byte that cannot start a character. For
  // ş, bytes C5 9F: C5 gives length 2 and the bits 5, then 5 << 6 | 1F makes 15F.
  len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (!len || i + len > s.size()) return false;
  cp = len == 1 ? b : len == 2 ? b & 0x1f : len == 3 ? b & 0x0f : b & 0x07;
  for (size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 2) return false;
    cp = (cp << 6) | (c & 0x3f);
  }
  return true;
}

}  // namespace

// ---- the drawn plate ----

void PlateFace::SetText(int field, const std::string& text) {
  // An unchanged text is ignored, so the periodic reload does not cause a redraw.
  if (field < 0 || field > 3 || texts_[field] == text) return;
  texts_[field] = text;
  dirty_ = true;
}

// Drawing waits until here so that several fields set in one frame cost one redraw.
void PlateFace::LateUpdate() {
  if (dirty_) Draw();
}

void PlateFace::Draw() {
  dirty_ = false;
  MeshRenderer* r = renderer.get();
  if (!r) return;
  std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color c = x < kBandWidth ? kBand : kPlateWhite;
      uint8_t* p = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = 255;
    }
  DrawText(px, kWidth, kHeight, "TR", kBandTextSize, FontStyle::Bold, kBandWidth / 2.f, kHeight - 14.f, Color::White(),
           kBandWidth - 6.f);
  std::string number = Cat(texts_[0], " ", texts_[1], " ", texts_[2]);
  // The number is centred in the area right of the band, with 12 pixels kept free on either side.
  float mid = kBandWidth + (kWidth - kBandWidth) / 2.f, room = kWidth - kBandWidth - 24.f;
  DrawText(px, kWidth, kHeight, number, kNumberSize, FontStyle::Bold, mid, 74, kInk, room);
  DrawText(px, kWidth, kHeight, texts_[3], kLowerSize, FontStyle::Regular, mid, kHeight - 8.f, kInk, room);
  // The texture is made once and its pixels are replaced on later draws.
  if (!tex_) {
    tex_ = Texture::FromPixels(kWidth, kHeight, std::move(px));
    tex_->name = "plate_face";
    tex_->wrap = TextureWrap::Clamp;
  } else {
    tex_->EditPixels() = std::move(px);
  }
  PropertyBlock& o = r->SetOverride(static_cast<size_t>(materialSlot));
  o.textures["_BaseMap"] = tex_;
  o.colors["_BaseColor"] = Color::White();
}

// ---- the car's plates ----

std::string NEW_RAVIK_Plaka::Clean(const std::string& text) {
  // The limit counts characters, not bytes, and dropped control characters do not use it up. A
  // broken byte ends the text, keeping what came before. For example, "ist", a newline and "1"
  // become "İST1". Cleaning a cleaned text changes nothing, so callers may do it twice.
  std::string out;
  size_t i = 0, count = 0, len = 0;
  char32_t cp = 0;
  while (count < kMaxChars && NextCodePoint(text, i, cp, len)) {
    i += len;
    if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) continue;  // control characters
    // Turkish upper case: i is İ, ı is I; the rest of Latin by the usual rule.
    if (cp == U'i')
      cp = U'İ';
    else if (cp == U'ı')
      cp = U'I';
    else if (cp >= U'a' && cp <= U'z')
      cp -= 32;
    else if (cp == U'ş')
      cp = U'Ş';
    else if (cp == U'ğ')
      cp = U'Ğ';
    else if (cp == U'ü')
      cp = U'Ü';
    else if (cp == U'ö')
      cp = U'Ö';
    else if (cp == U'ç')
      cp = U'Ç';
    out += Utf32ToUtf8(std::u32string(1, cp));
    ++count;
  }
  return out;
}

// With no owned car, carID stays empty and nothing is loaded or stored. Outside a room the store
// is reread periodically; in a room the local owner's car loads once and then pushes its texts,
// and other cars set no timer.
void NEW_RAVIK_Plaka::Start() {
  if (remoteCopy) return;  // another player's car: it is sent its texts
  PrefStore* p = PrefStore::Current();
  std::string owned = p ? p->GetString(keys::kActiveOwnedCar, "") : std::string();
  if (owned.empty()) return;
  carID = owned + "_DATA2";
  if (!inRoom) {
    InvokeRepeating("LoadInvoek", kFirstLoad, kReload, [this] { LoadInvoek(); });
  } else if (ownedLocally) {
    Invoke("LoadInvoek", kOnlineLoad, [this] { LoadInvoek(); });
    Invoke("YaziYansit", kOnlinePush, [this] { YaziYansit(); });
  }
}

void NEW_RAVIK_Plaka::LoadInvoek() {
  PrefStore* p = PrefStore::Current();
  if (!p || carID.empty()) return;
  std::string* fields[4] = {&plaka1, &plaka2, &plaka3, &plakaAlt};
  // The first field's key stands for all four: if it exists, a missing other field reads as empty;
  // if not, the four defaults are shown and stored.
  if (p->HasKey(Cat(kKeys[0], carID))) {
    for (int i = 0; i < 4; ++i) *fields[i] = Clean(p->GetString(Cat(kKeys[i], carID), ""));
  } else {
    for (int i = 0; i < 4; ++i) {
      *fields[i] = kDefaults[i];
      p->SetString(Cat(kKeys[i], carID), kDefaults[i]);
    }
  }
  UpdatePlakalar(plaka1, plaka2, plaka3, plakaAlt);
}

void NEW_RAVIK_Plaka::UpdatePlakalar(const std::string& a, const std::string& b, const std::string& c,
                                     const std::string& alt) {
  // Each list over its own length: a list that lost a plate never reads past its end.
  const std::string* texts[4] = {&a, &b, &c, &alt};
  std::vector<Ref<PlateFace>>* lists[4] = {&plaka1List, &plaka2List, &plaka3List, &plakaAltList};
  for (int f = 0; f < 4; ++f)
    for (Ref<PlateFace>& face : *lists[f])
      if (PlateFace* pf = face.get()) pf->SetText(f, Clean(*texts[f]));
}

// Fields are set first, so the stored and shown texts are the cleaned ones. A remote copy shows
// them without touching this player's store.
void NEW_RAVIK_Plaka::ApplyPlaka(const std::string& a, const std::string& b, const std::string& c,
                                 const std::string& alt) {
  plaka1 = Clean(a);
  plaka2 = Clean(b);
  plaka3 = Clean(c);
  plakaAlt = Clean(alt);
  if (!remoteCopy && !carID.empty())
    if (PrefStore* p = PrefStore::Current()) {
      const std::string* fields[4] = {&plaka1, &plaka2, &plaka3, &plakaAlt};
      for (int i = 0; i < 4; ++i) p->SetString(Cat(kKeys[i], carID), *fields[i]);
    }
  UpdatePlakalar(plaka1, plaka2, plaka3, plakaAlt);
}

// ---- the body's registration ----

void VehicleUpgrade_Plaka::Start() {
  Invoke("LoadTexts", kRegisterDelay, [this] { LoadTexts(); });
}

void VehicleUpgrade_Plaka::LoadTexts() {
  Transform* top = &transform();
  while (top->parent()) top = top->parent();
  if (faces.empty()) return;
  auto found = top->object().GetComponentsInChildren<NEW_RAVIK_Plaka>(true);
  if (found.empty()) return;
  NEW_RAVIK_Plaka* p = found.front();
  plaka = p;
  // Every face joins all four lists because it draws all four texts. Destroyed faces, such as
  // those of a replaced body, are removed first, and the duplicate check lets this run again
  // without adding a face twice.
  for (auto* list : {&p->plaka1List, &p->plaka2List, &p->plaka3List, &p->plakaAltList}) {
    std::erase_if(*list, [](const Ref<PlateFace>& f) { return !f.get(); });
    for (const Ref<PlateFace>& f : faces) {
      if (!f.get()) continue;
      bool have = std::any_of(list->begin(), list->end(), [&](const Ref<PlateFace>& x) { return x.get() == f.get(); });
      if (!have) list->push_back(f);
    }
  }
  // The texts already known show at once.
  p->UpdatePlakalar(p->plaka1, p->plaka2, p->plaka3, p->plakaAlt);
}

}  // namespace ravik
