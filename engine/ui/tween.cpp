/*
 * Turns each request to change a value over time into a shared state holding closures, and plays
 * those states forward step by step. A factory fills the state with a target, a duration and
 * begin/apply functions, and Start queues it on the current Tweens. Each Step first takes in the
 * queue, then adds the frame's time to every live state, waits out its delay, runs begin once and
 * apply with the eased progress, and finally complete. The caller's handle is weak, so it can
 * adjust or kill a tween without keeping it alive.
 */
#include "engine/ui/tween.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ravik {

namespace {
// The instance the static factories and Kill work on. Uninstall leaves it set, so tweens still
// queue there until something calls Step.
Tweens* gCurrent = nullptr;
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// Frame times are floats: 15 steps of 0.02 s fall a hair short of 0.3 s.
// Ends and delays within this of their time count as reached, so a 0.3 s
// fade ends on the 15th frame at 50 a second, not the 16th.
constexpr double kTimeSlack = 1e-4;

// The target is kept as slot and generation, not as a pointer, so it can be looked up after its
// destruction. Without a target slot stays 0, which counts as alive. A negative, infinite or NaN
// duration becomes 0.
std::shared_ptr<TweenState> Make(const Tracked* target, float duration) {
  auto s = std::make_shared<TweenState>();
  if (target) {
    s->slot = target->slot();
    s->gen = target->generation();
  }
  s->duration = std::max(0.f, std::isfinite(duration) ? duration : 0.f);
  return s;
}

Tween Start(std::shared_ptr<TweenState> s) {
  if (!gCurrent) {
    // No tween system: jump to the end so the game's state stays right.
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log::Warn("tweens: no tween system is installed; tweens jump to their end and completions set later never run");
    }
    // Same order as in Step. A DelayedCall's function is already in `complete`, so it runs right
    // here; the empty handle returned makes later setters do nothing.
    if (s->begin) s->begin();
    if (s->apply) s->apply(1, true);
    if (s->complete) s->complete();
    return Tween();
  }
  return Tween(gCurrent->Add(std::move(s)));
}
}  // namespace

float Evaluate(Ease e, float t) {
  t = Clamp01(t);
  // Some formulas only come near 1: OutElastic at t = 1 would give about 1.0005.
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    // u runs from -1 to 0 and the result overshoots: t = 0.5 gives about 1.088. Setters must
    // therefore cope with values beyond the end, as with InBack, which dips below the start.
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    // Four parabolas; each branch shifts t to the middle of its own arc. The first reaches 1 at t
    // = 1/2.75, and the next dips to 0.75 at t = 1.5/2.75.
    case Ease::OutBounce: {
      constexpr float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
    case Ease::OutElastic:
      return t <= 0 ? 0 : std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
  }
  return t;
}

bool TweenState::TargetAlive() const { return slot == 0 || detail::Resolve(slot, gen) != nullptr; }

Tween& Tween::SetEase(Ease e) {
  if (auto s = s_.lock()) s->ease = e;
  return *this;
}
// The delay counts from when the tween began collecting time, not from this call. NaN and negative
// values become 0.
Tween& Tween::SetDelay(float d) {
  if (auto s = s_.lock()) s->delay = std::max(0.f, d);
  return *this;
}
Tween& Tween::SetRealTime(bool r) {
  if (auto s = s_.lock()) s->real = r;
  return *this;
}
// There is one completion, so this replaces an earlier one, including the function a DelayedCall
// was given.
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto s = s_.lock()) s->complete = std::move(fn);
  return *this;
}
bool Tween::active() const {
  auto s = s_.lock();
  return s && !s->done;
}
void Tween::Kill(bool complete) {
  auto s = s_.lock();
  if (!s || s->done) return;
  // Set before the callbacks, so a Kill from inside one returns at once. The state stays in its
  // list until a Step removes it.
  s->done = true;
  if (complete && s->TargetAlive()) {
    // A tween killed before its first step or during its delay has not taken its start value yet.
    if (!s->started && s->begin) s->begin();
    if (s->apply) s->apply(1, true);
    if (s->complete) s->complete();
  }
}

Tweens::Tweens() {
  if (!gCurrent) gCurrent = this;
}
Tweens::~Tweens() {
  *alive_ = false;
  if (gCurrent == this) gCurrent = nullptr;
}
Tweens* Tweens::Current() { return gCurrent; }

void Tweens::Install(World& world) {
  // Leaves the previous world first, so a second Install doesn't step the tweens twice a frame.
  Uninstall();
  world_ = &world;
  gCurrent = this;
  // The destructor leaves the system registered; this flag keeps the lambda from calling Step on a
  // destroyed object.
  std::weak_ptr<bool> alive = alive_;
  system_ = world.AddSystem(Phase::Tween, [this, alive, &world] {
    if (auto a = alive.lock(); a && *a) Step(world.time().deltaTime, world.time().unscaledDeltaTime);
  });
}

void Tweens::Uninstall() {
  if (world_ && system_) world_->RemoveSystem(system_);
  world_ = nullptr;
  system_ = 0;
}

std::shared_ptr<TweenState> Tweens::Add(std::shared_ptr<TweenState> s) {
  // Never straight into list_, which Step may be walking. A tween added by a callback gets its
  // first time in the next Step.
  added_.push_back(s);
  return s;
}

void Tweens::Step(float dt, float realDt) {
  list_.insert(list_.end(), added_.begin(), added_.end());
  added_.clear();
  // Index loop: callbacks may add tweens (to added_) or kill others.
  for (size_t i = 0; i < list_.size(); ++i) {
    std::shared_ptr<TweenState> s = list_[i];
    if (s->done) continue;
    if (!s->TargetAlive()) {
      s->done = true;
      continue;
    }
    s->elapsed += s->real ? realDt : dt;
    if (s->elapsed < s->delay - kTimeSlack) continue;
    if (!s->started) {
      s->started = true;
      if (s->begin) s->begin();
    }
    // Time past the delay counts towards the tween: with delay 0.2, duration 0.5 and steps of
    // 0.15, the second step has run = 0.1 and t = 0.2, which OutQuad eases to 0.36.
    double run = s->elapsed - s->delay;
    // A zero duration must not divide; it always ends in the branch below.
    double t = s->duration > 0 ? run / s->duration : 1;
    if (run >= s->duration - kTimeSlack) {
      s->done = true;
      if (s->apply) s->apply(1, true);
      // Checked again because apply may have destroyed the target.
      if (s->complete && s->TargetAlive()) s->complete();
    } else if (s->apply) {
      s->apply(Evaluate(s->ease, static_cast<float>(t)), false);
    }
  }
  // Removal waits until here so indices hold while callbacks run.
  std::erase_if(list_, [](const std::shared_ptr<TweenState>& s) { return s->done; });
}

int Tweens::Kill(const Tracked* target, bool complete) {
  if (!gCurrent || !target) return 0;
  int n = 0;
  auto killIn = [&](std::vector<std::shared_ptr<TweenState>>& v) {
    for (size_t i = 0; i < v.size(); ++i) {
      // A copy, taken by index: a completion may add tweens and move added_'s storage. The size is
      // read anew each round, so one added there for the same target is ended too.
      auto s = v[i];
      if (s->done || s->slot != target->slot() || s->gen != target->generation()) continue;
      Tween(s).Kill(complete);
      ++n;
    }
  };
  killIn(gCurrent->list_);
  killIn(gCurrent->added_);
  return n;
}

// Each typed tween captures a reference to its target, its start value
// (taken in `begin`) and its end value.
template <class T, class Get, class Set>
static Tween Typed(const Tracked* target, float duration, T to, Get get, Set set) {
  auto s = Make(target, duration);
  // Shared between two closures: begin writes it, apply reads it later.
  auto from = std::make_shared<T>();
  s->begin = [from, get] { *from = get(); };
  // The last call passes `to` itself, since the sum could miss it by rounding.
  s->apply = [from, to, set](float e, bool end) { set(end ? to : *from + (to - *from) * e); };
  return Start(std::move(s));
}

Tween Tweens::Move(Transform& t, Vec3 to, float d) {
  Ref<Object> o(&t.object());
  return Typed<Vec3>(
      &t.object(), d, to, [o] { return o ? o->transform().position() : Vec3(0); },
      [o](Vec3 v) {
        if (o) o->transform().SetPosition(v);
      });
}

Tween Tweens::MoveLocal(Transform& t, Vec3 to, float d) {
  Ref<Object> o(&t.object());
  return Typed<Vec3>(
      &t.object(), d, to, [o] { return o ? o->transform().localPosition() : Vec3(0); },
      [o](Vec3 v) {
        if (o) o->transform().SetLocalPosition(v);
      });
}

// Euler tweens: each axis turns the shortest way from where it starts.
static Tween EulerTween(Transform& t, Vec3 euler, float d, bool local) {
  Ref<Object> o(&t.object());
  auto s = Make(&t.object(), d);
  auto from = std::make_shared<Vec3>();
  s->begin = [o, from, local] {
    if (o) *from = local ? o->transform().localEulerAngles() : o->transform().eulerAngles();
  };
  s->apply = [o, from, euler, local](float e, bool end) {
    if (!o) return;
    // From 350 to 10 an axis turns +20, passing 360 halfway through the eased progress; the last
    // call then sets 10 as given.
    Vec3 v = end ? euler
                 : Vec3{from->x + DeltaAngle(from->x, euler.x) * e, from->y + DeltaAngle(from->y, euler.y) * e,
                        from->z + DeltaAngle(from->z, euler.z) * e};
    if (local)
      o->transform().SetLocalEulerAngles(v);
    else
      o->transform().SetEulerAngles(v);
  };
  return Start(std::move(s));
}

Tween Tweens::Rotate(Transform& t, Vec3 euler, float d) { return EulerTween(t, euler, d, false); }
Tween Tweens::RotateLocal(Transform& t, Vec3 euler, float d) { return EulerTween(t, euler, d, true); }

Tween Tweens::RotateTo(Transform& t, Quat to, float d) {
  Ref<Object> o(&t.object());
  auto s = Make(&t.object(), d);
  auto from = std::make_shared<Quat>();
  s->begin = [o, from] {
    if (o) *from = o->transform().rotation();
  };
  s->apply = [o, from, to](float e, bool end) {
    if (o) o->transform().SetRotation(end ? to : glm::slerp(*from, to, e));  // eases past 1 (OutBack) too
  };
  return Start(std::move(s));
}

Tween Tweens::Scale(Transform& t, Vec3 to, float d) {
  Ref<Object> o(&t.object());
  return Typed<Vec3>(
      &t.object(), d, to, [o] { return o ? o->transform().localScale() : Vec3(1); },
      [o](Vec3 v) {
        if (o) o->transform().SetLocalScale(v);
      });
}

Tween Tweens::MoveAnchored(RectTransform& rt, Vec2 to, float d) {
  Ref<RectTransform> r(&rt);
  return Typed<Vec2>(
      &rt, d, to, [r] { return r ? r->anchoredPosition : Vec2(0); },
      [r](Vec2 v) {
        if (r) r->anchoredPosition = v;
      });
}

Tween Tweens::Fade(CanvasGroup& g, float to, float d) {
  Ref<CanvasGroup> r(&g);
  return Typed<float>(
      &g, d, to, [r] { return r ? r->alpha : 0.f; },
      [r](float v) {
        if (r) r->alpha = v;
      });
}

Tween Tweens::Fade(Graphic& g, float to, float d) {
  Ref<Graphic> r(&g);
  return Typed<float>(
      &g, d, to, [r] { return r ? r->color.a : 0.f; },
      [r](float v) {
        if (r) r->color.a = v;
      });
}

// Writes alpha as well, so alongside a Fade on the same graphic the tween later in the list wins
// each step.
Tween Tweens::Colour(Graphic& g, Color to, float d) {
  Ref<Graphic> r(&g);
  auto s = Make(&g, d);
  auto from = std::make_shared<Color>();
  s->begin = [r, from] {
    if (r) *from = r->color;
  };
  s->apply = [r, from, to](float e, bool end) {
    if (!r) return;
    r->color = end ? to
                   : Color{from->r + (to.r - from->r) * e, from->g + (to.g - from->g) * e,
                           from->b + (to.b - from->b) * e, from->a + (to.a - from->a) * e};
  };
  return Start(std::move(s));
}

// Needs no begin, as the start is given. `set` must hold a function: it is called untested.
Tween Tweens::Value(float from, float to, float d, std::function<void(float)> set, const Tracked* owner) {
  auto s = Make(owner, d);
  s->apply = [from, to, set](float e, bool end) { set(end ? to : from + (to - from) * e); };
  return Start(std::move(s));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, const Tracked* owner) {
  // No duration and no apply: the tween only waits out its delay, then completes in that same
  // step. A delay of 0.5 at 0.2 a step fires on the third.
  auto s = Make(owner, 0);
  s->delay = std::max(0.f, delay);
  s->complete = std::move(fn);
  return Start(std::move(s));
}

}  // namespace ravik
