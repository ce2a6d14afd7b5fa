// Routines: C++20 coroutines that wait between steps.
//
//   Routine Blink(Lamp* lamp) {
//     for (;;) {
//       lamp->Toggle();
//       co_await Wait::Seconds(0.5f);        // game time, follows time scale
//     }
//   }
//   RoutineId id = StartRoutine(Blink(lamp));   // from a component
//   co_await Wait::Until([&] { return ready; });
//   co_await OtherRoutine();                    // runs it, resumes when done
//
// A routine runs at once to its first wait. Started on a component, it ends
// when that component or its object is destroyed, or the object deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace ravik {

class World;
class Routine;

namespace detail {

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, Frames, Until, While, EndOfFrame, FixedStep, Child };

// The scheduler's view of one started routine: the innermost frame that is
// waiting, which is the one to resume.
struct RoutineRoot {
  std::coroutine_handle<> leaf;
};

struct RoutinePromiseBase {
  WaitKind wait = WaitKind::None;
  double due = 0;                 // time or frame at which it resumes
  std::function<bool()> pred;     // Until / While
  std::coroutine_handle<> child;  // Child: the routine awaited
  std::coroutine_handle<> continuation;
  RoutineRoot* root = nullptr;
  bool done = false;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type : detail::RoutinePromiseBase {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !h_ || h_.promise().done; }
  Handle handle() const { return h_; }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine from another routine waits for it to finish.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.promise().done; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{h_}; }
  Awaiter operator co_await() & { return Awaiter{h_}; }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// What a routine can wait for.
struct WaitFor {
  detail::WaitKind kind;
  double amount = 0;
  std::function<bool()> pred;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

namespace Wait {
inline WaitFor Seconds(float s) { return {detail::WaitKind::Seconds, s}; }
inline WaitFor RealSeconds(float s) { return {detail::WaitKind::RealSeconds, s}; }
inline WaitFor Frames(int n) { return {detail::WaitKind::Frames, static_cast<double>(n < 1 ? 1 : n)}; }
inline WaitFor NextFrame() { return Frames(1); }
inline WaitFor Until(std::function<bool()> p) { return {detail::WaitKind::Until, 0, std::move(p)}; }
inline WaitFor While(std::function<bool()> p) { return {detail::WaitKind::While, 0, std::move(p)}; }
inline WaitFor EndOfFrame() { return {detail::WaitKind::EndOfFrame}; }
inline WaitFor FixedStep() { return {detail::WaitKind::FixedStep}; }
}  // namespace Wait

using RoutineId = uint64_t;

}  // namespace ravik
