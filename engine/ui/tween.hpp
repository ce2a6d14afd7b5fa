// Tweens: values that move to a target over time, with easing, delays and
// a completion callback; and delayed calls.
//
//   Tweens tweens;  tweens.Install(world);                  // Phase::Tween
//   Tweens::Fade(*group, 0, 0.3f).OnComplete([o] { o->SetActive(false); });
//   Tweens::MoveAnchored(*rt, {0, 120}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f);
//   Tweens::DelayedCall(0.5f, [this] { Open(); }).SetRealTime();  // ignores the time scale
//   Tweens::Kill(group);                                     // every tween on it, no completion
//
// Tweens run on game time (following the time scale) unless SetRealTime.
// The start value is taken when the tween starts (after its delay); at the
// end the target gets exactly the end value, then the completion runs once.
// A tween whose target is destroyed ends quietly. The default ease is OutQuad.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class World;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutBounce,
  OutElastic,
};
// Eased progress for t in [0, 1]; 0 at 0 and exactly 1 at 1.
float Evaluate(Ease ease, float t);

struct TweenState;

// A handle to a running tween; empty once it ended or was killed.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> s) : s_(s) {}
  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  Tween& SetRealTime(bool real = true);
  Tween& OnComplete(std::function<void()> fn);
  // Ends it now; with `complete` it jumps to the end and runs the completion.
  void Kill(bool complete = false);
  bool active() const;

 private:
  std::weak_ptr<TweenState> s_;
};

class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  static Tweens* Current();
  void Install(World& world);
  void Uninstall();
  // Advances every tween (the installed system does this each frame).
  void Step(float deltaTime, float realDeltaTime);
  size_t count() const { return list_.size() + added_.size(); }

  // Position in the world or in the parent; rotation by Euler degrees
  // (each axis the shortest way) in the world or the parent, or to a
  // rotation along the shortest arc; local scale.
  static Tween Move(Transform& t, Vec3 to, float duration);
  static Tween MoveLocal(Transform& t, Vec3 to, float duration);
  static Tween Rotate(Transform& t, Vec3 euler, float duration);
  static Tween RotateLocal(Transform& t, Vec3 euler, float duration);
  static Tween RotateTo(Transform& t, Quat to, float duration);
  static Tween Scale(Transform& t, Vec3 to, float duration);
  static Tween MoveAnchored(RectTransform& rt, Vec2 to, float duration);
  static Tween Fade(CanvasGroup& g, float to, float duration);
  static Tween Fade(Graphic& g, float to, float duration);  // its colour's alpha
  static Tween Colour(Graphic& g, Color to, float duration);
  // Any value: `set` gets from..to. `owner` (optional) ends it when destroyed.
  static Tween Value(float from, float to, float duration, std::function<void(float)> set,
                     const Tracked* owner = nullptr);
  static Tween DelayedCall(float delay, std::function<void()> fn, const Tracked* owner = nullptr);
  // Ends every tween on a target (an object for Move/Rotate/Scale, the
  // component for the others, the owner for Value and DelayedCall).
  static int Kill(const Tracked* target, bool complete = false);

  std::shared_ptr<TweenState> Add(std::shared_ptr<TweenState> s);

 private:
  std::vector<std::shared_ptr<TweenState>> list_, added_;
  World* world_ = nullptr;
  int system_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct TweenState {
  uint32_t slot = 0, gen = 0;  // the target; 0 none
  float duration = 0, delay = 0;
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  bool real = false, started = false, done = false;
  std::function<void()> begin;             // takes the start value
  std::function<void(float, bool)> apply;  // eased progress; true at the end
  std::function<void()> complete;
  bool TargetAlive() const;
};

}  // namespace ravik
