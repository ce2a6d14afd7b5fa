// Animation clips, animator controllers and the Animator component.
//
//   auto ctl = std::make_shared<AnimatorController>();
//   ctl->AddBool("KiaBagaj");
//   int closed = ctl->AddState("Closed", closedClip);
//   int open = ctl->AddState("Open", openClip);
//   ctl->AddTransition(closed, open, {{"KiaBagaj", Condition::If}}, 0.25f);
//   ctl->AddTransition(open, closed, {{"KiaBagaj", Condition::IfNot}}, 0.25f);
//   auto* a = boot->AddComponent<Animator>(ctl);
//   a->SetBool("KiaBagaj", true);    // the boot swings open over the next frames
//
// Clips move transforms below the animator's object by relative path
// ("Hinge/Lid"); a path that is missing is skipped. Parameters that the
// controller does not declare are created on first set, so a setter never
// fails. Animators run in the frame's animation phase, after tweens and
// before late update; `InstallAnimation(world)` hooks them in.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Object;

struct AnimationClip {
  enum class Property { Position, Rotation, Scale };
  struct Channel {
    std::string path;  // from the animator's object; "" is the object itself
    Property property = Property::Position;
    std::vector<float> times;  // ascending seconds
    std::vector<Vec4> values;  // xyz, or a quaternion as xyzw
  };
  std::string name;
  float length = 0;  // seconds; the last key when 0
  bool loop = false;
  std::vector<Channel> channels;

  float Duration() const;
};

struct Condition {
  enum Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = If;
  float threshold = 0;
};

class AnimatorController {
 public:
  enum class ParamType { Float, Int, Bool, Trigger };
  struct Motion {
    std::shared_ptr<AnimationClip> clip;
    Vec2 position{0};  // in the blend space
  };
  struct State {
    std::string name;
    std::vector<Motion> motions;  // one clip, or a blend of several
    std::string blendX, blendY;   // float parameters; none for a plain clip
    float speed = 1;
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    float duration = 0.25f;  // cross-fade seconds
    float exitTime = -1;     // normalised time after which it may fire; < 0 any time
  };

  void AddFloat(const std::string& n, float v = 0) { params[n] = {ParamType::Float, v}; }
  void AddInt(const std::string& n, int v = 0) { params[n] = {ParamType::Int, static_cast<float>(v)}; }
  void AddBool(const std::string& n, bool v = false) { params[n] = {ParamType::Bool, v ? 1.f : 0.f}; }
  void AddTrigger(const std::string& n) { params[n] = {ParamType::Trigger, 0}; }
  int AddState(const std::string& name, std::shared_ptr<AnimationClip> clip);
  int AddBlendState(const std::string& name, const std::string& x, const std::string& y, std::vector<Motion> motions);
  void AddTransition(int from, int to, std::vector<Condition> conditions, float duration = 0.25f, float exitTime = -1);
  int FindState(const std::string& name) const;

  struct Param {
    ParamType type;
    float value;
  };
  std::map<std::string, Param> params;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;
};

class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<AnimatorController> controller = nullptr);

  std::shared_ptr<AnimatorController> controller;
  float speed = 1;

  void SetFloat(const std::string& n, float v);
  void SetInteger(const std::string& n, int v);
  void SetBool(const std::string& n, bool v);
  void SetTrigger(const std::string& n);
  void ResetTrigger(const std::string& n);
  float GetFloat(const std::string& n) const;
  int GetInteger(const std::string& n) const;
  bool GetBool(const std::string& n) const;
  // Jumps to a state by name at once.
  void Play(const std::string& state, float normalizedTime = 0);
  const std::string& currentStateName() const;
  float normalizedTime() const;
  bool inTransition() const { return next_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  // One step of the state machine and the pose; the animation phase calls it.
  void Evaluate(float dt);

 private:
  struct Binding {
    const AnimationClip* clip;
    std::vector<Ref<Object>> targets;  // one per channel
  };
  void Bind();
  const std::vector<Ref<Object>>& TargetsOf(const AnimationClip& clip);
  float Value(const std::string& n) const;
  bool Holds(const Condition& c) const;
  void Sample(int state, float time, float weight);
  void Apply();

  std::map<std::string, AnimatorController::Param> values_;
  std::vector<Binding> bindings_;
  int current_ = -1, next_ = -1;
  float time_ = 0, nextTime_ = 0, fade_ = 0, fadeDuration_ = 0;
  struct Accum {
    Ref<Object> target;
    Vec3 pos{0}, scale{0};
    Vec4 rot{0};
    float wp = 0, wr = 0, ws = 0;
  };
  std::vector<Accum> accum_;
};

class World;
// Hooks animators and IK into the world's animation phase.
void InstallAnimation(World& world);

}  // namespace ravik
