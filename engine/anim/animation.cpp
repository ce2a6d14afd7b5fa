/*
 * Plays keyframed clips through a state machine and writes the blended pose to transforms. Enabled
 * animators and IK constraints register in two global lists, which the animation phase walks each
 * frame. Evaluate picks a transition, advances the clocks, samples the current state and any
 * incoming one into shared accumulators, then applies them once. Sampling only adds weighted
 * values, so the pose must be applied after both states have been sampled.
 */
#include "engine/anim/animation.hpp"

#include <algorithm>

#include "engine/anim/two_bone_ik.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"

namespace ravik {
namespace {

// The list is created on first call, so it can be used during static initialisation whatever the
// order of the source files.
std::vector<Ref<Animator>>& Animators() {
  static std::vector<Ref<Animator>> v;
  return v;
}
std::vector<Ref<TwoBoneIK>>& Constraints() {
  static std::vector<Ref<TwoBoneIK>> v;
  return v;
}
RAVIK_STATIC_RESET(AnimationRegistry, [] {
  Animators().clear();
  Constraints().clear();
});

template <class T>
void Remove(std::vector<Ref<T>>& v, T* p) {
  // Also drops references that have gone null, so dead entries do not pile up.
  std::erase_if(v, [p](const Ref<T>& r) { return !r || r.get() == p; });
}

// Holds the first key before the start and the last key after the end. A channel without keys
// gives a zero vector, and surplus times or values are ignored.
Vec4 SampleChannel(const AnimationClip::Channel& c, float t) {
  if (c.times.empty() || c.values.empty()) return Vec4(0);
  size_t n = std::min(c.times.size(), c.values.size());
  if (t <= c.times[0] || n == 1) return c.values[0];
  if (t >= c.times[n - 1]) return c.values[n - 1];
  // Finds the first key later than t; the checks above keep it between 1 and n - 1. With times 0,
  // 1, 3 and t = 1.5, hi is 2, lo is 1 and u is 0.25.
  size_t hi = static_cast<size_t>(std::upper_bound(c.times.begin(), c.times.begin() + static_cast<long>(n), t) -
                                  c.times.begin());
  size_t lo = hi - 1;
  float span = c.times[hi] - c.times[lo];
  float u = span > 0 ? (t - c.times[lo]) / span : 0;
  if (c.property == AnimationClip::Property::Rotation) {
    // The Quat constructor takes w first, while keys are stored as xyzw.
    Quat a(c.values[lo].w, c.values[lo].x, c.values[lo].y, c.values[lo].z);
    Quat b(c.values[hi].w, c.values[hi].x, c.values[hi].y, c.values[hi].z);
    Quat q = glm::slerp(a, b, u);
    return {q.x, q.y, q.z, q.w};
  }
  return c.values[lo] + (c.values[hi] - c.values[lo]) * u;
}

}  // namespace

float AnimationClip::Duration() const {
  if (length > 0) return length;
  float d = 0;
  for (auto& c : channels)
    if (!c.times.empty()) d = std::max(d, c.times.back());
  return d;
}

int AnimatorController::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip) {
  State s;
  s.name = name;
  // A null clip leaves the state without motions: it can still be entered, but it writes no pose.
  if (clip) s.motions.push_back({std::move(clip), Vec2(0)});
  states.push_back(std::move(s));
  return static_cast<int>(states.size()) - 1;
}

int AnimatorController::AddBlendState(const std::string& name, const std::string& x, const std::string& y,
                                      std::vector<Motion> motions) {
  State s;
  s.name = name;
  s.blendX = x;
  s.blendY = y;
  s.motions = std::move(motions);
  // Undeclared blend parameters are added as floats at 0; ones that exist keep their type and
  // value.
  if (!x.empty() && !params.count(x)) AddFloat(x);
  if (!y.empty() && !params.count(y)) AddFloat(y);
  states.push_back(std::move(s));
  return static_cast<int>(states.size()) - 1;
}

void AnimatorController::AddTransition(int from, int to, std::vector<Condition> conditions, float duration,
                                       float exitTime) {
  transitions.push_back({from, to, std::move(conditions), duration, exitTime});
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

Animator::Animator(std::shared_ptr<AnimatorController> c) : controller(std::move(c)) {
  // The animator gets its own copy of the parameters, so several can share one controller.
  // Parameters added to the controller later are not copied and read as 0 until set here.
  if (controller) values_ = controller->params;
}

void Animator::OnEnable() { Animators().emplace_back(this); }
void Animator::OnDisable() { Remove(Animators(), this); }

float Animator::Value(const std::string& n) const {
  auto it = values_.find(n);
  return it == values_.end() ? 0.f : it->second.value;
}

void Animator::SetFloat(const std::string& n, float v) {
  if (!Finite(v)) return;
  // try_emplace leaves an existing entry's type alone, so setting a declared trigger through
  // another setter still leaves it a trigger that a transition can spend.
  auto [it, added] = values_.try_emplace(n, AnimatorController::Param{AnimatorController::ParamType::Float, v});
  it->second.value = v;
}
void Animator::SetInteger(const std::string& n, int v) {
  auto [it, added] = values_.try_emplace(n, AnimatorController::Param{AnimatorController::ParamType::Int, 0});
  it->second.value = static_cast<float>(v);
}
void Animator::SetBool(const std::string& n, bool v) {
  auto [it, added] = values_.try_emplace(n, AnimatorController::Param{AnimatorController::ParamType::Bool, 0});
  it->second.value = v ? 1.f : 0.f;
}
void Animator::SetTrigger(const std::string& n) {
  auto [it, added] = values_.try_emplace(n, AnimatorController::Param{AnimatorController::ParamType::Trigger, 0});
  it->second.value = 1;
}
void Animator::ResetTrigger(const std::string& n) {
  auto it = values_.find(n);
  if (it != values_.end()) it->second.value = 0;
}
float Animator::GetFloat(const std::string& n) const { return Value(n); }
int Animator::GetInteger(const std::string& n) const { return static_cast<int>(Value(n)); }
bool Animator::GetBool(const std::string& n) const { return Value(n) != 0; }

// An unknown name changes nothing. Otherwise any running cross-fade is dropped, and the start is a
// fraction of the state's longest clip: 0.5 of a 2-second clip starts at 1 second.
void Animator::Play(const std::string& state, float normalizedTime) {
  if (!controller) return;
  int s = controller->FindState(state);
  if (s < 0) return;
  current_ = s;
  next_ = -1;
  float d = 0;
  for (auto& m : controller->states[static_cast<size_t>(s)].motions)
    if (m.clip) d = std::max(d, m.clip->Duration());
  time_ = Clamp01(normalizedTime) * d;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  if (!controller || current_ < 0 || current_ >= static_cast<int>(controller->states.size())) return none;
  return controller->states[static_cast<size_t>(current_)].name;
}

// Measured against the longest clip and not wrapped: 3 seconds into a looping 2-second clip gives
// 1.5. An exit time of 0.9 is therefore met from the first pass onward, not once per loop.
float Animator::normalizedTime() const {
  if (!controller || current_ < 0) return 0;
  float d = 0;
  for (auto& m : controller->states[static_cast<size_t>(current_)].motions)
    if (m.clip) d = std::max(d, m.clip->Duration());
  return d > 0 ? time_ / d : 0;
}

bool Animator::Holds(const Condition& c) const {
  float v = Value(c.parameter);
  switch (c.mode) {
    case Condition::If:
      return v != 0;
    case Condition::IfNot:
      return v == 0;
    case Condition::Greater:
      return v > c.threshold;
    case Condition::Less:
      return v < c.threshold;
    case Condition::Equals:
      return v == c.threshold;
    case Condition::NotEqual:
      return v != c.threshold;
  }
  return false;
}

// Paths are looked up once per clip and cached by its address, with null for a missing path.
// Objects added or renamed later are not picked up, and a clip's channels must keep their number
// and order after first use.
const std::vector<Ref<Object>>& Animator::TargetsOf(const AnimationClip& clip) {
  for (auto& b : bindings_)
    if (b.clip == &clip) return b.targets;
  Binding b{&clip, {}};
  for (auto& ch : clip.channels) {
    Transform* t = ch.path.empty() ? &transform() : transform().Find(ch.path);
    b.targets.emplace_back(t ? &t->object() : nullptr);
  }
  bindings_.push_back(std::move(b));
  return bindings_.back().targets;
}

void Animator::Sample(int stateIndex, float time, float weight) {
  if (weight <= 0 || stateIndex < 0) return;
  const auto& st = controller->states[static_cast<size_t>(stateIndex)];
  if (st.motions.empty()) return;
  // Blend weights: inverse squared distance in the blend space, so the
  // motion at the parameter point dominates and weights sum to one.
  std::vector<float> w(st.motions.size(), 0.f);
  if (st.motions.size() == 1 || (st.blendX.empty() && st.blendY.empty())) {
    w[0] = 1;
  } else {
    Vec2 p(st.blendX.empty() ? 0 : Value(st.blendX), st.blendY.empty() ? 0 : Value(st.blendY));
    float sum = 0;
    for (size_t i = 0; i < st.motions.size(); ++i) {
      float d = glm::length(p - st.motions[i].position);
      // A parameter point on top of a motion takes that motion alone, which avoids dividing by a
      // distance near zero.
      if (d < 1e-4f) {
        std::fill(w.begin(), w.end(), 0.f);
        w[i] = 1;
        sum = 1;
        break;
      }
      // Motions at distances 1 and 2 get 1 and 0.25, which become 0.8 and 0.2 after the division
      // by the sum.
      w[i] = 1.f / (d * d);
      sum += w[i];
    }
    for (float& x : w) x /= sum;
  }
  for (size_t m = 0; m < st.motions.size(); ++m) {
    const AnimationClip* clip = st.motions[m].clip.get();
    if (!clip || w[m] <= 0) continue;
    float dur = clip->Duration();
    float t = time;
    // Looping clips wrap round; others hold their final pose.
    if (dur > 0) t = clip->loop ? std::fmod(time, dur) : std::min(time, dur);
    const auto& targets = TargetsOf(*clip);
    for (size_t c = 0; c < clip->channels.size(); ++c) {
      Object* o = targets[c].get();
      if (!o) continue;
      Accum* a = nullptr;
      // One accumulator per object lets channels, motions and both states of a cross-fade add up
      // on the same target.
      for (auto& x : accum_)
        if (x.target.get() == o) a = &x;
      if (!a) {
        accum_.push_back({});
        a = &accum_.back();
        a->target = o;
      }
      const auto& ch = clip->channels[c];
      Vec4 v = SampleChannel(ch, t);
      // The state's share times the motion's share: 0.75 of a fade and 0.8 of a blend give 0.6.
      float k = weight * w[m];
      switch (ch.property) {
        case AnimationClip::Property::Position:
          a->pos += Vec3(v) * k;
          a->wp += k;
          break;
        case AnimationClip::Property::Scale:
          a->scale += Vec3(v) * k;
          a->ws += k;
          break;
        case AnimationClip::Property::Rotation:
          if (glm::dot(a->rot, v) < 0) v = -v;  // same hemisphere before adding
          a->rot += v * k;
          a->wr += k;
          break;
      }
    }
  }
}

// Dividing by the gathered weight gives a full value even when only some of the blended clips move
// a target: x = 4 at weight 0.25 adds up to 1 and comes out as 4 again. Properties that gathered
// no weight keep their present value.
void Animator::Apply() {
  for (auto& a : accum_) {
    Object* o = a.target.get();
    if (!o) continue;
    Transform& t = o->transform();
    if (a.wp > 0) t.SetLocalPosition(a.pos / a.wp);
    if (a.ws > 0) t.SetLocalScale(a.scale / a.ws);
    // Normalising replaces the division by weight here. Rotations that cancel out almost fully
    // have no usable direction and are skipped.
    if (a.wr > 0 && glm::length(a.rot) > 1e-6f) {
      Vec4 r = glm::normalize(a.rot);
      t.SetLocalRotation(Quat(r.w, r.x, r.y, r.z));
    }
  }
  accum_.clear();
}

void Animator::Evaluate(float dt) {
  if (!controller || controller->states.empty()) return;
  // Enters the default state on the first step, or when the index no longer fits the controller's
  // states.
  if (current_ < 0 || current_ >= static_cast<int>(controller->states.size()))
    current_ = std::clamp(controller->defaultState, 0, static_cast<int>(controller->states.size()) - 1);
  dt *= speed;
  // Take the first transition whose conditions hold; triggers it uses are spent.
  if (next_ < 0) {
    for (auto& tr : controller->transitions) {
      if (tr.from != -1 && tr.from != current_) continue;
      // Without this, an any-state transition whose condition stays true would keep restarting the
      // state it leads to.
      if (tr.to == current_ && tr.from == -1) continue;
      if (tr.to < 0 || tr.to >= static_cast<int>(controller->states.size())) continue;
      if (tr.exitTime >= 0 && normalizedTime() < tr.exitTime) continue;
      // An empty condition list counts as true, so such a transition depends on its exit time
      // alone.
      bool ok = std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](const Condition& c) { return Holds(c); });
      if (!ok) continue;
      // Triggers are cleared only once all conditions hold, so a transition that fails does not
      // use them up.
      for (auto& c : tr.conditions) {
        auto it = values_.find(c.parameter);
        if (it != values_.end() && it->second.type == AnimatorController::ParamType::Trigger) it->second.value = 0;
      }
      next_ = tr.to;
      nextTime_ = 0;
      fade_ = 0;
      fadeDuration_ = tr.duration;
      break;
    }
  }
  const auto& st = controller->states[static_cast<size_t>(current_)];
  time_ += dt * st.speed;
  float w = 1;
  if (next_ >= 0) {
    nextTime_ += dt * controller->states[static_cast<size_t>(next_)].speed;
    // The fade follows the animator's speed but not the speed of either state.
    fade_ += dt;
    // With a duration of 0.25 and 0.1 elapsed, the old state weighs 0.6 and the new one 0.4. A
    // duration of 0 gives weight 0 at once, so the switch completes within this call.
    w = fadeDuration_ > 0 ? 1 - Clamp01(fade_ / fadeDuration_) : 0;
  }
  Sample(current_, time_, w);
  if (next_ >= 0) Sample(next_, nextTime_, 1 - w);
  Apply();
  // The incoming state keeps its clock when it becomes current, so its motion goes on without a
  // jump.
  if (next_ >= 0 && w <= 0) {
    current_ = next_;
    time_ = nextTime_;
    next_ = -1;
  }
}

void TwoBoneIK::OnEnable() { Constraints().emplace_back(this); }
void TwoBoneIK::OnDisable() { Remove(Constraints(), this); }

void InstallAnimation(World& world) {
  world.AddSystem(Phase::Animation, [] {
    float dt = Time::deltaTime();
    auto animators = Animators();  // a callback may change the list
    for (auto& a : animators)
      if (Animator* p = a.get())
        if (p->isActiveAndEnabled()) p->Evaluate(dt);
    // Constraints are solved after the animators have written their poses, so Apply does not
    // overwrite the result in the same pass.
    auto iks = Constraints();
    for (auto& k : iks)
      if (TwoBoneIK* p = k.get())
        if (p->isActiveAndEnabled()) p->Solve();
  });
}

}  // namespace ravik
