// Zelto_Prefs: the car kind's preference routines for booleans, float
// arrays and colours, over the game's preference store.
//
//   Zelto_Prefs::SetBool("SaveDriveTrainAWD", true);         // stored as 1
//   Zelto_Prefs::SetColor("color_body_" + carID, Color(1, 0, 0, 1));
//   Color c = Zelto_Prefs::GetColor("color_jant_" + carID, Color::White());
//
// A colour is one string: the standard Base64 text (with padding) of 17
// bytes, a type byte 0 (an array of floats) and red, green, blue and alpha
// as little-endian IEEE singles. A missing key reads as an empty array; a
// text that is not Base64, a block whose length is not 1 + 4n, or one whose
// type byte is not 0 is logged with its key and reads as an empty array,
// and a colour from fewer than four floats is (0, 0, 0, 0).
// With no store (PrefStore::Current() empty) writes are dropped and reads
// return their defaults, logged once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace ravik {

class PrefStore;

namespace Zelto_Prefs {

// The store the routines use: the given one, or PrefStore::Current().
void UseStore(PrefStore* store);
PrefStore* Store();

void SetBool(std::string_view key, bool value);
bool GetBool(std::string_view key, bool defaultValue = false);

void SetFloatArray(std::string_view key, const std::vector<float>& values);
std::vector<float> GetFloatArray(std::string_view key);

void SetColor(std::string_view key, Color c);
Color GetColor(std::string_view key);                      // (0, 0, 0, 0) when missing or broken
Color GetColor(std::string_view key, Color defaultValue);  // the default when missing

// The encoding itself, for the ones who send a stored colour on.
std::string EncodeFloats(const std::vector<float>& values);
// Empty for a missing array; nullopt with `why` set for a broken one.
std::optional<std::vector<float>> DecodeFloats(std::string_view text, std::string_view key, std::string* why);

}  // namespace Zelto_Prefs

}  // namespace ravik
