/*
 * Reads a sound entry and decodes it as WAV. A missing entry returns before Read, so it gives
 * nullptr without Read's warning.
 */
#include "engine/assets/content_file.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/text.hpp"

namespace ravik {

std::shared_ptr<AudioClip> ContentFile::Sound(std::string_view name) {
  std::string entry = Cat("sounds/", name, ".wav");
  if (!Has(entry)) return nullptr;
  auto bytes = Read(entry);
  if (!bytes) return nullptr;
  auto clip = AudioClip::FromWav(*bytes, Cat(path(), ": ", entry));
  if (clip) clip->name = std::string(name);
  return clip;
}

}  // namespace ravik
