/*
 * Plays clips through OpenAL sources and tells OpenAL where the listener is. Play runs Prepare,
 * which gets a voice on the output group's device and attaches the clip, then Push, which copies
 * the fields and position; LateUpdate repeats Push while a voice exists. The voice is kept until
 * OnDestroy or a Play into another group. OpenAL calls go to the thread's current context, so
 * Use() on the right device has to come before them.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/core/world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/al_device.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"

namespace ravik {

namespace {

constexpr float kMinPitch = 0.01f, kMaxPitch = 4;  // OpenAL's own range is narrower at the top
constexpr float kRolloff = 1;

// The listener heard; cleared when it goes.
Ref<AudioListener> gListener;

// Game space is left-handed and OpenAL's right-handed: mirror z on the way in.
void ToAl(Vec3 v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

// Keeps its device open for as long as it lives. The destructor body deletes the source before the
// clip pointer is released, so a clip that dies with the voice finds its buffer no longer attached
// to it.
struct AudioSource::Voice {
  std::shared_ptr<detail::AlDevice> device;
  ALuint source = 0;
  int group = -1;
  std::shared_ptr<AudioClip> clip;  // the clip queued on the source
  ~Voice() {
    if (source && device) {
      device->Use();
      alSourceStop(source);
      alDeleteSources(1, &source);
    }
  }
};

// Copies the settings and no playing state: the copy has no voice, is not paused or started, and
// reads as never played.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      playOnAwake(o.playOnAwake),
      outputGroup(o.outputGroup) {}

// Defined here, where Voice is complete, because unique_ptr needs the full type to delete it.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

// Makes sure an OpenAL source exists on the right group's device with the
// current clip; false when there is nothing to play with.
bool AudioSource::Prepare() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || !audio->mixing() || !clip) return false;
  int group = audio->mixer().GroupIndex(outputGroup);
  if (group < 0) {
    Log::Warn(Cat("audio: ", object().name, " plays into unknown group ", outputGroup, "; using Master"));
    // Written back to the field, so the next Play does not warn again.
    outputGroup = Mixer::kMaster;
    group = 0;
  }
  // An OpenAL source belongs to one device and cannot move, so a new group needs a new voice.
  if (voice_ && voice_->group != group) voice_.reset();
  if (!voice_) {
    auto device = audio->DeviceFor(group);
    if (!device) return false;
    voice_ = std::make_unique<Voice>();
    voice_->device = device;
    voice_->group = group;
    device->Use();
    alGenSources(1, &voice_->source);
    if (alGetError() != AL_NO_ERROR) {
      // Zeroed so that ~Voice does not delete a source that was not made.
      voice_->source = 0;
      voice_.reset();
      Log::Error(Cat("audio: no sound voice left for ", object().name));
      return false;
    }
  }
  voice_->device->Use();
  if (voice_->clip != clip) {
    // OpenAL refuses a new buffer on a source that is playing or paused.
    alSourceStop(voice_->source);
    ALuint buffer = clip->BufferOn(voice_->device);
    if (!buffer) return false;
    alSourcei(voice_->source, AL_BUFFER, static_cast<ALint>(buffer));
    voice_->clip = clip;
  }
  return true;
}

// Sends the fields and the object's position to OpenAL.
void AudioSource::Push() {
  if (!voice_) return;
  voice_->device->Use();
  ALuint s = voice_->source;
  // clamp lets NaN through, so it is caught first: a broken volume is silent, a broken pitch plays
  // at normal speed.
  float gain = mute ? 0 : std::clamp(std::isfinite(volume) ? volume : 0.f, 0.f, 1.f);
  alSourcef(s, AL_GAIN, gain);
  alSourcef(s, AL_PITCH, std::clamp(std::isfinite(pitch) ? pitch : 1.f, kMinPitch, kMaxPitch));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // A flat source sits at the listener itself: relative, at position zero, with no rolloff.
  bool placed = spatialBlend >= 0.5f;
  alSourcei(s, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
  float p[3] = {0, 0, 0};
  if (placed) ToAl(transform().position(), p);
  alSourcefv(s, AL_POSITION, p);
  float minD = std::max(minDistance, 0.01f);
  alSourcef(s, AL_REFERENCE_DISTANCE, minD);
  alSourcef(s, AL_MAX_DISTANCE, std::max(maxDistance, minD));
  // With rolloff 1 the gain is minDistance / distance: a minimum of 2 heard from 8 metres gives 2
  // / (2 + (8 - 2)) = 0.25.
  alSourcef(s, AL_ROLLOFF_FACTOR, placed ? kRolloff : 0.f);
}

void AudioSource::Play() {
  if (!Prepare()) return;
  Push();
  // Without the rewind a paused source would go on from where it was.
  alSourceRewind(voice_->source);
  alSourcePlay(voice_->source);
  paused_ = false;
  lastPlayed_ = world().time().time;
}

void AudioSource::Stop() {
  paused_ = false;
  if (!voice_) return;
  voice_->device->Use();
  alSourceStop(voice_->source);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  voice_->device->Use();
  alSourcePause(voice_->source);
  paused_ = true;
}

void AudioSource::UnPause() {
  // The flag tells a paused source from a stopped one, so UnPause cannot start a sound that Stop
  // ended.
  if (!paused_ || !voice_) return;
  voice_->device->Use();
  alSourcePlay(voice_->source);
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  voice_->device->Use();
  ALint state = AL_STOPPED;
  alGetSourcei(voice_->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float AudioSource::time() const {
  if (!voice_) return 0;
  voice_->device->Use();
  float t = 0;
  alGetSourcef(voice_->source, AL_SEC_OFFSET, &t);
  return t;
}

void AudioSource::OnEnable() {
  // On the first enable started_ is still false and Start does the playing, once the fields have
  // been set.
  if (started_ && playOnAwake && clip) Play();
}

void AudioSource::Start() {
  started_ = true;
  // A sound that other code has already started is not restarted.
  if (playOnAwake && clip && !isPlaying()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  // A new clip or outputGroup waits for the next Play, as Prepare is not called here.
  if (voice_) Push();
}

void AudioSource::OnDestroy() { voice_.reset(); }

void AudioListener::OnEnable() { gListener = this; }

void AudioListener::OnDisable() {
  // Another listener may have been enabled since, and it must stay the one heard.
  if (gListener.get() == this) gListener = nullptr;
}

void AudioListener::LateUpdate() {
  if (gListener.get() != this) return;
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || !audio->mixing()) return;
  float p[3], f[3], u[3];
  ToAl(transform().position(), p);
  // An unrotated listener's forward (0, 0, 1) becomes (0, 0, -1), OpenAL's default facing.
  ToAl(transform().rotation() * Vec3(0, 0, 1), f);
  ToAl(transform().rotation() * Vec3(0, 1, 0), u);
  float orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
  // Every group's device hears from the same place.
  for (size_t g = 0; g < audio->mixer().groupCount(); ++g) {
    auto d = audio->DeviceFor(static_cast<int>(g));
    if (!d) continue;
    d->Use();
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
  }
}

}  // namespace ravik
