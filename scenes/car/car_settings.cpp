/*
 * Reads the controller's settings from a JSON entry of the content file and lays its clip and
 * mixer names over the built-in defaults. Installing them registers two callbacks with
 * Zelto_Settings: one hands out the settings object, the other turns a sound name into a clip and
 * remembers the answer.
 */
#include "scenes/car/car_settings.hpp"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/content_file.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "vehicle/core/settings.hpp"

namespace ravik {

namespace {
constexpr const char* kEntry = "settings/Zelto_Settings.json";
}

std::shared_ptr<Zelto_Settings> LoadCarSettings(ContentFile* content) {
  // A null content pointer and a missing entry end the same way, with a warning and a null result.
  auto bytes = content ? content->Read(kEntry) : std::nullopt;
  if (!bytes) {
    Log::Warn(Cat("car settings: the content file has no ", kEntry));
    return nullptr;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next test.
  auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!j.is_object()) {
    Log::Warn(Cat("car settings: ", kEntry, " is not a JSON object"));
    return nullptr;
  }
  auto s = Zelto_Settings::Defaults();
  auto text = [&](const char* key, std::string& into) {
    // A key that is absent or not a string leaves the default in place.
    if (auto it = j.find(key); it != j.end() && it->is_string()) into = it->get<std::string>();
  };
  text("audioMixer", s->audioMixer);
  text("gearShiftingClips", s->gearShiftingClips);
  text("kemerClip", s->kemerClip);
  text("kemerTikSes", s->kemerTikSes);
  text("indicatorClip", s->indicatorClip);
  return s;
}

void InstallCarSettings(ContentFile* content, bool mobileControls) {
  auto settings = LoadCarSettings(content);
  if (!settings) settings = Zelto_Settings::Defaults();
  settings->mobileControllerEnabled = mobileControls;
  // The callback ignores the requested name and shares ownership of the settings, which keeps them
  // alive after this function returns.
  Zelto_Settings::SetResourceLoader([settings](std::string_view) { return settings; });
  // The clips are the content file's sounds, each read once.
  Zelto_Settings::SetClipResolver(
      [content, cache = std::make_shared<std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>>()](
          std::string_view name) -> std::shared_ptr<AudioClip> {
        // The content pointer is captured raw, so the content file must outlive this resolver.
        if (auto it = cache->find(name); it != cache->end()) return it->second;
        auto clip = content ? content->Sound(name) : nullptr;
        if (!clip) Log::Warn(Cat("no sound '", name, "' in the content file; it stays silent"));
        // A missing sound is stored as null too, so its warning appears once per name and not at
        // every request.
        return (*cache)[std::string(name)] = clip;
      });
}

}  // namespace ravik
