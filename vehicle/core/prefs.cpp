/*
 * Keeps bools, float arrays and colours under string keys in a preference store. Bools go in as
 * integers; floats become a type byte plus four bytes each, written as Base64 text, and colours
 * reuse that float path. Reads and writes fetch the store through StoreOrWarn, so without one,
 * writes do nothing and reads give their fallback.
 */
#include "vehicle/core/prefs.hpp"

#include <cstdint>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/store/prefs.hpp"

namespace ravik::Zelto_Prefs {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kFloatArrayType = 0;
PrefStore* chosen = nullptr;
bool warnedNoStore = false;

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Three bytes become four characters, with = filling a short last group: one float makes 5 bytes
// with its type byte, hence 8 characters ending in one =.
std::string Base64(const std::vector<uint8_t>& in) {
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t n = uint32_t(in[i]) << 16;
    if (i + 1 < in.size()) n |= uint32_t(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Appends to `out` as it goes, so a failure can leave part of the data there. Empty text succeeds
// with no bytes.
bool Unbase64(std::string_view text, std::vector<uint8_t>& out) {
  if (text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    int s[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding counts only in the last two places of the final group.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        s[k] = 0;
        ++pad;
        continue;
      }
      if (pad) return false;  // data after padding
      s[k] = Sextet(c);
      if (s[k] < 0) return false;
    }
    uint32_t n = (uint32_t(s[0]) << 18) | (uint32_t(s[1]) << 12) | (uint32_t(s[2]) << 6) | uint32_t(s[3]);
    out.push_back(uint8_t(n >> 16));
    if (pad < 2) out.push_back(uint8_t(n >> 8));
    if (pad < 1) out.push_back(uint8_t(n));
  }
  return true;
}

PrefStore* StoreOrWarn() {
  PrefStore* s = Store();
  // One warning is enough until the static reset clears the flag, since every read and write
  // passes here.
  if (!s && !warnedNoStore) {
    Log::Warn("car preferences: no preference store; values are not kept");
    warnedNoStore = true;
  }
  return s;
}
}  // namespace

RAVIK_STATIC_RESET(ZeltoPrefsStatics, [] {
  chosen = nullptr;
  warnedNoStore = false;
});

void UseStore(PrefStore* store) { chosen = store; }
PrefStore* Store() { return chosen ? chosen : PrefStore::Current(); }

void SetBool(std::string_view key, bool value) {
  if (PrefStore* s = StoreOrWarn()) s->SetInt(key, value ? 1 : 0);
}

bool GetBool(std::string_view key, bool defaultValue) {
  PrefStore* s = StoreOrWarn();
  if (!s || !s->HasKey(key)) return defaultValue;
  // Only a stored 1 is true; any other integer reads as false.
  return s->GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::string EncodeFloats(const std::vector<float>& values) {
  std::vector<uint8_t> block{kFloatArrayType};
  for (float f : values) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    // Low byte first by shifting, whatever the machine's byte order: 1.0f is stored as 00 00 80
    // 3F.
    for (int k = 0; k < 4; ++k) block.push_back(uint8_t(bits >> (8 * k)));
  }
  return Base64(block);
}

std::optional<std::vector<float>> DecodeFloats(std::string_view text, std::string_view key, std::string* why) {
  std::vector<uint8_t> block;
  std::string reason;
  // A valid block is 1 + 4n bytes, so a lone type byte is an empty array while empty text is
  // corrupt.
  if (!Unbase64(text, block) || block.empty() || (block.size() - 1) % 4 != 0) {
    reason = "Corrupt preference file for " + std::string(key);
  } else if (block[0] != kFloatArrayType) {
    reason = std::string(key) + " is not a Float array";
  }
  if (!reason.empty()) {
    if (why) *why = reason;
    return std::nullopt;
  }
  std::vector<float> out;
  for (size_t i = 1; i + 4 <= block.size(); i += 4) {
    uint32_t bits = uint32_t(block[i]) | (uint32_t(block[i + 1]) << 8) | (uint32_t(block[i + 2]) << 16) |
                    (uint32_t(block[i + 3]) << 24);
    float f;
    std::memcpy(&f, &bits, 4);
    out.push_back(f);
  }
  return out;
}

void SetFloatArray(std::string_view key, const std::vector<float>& values) {
  if (PrefStore* s = StoreOrWarn()) s->SetString(key, EncodeFloats(values));
}

std::vector<float> GetFloatArray(std::string_view key) {
  PrefStore* s = StoreOrWarn();
  // A missing key gives an empty array quietly; a damaged value gives the same but logs an error.
  if (!s || !s->HasKey(key)) return {};
  std::string why;
  auto floats = DecodeFloats(s->GetString(key), key, &why);
  if (!floats) {
    Log::Error(why);
    return {};
  }
  return *floats;
}

void SetColor(std::string_view key, Color c) { SetFloatArray(key, {c.r, c.g, c.b, c.a}); }

Color GetColor(std::string_view key) {
  std::vector<float> f = GetFloatArray(key);
  // Missing, damaged or short arrays become the clear colour; values past the fourth are ignored.
  if (f.size() < 4) return Color::Clear();
  return {f[0], f[1], f[2], f[3]};
}

Color GetColor(std::string_view key, Color defaultValue) {
  PrefStore* s = StoreOrWarn();
  // The default covers an absent key or store only; a damaged value still reads as clear.
  if (!s || !s->HasKey(key)) return defaultValue;
  return GetColor(key);
}

}  // namespace ravik::Zelto_Prefs
