// Text helpers that behave the same in every locale.
//
//   std::string s = Cat("speed ", 12.5f, " km/h");   // "speed 12.5 km/h"
//   float v; if (ParseFloat("3.25", v)) ...
//
// Numbers print as the shortest text that reads back to the same value,
// always with '.' as the decimal point.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace ravik {

std::string NumberText(double v);
std::string NumberText(float v);

template <class T>
void AppendText(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<T>) {
    out += NumberText(v);
  } else if constexpr (std::is_integral_v<T>) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
  } else if constexpr (std::is_enum_v<T>) {
    AppendText(out, static_cast<std::underlying_type_t<T>>(v));
  } else {
    out += std::string_view(v);
  }
}

// Concatenates strings and numbers.
template <class... A>
std::string Cat(const A&... parts) {
  std::string out;
  (AppendText(out, parts), ...);
  return out;
}

bool ParseInt(std::string_view s, int& out);
bool ParseInt64(std::string_view s, int64_t& out);
bool ParseFloat(std::string_view s, float& out);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::string_view Trim(std::string_view s);

// Code points of a UTF-8 string; invalid bytes become U+FFFD.
std::u32string Utf8ToUtf32(std::string_view s);
std::string Utf32ToUtf8(std::u32string_view s);
// Cuts to at most `maxChars` code points without splitting one.
std::string Utf8Truncate(std::string_view s, size_t maxChars);
// Sum of the UTF-16 code units of a UTF-8 string.
uint64_t Utf16UnitSum(std::string_view s);

}  // namespace ravik
