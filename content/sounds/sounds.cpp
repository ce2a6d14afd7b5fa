/*
 * Gathers the four sound families, brings each sound to its own peakDb and encodes it as a WAV
 * file.
 */
#include "content/sounds/sounds.hpp"

#include "content/sounds/sound_set.hpp"
#include "content/sounds/wav.hpp"

namespace ravik::content {

std::vector<ContentFile> BuildSounds() {
  std::vector<Sound> all;
  for (auto family : {EngineSounds, CarSounds, WorldSounds, StageSounds}) {
    for (Sound& s : family()) all.push_back(std::move(s));
  }
  std::vector<ContentFile> files;
  for (Sound& s : all) {
    // Any count but two takes the mono branch, which needs channels[0] to exist.
    if (s.channels.size() == 2) {
      synth::Normalize(s.channels[0], s.channels[1], s.peakDb);
    } else {
      synth::Normalize(s.channels[0], s.peakDb);
    }
    // Encoding follows levelling; "siren_loop" becomes "sounds/siren_loop.wav".
    files.push_back({"sounds/" + s.name + ".wav", EncodeWav(s.channels)});
  }
  return files;
}

}  // namespace ravik::content
