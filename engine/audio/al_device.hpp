// Private to engine/audio: one OpenAL loopback device and its context. Each
// mixer group mixes on its own device, so its filters apply to its sounds only.
#pragma once

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>

namespace ravik::detail {

struct AlDevice {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ~AlDevice() {
    alcSetThreadContext(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
  // Makes this device's context the one this thread's AL calls go to.
  void Use() const { alcSetThreadContext(context); }
};

}  // namespace ravik::detail
