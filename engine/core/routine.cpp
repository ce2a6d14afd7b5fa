/*
 * Links routines that await each other into a chain and notes what each one waits for. The root's
 * leaf is the frame to resume: it moves down when a routine awaits a child and back up when that
 * child finishes.
 */
#include "engine/core/routine.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace ravik {
namespace detail {

static Routine::Handle Typed(std::coroutine_handle<> h) { return Routine::Handle::from_address(h.address()); }

// Gives the chain from `h` down its awaited children the root, and makes the
// deepest one the root's leaf.
void AdoptChain(Routine::Handle h, RoutineRoot* root) {
  // A routine runs to its first wait before it is awaited, so it may already have a chain of its
  // own below it.
  while (h) {
    h.promise().root = root;
    if (h.promise().wait != WaitKind::Child || !h.promise().child) break;
    h = Typed(h.promise().child);
  }
  if (root) root->leaf = h;
}

}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  p.done = true;
  if (p.continuation) {
    auto parent = detail::Typed(p.continuation);
    parent.promise().wait = detail::WaitKind::None;
    parent.promise().child = {};
    if (p.root) p.root->leaf = parent;
    // Returning the parent's handle resumes it directly, without waiting for the scheduler.
    return parent;
  }
  return std::noop_coroutine();
}

// The exception stops here. The routine then finishes as usual, so a parent awaiting it carries
// on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine: ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine: ended by an unknown exception");
  }
}

void Routine::Awaiter::await_suspend(Handle parent) noexcept {
  auto& pp = parent.promise();
  pp.wait = detail::WaitKind::Child;
  pp.child = child;
  child.promise().continuation = parent;
  detail::AdoptChain(child, pp.root);
}

// Each kind sets `due` on its own clock: at frame 100, a wait of one frame gives 101. It needs a
// current world to read those clocks.
void WaitFor::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = kind;
  p.pred = std::move(pred);
  World* w = World::Current();
  const TimeState& t = w->time();
  switch (kind) {
    case detail::WaitKind::Seconds:
      p.due = t.time + amount;
      break;
    case detail::WaitKind::RealSeconds:
      p.due = t.unscaledTime + amount;
      break;
    case detail::WaitKind::Frames:
      p.due = static_cast<double>(t.frameCount) + amount;
      break;
    default:
      p.due = 0;
      break;
  }
}

}  // namespace ravik
