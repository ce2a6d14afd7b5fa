/*
 * Plays generated sine tones through the sound engine and measures what comes out: loudness, pitch
 * by counting zero crossings, and the level at one frequency. Fixture tests open no device, so
 * sound moves on when a test renders it, while component changes such as pitch and position go to
 * the mixer with a world frame. A test therefore makes its change, runs a frame where needed,
 * discards a short stretch of sound and then measures. The tests outside the fixture let the
 * system run by itself, against a missing driver, SDL's disk driver and a WAV recording.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

using namespace ravik;

namespace {

constexpr int kRate = AudioSystem::kSampleRate;
constexpr float kPi = std::numbers::pi_v<float>;

// A mono clip of summed sines, one second long unless said otherwise.
std::shared_ptr<AudioClip> Tone(std::vector<float> hz, float seconds = 1, float amplitude = 0.4f) {
  // Whole-number frequencies over one second end on a complete cycle, so the clip can loop without
  // a jump at the seam. Two tones at 0.4 peak at no more than 0.8, which stays inside full scale.
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    for (float f : hz) s[i] += amplitude * std::sin(2 * kPi * f * static_cast<float>(i) / kRate);
  return AudioClip::FromSamples("tone", s, 1, kRate);
}

// The left channel of `seconds` of the final mix.
std::vector<float> Listen(AudioSystem& audio, float seconds) {
  // Samples are interleaved left, right, so the buffer holds two floats a frame while Render is
  // told the number of frames. Rendering moves the sound on, which lets tests skip ahead by
  // ignoring a result.
  std::vector<float> stereo(static_cast<size_t>(seconds * kRate) * 2);
  audio.Render(stereo.data(), static_cast<int>(stereo.size() / 2));
  std::vector<float> left(stereo.size() / 2);
  for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
  return left;
}

float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Power at one frequency (Goertzel), in dB.
float LevelDb(const std::vector<float>& s, float hz) {
  // The power grows with the number of samples, so two levels can be compared only when both
  // windows are equally long.
  float w = 2 * kPi * hz / kRate, c = 2 * std::cos(w);
  double q1 = 0, q2 = 0;
  for (float v : s) {
    double q0 = c * q1 - q2 + v;
    q2 = q1;
    q1 = q0;
  }
  double power = q1 * q1 + q2 * q2 - c * q1 * q2;
  return static_cast<float>(10 * std::log10(power + 1e-20));
}

float ZeroCrossingHz(const std::vector<float>& s) {
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  // A cycle crosses zero twice, so 440 crossings in half a second are 220 cycles, or 440 Hz. One
  // crossing more or less moves the result by 1 Hz in that window, and by 5 Hz in a tenth of a
  // second.
  return crossings / 2.f / (static_cast<float>(s.size()) / kRate);
}

// The header says whatever the arguments say, while the data stays 16-bit samples. A file can thus
// claim 8 bits, six channels or a rate of zero around the same sound, which is how the refusal
// cases are made.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, std::vector<int16_t> pcm) {
  std::vector<uint8_t> w;
  auto put = [&](const void* p, size_t n) {
    w.insert(w.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  };
  auto u32 = [&](uint32_t v) { put(&v, 4); };
  auto u16 = [&](uint16_t v) { put(&v, 2); };
  uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  put("RIFF", 4);
  u32(36 + dataBytes);
  put("WAVE", 4);
  put("fmt ", 4);
  u32(16);
  u16(format);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(bits);
  put("LIST", 4);  // a chunk we skip
  u32(3);
  put("abc\0", 4);  // odd size, padded
  put("data", 4);
  u32(dataBytes);
  put(pcm.data(), pcm.size() * 2);
  return w;
}

// `audio` is declared before `world`, so it is destroyed after it and outlives the sources that
// live in the world.
struct AudioTest : ::testing::Test {
  AudioSystem audio{AudioSystem::Options{.openDevice = false}};
  World world{std::make_unique<ManualClock>()};
  Object* ears = nullptr;

  void SetUp() override {
    ASSERT_TRUE(audio.mixing());
    ears = world.Create("camera");
    ears->AddComponent<AudioListener>();
  }
  // Makes a looping source that is not yet playing. playOnAwake is switched off before the frame
  // runs, since that first frame would otherwise start the sound. Tests about distance and
  // direction pass a blend of 1.
  AudioSource* Source(std::shared_ptr<AudioClip> clip, Vec3 at = Vec3(0), float blend = 0) {
    Object* o = world.Create("speaker");
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    s->loop = true;
    s->spatialBlend = blend;
    world.Frame(0.02);  // positions and listener reach the mixer
    return s;
  }
};

}  // namespace

TEST_F(AudioTest, AToneIsHeardAtItsPitchAndPitchShiftsIt) {
  auto* s = Source(Tone({440}));
  s->Play();
  Listen(audio, 0.05f);
  EXPECT_NEAR(ZeroCrossingHz(Listen(audio, 0.5f)), 440, 440 * 0.02f);
  s->pitch = 1.5f;
  world.Frame(0.02);
  Listen(audio, 0.05f);
  EXPECT_NEAR(ZeroCrossingHz(Listen(audio, 0.5f)), 660, 660 * 0.02f);
}

// The two tones lie on either side of the 800 Hz cutoff, so one clip shows both what the filter
// removes and what it leaves. SetFloat acts on the mixer directly, so no world frame is needed
// before the next Listen.
TEST_F(AudioTest, TheCabinLowPassTakesTheHighsAndKeepsTheLows) {
  audio.mixer().AddGroup("Car");
  ASSERT_TRUE(audio.mixer().Expose("lowPassFrequency", "Car", MixerParam::LowPassHz));
  ASSERT_TRUE(audio.mixer().Expose("lowPassQ", "Car", MixerParam::LowPassQ));
  auto* s = Source(Tone({200, 6000}));
  s->outputGroup = "Car";
  s->Play();
  Listen(audio, 0.05f);
  auto open = Listen(audio, 0.5f);
  EXPECT_TRUE(audio.mixer().SetFloat("lowPassFrequency", 800));
  EXPECT_TRUE(audio.mixer().SetFloat("lowPassQ", 0.7f));
  Listen(audio, 0.05f);
  auto muffled = Listen(audio, 0.5f);
  // 25 dB down is less than 1/300 of the power. Both windows last half a second, as LevelDb needs
  // for a fair comparison.
  EXPECT_LT(LevelDb(muffled, 6000), LevelDb(open, 6000) - 25);
  EXPECT_NEAR(LevelDb(muffled, 200), LevelDb(open, 200), 1.5f);
  // 22000 Hz is "outside": the filter is off again.
  audio.mixer().SetFloat("lowPassFrequency", 22000);
  Listen(audio, 0.05f);
  EXPECT_NEAR(LevelDb(Listen(audio, 0.5f), 6000), LevelDb(open, 6000), 0.5f);
  float hz = 0;
  EXPECT_TRUE(audio.mixer().GetFloat("lowPassFrequency", hz));
  EXPECT_EQ(hz, 22000);
  EXPECT_FALSE(audio.mixer().SetFloat("noSuchThing", 1));
}

TEST_F(AudioTest, AGroupVolumeInDecibelsScalesItsSoundsOnly) {
  audio.mixer().AddGroup("Car");
  audio.mixer().AddGroup("Music");
  audio.mixer().Expose("attenuation", "Car", MixerParam::VolumeDb);
  auto* car = Source(Tone({300}));
  car->outputGroup = "Car";
  car->Play();
  Listen(audio, 0.05f);
  float before = Rms(Listen(audio, 0.3f));
  audio.mixer().SetFloat("attenuation", -20);
  Listen(audio, 0.05f);
  // -20 dB is a factor of 10^(-20/20) = 0.1 in amplitude, and RMS scales with amplitude.
  EXPECT_NEAR(Rms(Listen(audio, 0.3f)) / before, 0.1f, 0.01f);
  // The other group is untouched.
  car->Stop();
  // This tone has the pitch and amplitude of the first, so `before` serves as its reference too.
  // The car had to stop, or its remaining tenth would join the sum; its group is still at -20 dB
  // here.
  auto* music = Source(Tone({300}));
  music->outputGroup = "Music";
  music->Play();
  Listen(audio, 0.05f);
  EXPECT_NEAR(Rms(Listen(audio, 0.3f)) / before, 1, 0.05f);
}

TEST_F(AudioTest, AGroupsLatestSamplesCanBeReadForBeatDetection) {
  audio.mixer().AddGroup("Music");
  audio.mixer().AddGroup("Car");
  auto* music = Source(Tone({440}));
  music->outputGroup = "Music";
  music->Play();
  auto* car = Source(Tone({3000}));
  car->outputGroup = "Car";
  car->Play();
  // 0.3 s is 13230 frames at 44100 Hz, more than the 4096 samples read back, so the tap is full of
  // sound.
  Listen(audio, 0.3f);
  std::vector<float> tap(4096);
  audio.OutputData(tap, audio.mixer().GroupIndex("Music"));
  EXPECT_GT(Rms(tap), 0.1f);
  EXPECT_NEAR(ZeroCrossingHz(tap), 440, 440 * 0.03f);  // the car's tone is not in it
  audio.OutputData(tap, 0);
  EXPECT_GT(LevelDb(tap, 3000), LevelDb(tap, 1000) + 20);  // the master holds both
}

TEST_F(AudioTest, AFarSourceIsQuieterThanANearOne) {
  auto* s = Source(Tone({500}), Vec3(0, 0, 2), 1);
  s->Play();
  Listen(audio, 0.05f);
  float near = Rms(Listen(audio, 0.3f));
  // Both positions lie on the z axis, so the balance between the ears does not change and the left
  // channel alone shows the distance.
  s->transform().SetPosition(Vec3(0, 0, 40));
  world.Frame(0.02);
  Listen(audio, 0.05f);
  float far = Rms(Listen(audio, 0.3f));
  EXPECT_GT(near, 0.01f);
  // minDistance / distance: 1/2 against 1/40.
  EXPECT_NEAR(near / far, 20, 3);
}

TEST_F(AudioTest, APlacedSourceOnTheRightIsLouderInTheRightEar) {
  auto* s = Source(Tone({500}), Vec3(5, 0, 0), 1);
  s->Play();
  // Listen returns the left channel only, so this test renders for itself. It sums the second
  // half, past the start; a fourfold energy ratio means twice the amplitude.
  std::vector<float> stereo(8820 * 2);
  audio.Render(stereo.data(), 8820);
  double l = 0, r = 0;
  for (size_t i = 4410; i < 8820; ++i) l += stereo[2 * i] * stereo[2 * i], r += stereo[2 * i + 1] * stereo[2 * i + 1];
  EXPECT_GT(r, l * 4);
}

// Pausing and disabling change isPlaying at once, with no frame or rendering between. The sound
// itself is given 20 ms of rendering to die away before silence is checked.
TEST_F(AudioTest, PausedStoppedAndFinishedSourcesAreSilent) {
  auto* s = Source(Tone({440}));
  s->Play();
  Listen(audio, 0.05f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(Rms(Listen(audio, 0.1f)), 0.1f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  Listen(audio, 0.02f);
  EXPECT_LT(Rms(Listen(audio, 0.1f)), 1e-4f);
  s->UnPause();
  Listen(audio, 0.02f);
  EXPECT_GT(Rms(Listen(audio, 0.1f)), 0.1f);
  s->Stop();
  Listen(audio, 0.02f);
  EXPECT_LT(Rms(Listen(audio, 0.1f)), 1e-4f);
  // A clip played once ends by itself.
  s->clip = Tone({440}, 0.1f);
  s->loop = false;
  s->Play();
  world.Frame(0.02);
  Listen(audio, 0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_LT(Rms(Listen(audio, 0.1f)), 1e-4f);
  // Disabling a source stops it.
  s->clip = Tone({440});
  s->loop = true;
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
}

// The start waits for the first frame so that a clip assigned after AddComponent, or playOnAwake
// switched off there, still counts. Once that frame has passed, activating the object starts the
// sound right away.
TEST_F(AudioTest, ASourceSetToPlayOnAwakeStartsOnItsFirstFrameAndOnEveryEnable) {
  auto* s = world.Create("siren")->AddComponent<AudioSource>();
  s->clip = Tone({600});  // set after the component was added, as scene builders do
  s->loop = true;
  EXPECT_FALSE(s->isPlaying());
  world.Frame(0.02);
  EXPECT_TRUE(s->isPlaying());
  s->object().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->object().SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  auto* quiet = world.Create("horn")->AddComponent<AudioSource>();
  quiet->clip = Tone({600});
  quiet->playOnAwake = false;
  world.Frame(0.02);
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioTest, WavSoundsLoadAndBrokenOnesAreRefusedByName) {
  std::vector<int16_t> pcm(4410);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(10000 * std::sin(2 * kPi * 250 * i / kRate));
  auto good = Wav(1, 1, kRate, 16, pcm);
  auto clip = AudioClip::FromWav(good, "horn.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->samples(), 4410u);
  EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
  EXPECT_EQ(clip->pcm()[100], pcm[100]);
  auto* s = Source(clip);
  s->Play();
  EXPECT_NEAR(ZeroCrossingHz(Listen(audio, 0.1f)), 250, 10);

  std::vector<std::string> lines;
  int id = Log::AddSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
  auto cut = good;
  // The RIFF and format parts take 36 bytes and the LIST header ends at 44, so 46 leaves two of
  // the three bytes that chunk declares.
  cut.resize(46);  // inside the chunk we skip
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"8-bit", Wav(1, 1, kRate, 8, pcm), "16-bit PCM"},
      {"float", Wav(3, 1, kRate, 16, pcm), "16-bit PCM"},
      {"surround", Wav(1, 6, kRate, 16, pcm), "channels"},
      {"no rate", Wav(1, 1, 0, 16, pcm), "sample rate"},
      {"not wav", std::vector<uint8_t>(100, 'x'), "not a WAV"},
      {"cut in a chunk", cut, "runs past the end"},
      {"empty", {}, "not a WAV"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    lines.clear();
    EXPECT_EQ(AudioClip::FromWav(c.bytes, "sounds/bad.wav"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sounds/bad.wav"), std::string::npos);
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
  // Sound data cut short plays what is there.
  auto shortData = good;
  // 1000 bytes are 500 samples of two bytes, which leaves 3910 of 4410. The data header still
  // declares the full length, so the loader must go by what is really there.
  shortData.resize(shortData.size() - 1000);
  auto partial = AudioClip::FromWav(shortData, "sounds/short.wav");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->samples(), 4410u - 500u);
  Log::RemoveSink(id);
}

// The driver name makes SDL fail to open an output, and the variable is cleared straight after
// construction so that later tests do not inherit it. Nothing calls Render here, so the attached
// world's frames have to move the sound on. After 5 frames, 0.1 s, the 0.2 s clip is still going;
// after 20, 0.4 s, it is over.
TEST(AudioWithoutOutput, WithNoSoundCardSoundsStillAdvanceAndEnd) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioSystem audio;
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(audio.playing());
  World world(std::make_unique<ManualClock>());
  audio.AttachTo(world);
  Object* o = world.Create("horn");
  auto* s = o->AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->clip = Tone({440}, 0.2f);
  s->Play();
  for (int i = 0; i < 5; ++i) world.Frame(0.02);
  EXPECT_TRUE(s->isPlaying());
  for (int i = 0; i < 15; ++i) world.Frame(0.02);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioOutput, TheDiskDriverWritesWhatAPlayerHears) {
  // SDL's disk driver stands in for a sound card: the final mix lands in a file.
  std::string file =
      (std::filesystem::temp_directory_path() / ("ravik_mix_" + std::to_string(getpid()) + ".raw")).string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    AudioSystem audio;
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio.playing());
    World world(std::make_unique<ManualClock>());
    audio.AttachTo(world);
    world.Create("camera")->AddComponent<AudioListener>();
    auto* s = world.Create("tone")->AddComponent<AudioSource>();
    s->clip = Tone({440});
    s->loop = true;
    s->playOnAwake = false;
    s->Play();
    // Written at the pace of real playback: wait for half a second of it, at most three.
    const auto want = static_cast<std::uintmax_t>(kRate / 2 * 2 * sizeof(float));
    for (int i = 0; i < 300; ++i) {
      world.Frame(0.01);
      std::error_code ec;
      if (std::filesystem::file_size(file, ec) >= want) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  std::vector<char> raw;
  {
    std::ifstream g(file, std::ios::binary);
    raw.assign(std::istreambuf_iterator<char>(g), {});
  }
  std::filesystem::remove(file);
  std::vector<float> left(raw.size() / 8);
  for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], raw.data() + 8 * i, 4);
  // Without this stop a short file would put the start of `tail` before the beginning of `left`.
  ASSERT_GT(left.size(), static_cast<size_t>(kRate / 4));
  // Past the start, the file holds the tone at its pitch.
  std::vector<float> tail(left.end() - kRate / 4, left.end());
  EXPECT_GT(Rms(tail), 0.1f);
  EXPECT_NEAR(ZeroCrossingHz(tail), 440, 440 * 0.03f);
}

TEST(AudioOutput, ARecordingFollowsTheGamesClockAndReadsBackAsAClip) {
  std::string file =
      (std::filesystem::temp_directory_path() / ("ravik_rec_" + std::to_string(getpid()) + ".wav")).string();
  {
    // Recording opens no output; the world's frames set how much sound is written. The block must
    // end before the file is read, so that the recording is complete.
    AudioSystem audio(AudioSystem::Options{.recordTo = file});
    EXPECT_FALSE(audio.playing());
    World world(std::make_unique<ManualClock>());
    audio.AttachTo(world);
    world.Create("camera")->AddComponent<AudioListener>();
    auto* s = world.Create("tone")->AddComponent<AudioSource>();
    s->clip = Tone({330});
    s->loop = true;
    for (int i = 0; i < 75; ++i) world.Frame(0.02);  // 1.5 s of game time in no time at all
  }
  std::ifstream g(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(g)), {});
  std::filesystem::remove(file);
  auto clip = AudioClip::FromWav(bytes, file);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_NEAR(clip->length(), 1.5f, 0.03f);
  std::vector<float> left;
  for (size_t i = clip->pcm().size() / 2; i + 1 < clip->pcm().size(); i += 2) left.push_back(clip->pcm()[i] / 32767.f);
  EXPECT_NEAR(ZeroCrossingHz(left), 330, 330 * 0.03f);
}
