/*
 * Turns numbers into text and back, and converts between UTF-8 and code points. The parsers trim
 * first and succeed only if the whole remaining text is a number. Truncation and the unit sum both
 * go through the UTF-8 decoder, so they see damaged bytes as U+FFFD.
 */
#include "engine/core/text.hpp"

#include <cmath>
#include <cstring>

namespace ravik {

template <class F>
static std::string Shortest(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Gives the shortest text that reads back as the same value of type F. That is why float has its
  // own overload: 0.1f gives 0.1, but widened to double it would give 0.10000000149011612.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string NumberText(double v) { return Shortest(v); }
std::string NumberText(float v) { return Shortest(v); }

bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end check refuses "12px", though `out` already holds 12 by then, so use it only on
  // success.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

bool ParseInt64(std::string_view s, int64_t& out) {
  s = Trim(s);
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // Also accepts "inf" and "nan", so a caller that needs a finite value must check for it.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
  // The size test comes first because the subtraction would wrap for a shorter `s`.
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::u32string Utf8ToUtf32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1f;
      len = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0f;
      len = 3;
    } else if ((c >> 3) == 30) {
      cp = c & 0x07;
      len = 4;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text gives one U+FFFD for all its remaining bytes.
    if (i + len > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 41 = 233, which is
      // U+00E9.
      cp = (cp << 6) | (cc & 0x3f);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Steps over the lead byte alone, so the byte that broke the sequence is read afresh: C3 41
      // gives U+FFFD, then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string Utf32ToUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80)
      out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
  }
  return out;
}

// Counts code points, not bytes, so no character's encoding is cut in half. Damaged bytes come
// back as U+FFFD, three bytes each, so the result can be longer than the input.
std::string Utf8Truncate(std::string_view s, size_t maxChars) {
  std::u32string u = Utf8ToUtf32(s);
  if (u.size() > maxChars) u.resize(maxChars);
  return Utf32ToUtf8(u);
}

uint64_t Utf16UnitSum(std::string_view s) {
  uint64_t sum = 0;
  for (char32_t cp : Utf8ToUtf32(s)) {
    if (cp >= 0x10000) {
      // Above U+FFFF a code point counts as its two surrogates: U+1F600 adds D83D and DE00.
      char32_t v = cp - 0x10000;
      sum += 0xD800 + (v >> 10);
      sum += 0xDC00 + (v & 0x3ff);
    } else {
      sum += cp;
    }
  }
  return sum;
}

}  // namespace ravik
