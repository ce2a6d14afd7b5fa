// Statics that the memory clean-up and the test fixture can reset.
//
//   struct Demo : Component {
//     static inline Ref<Demo> Instance;     // reads empty once destroyed
//     static inline StaticEvent<> OnReady;  // emptied by ClearStaticEvents()
//   };
//   RAVIK_STATIC_RESET(DemoStatics, [] { Demo::Instance = nullptr; });
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.hpp"

namespace ravik::Statics {

// Registers a reset for ResetAll(); returns a value so it can run at start-up.
int Register(std::string name, std::function<void()> reset);
// Every registered reset, then every static event cleared.
void ResetAll();
// Empties every static event (the memory clean-up's step).
void ClearStaticEvents();
int RegisterEvent(std::function<void()> clear);

}  // namespace ravik::Statics

namespace ravik {

// An event with static storage that registers itself for clearing.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() {
    Statics::RegisterEvent([this] { this->Clear(); });
  }
};

}  // namespace ravik

#define RAVIK_STATIC_RESET_CAT2(a, b) a##b
#define RAVIK_STATIC_RESET_CAT(a, b) RAVIK_STATIC_RESET_CAT2(a, b)
#define RAVIK_STATIC_RESET(name, fn) \
  static const int RAVIK_STATIC_RESET_CAT(kStaticReset_, name) = ::ravik::Statics::Register(#name, fn)
