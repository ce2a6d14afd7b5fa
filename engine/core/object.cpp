/*
 * Keeps an object's active state and its components' callbacks in step with the world. An object
 * stores its own flag and a cached result that also depends on its parent; a component runs only
 * while that result and its own enabled flag are both true. Attaching and enabling share one
 * order: register with the world, call OnEnable, then queue Start. Timers and routines are passed
 * on to the world with the component as their owner.
 */
#include "engine/core/object.hpp"

#include "engine/core/world.hpp"

namespace ravik {

Object::Object(World& w, std::string n) : name(std::move(n)), world_(&w), transform_(*this) {}

Object::~Object() = default;

Object* Object::parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }

int Object::sceneBuildIndex() const {
  for (auto& [h, idx] : world_->sceneIndices_)
    if (h == scene_) return idx;
  return -1;
}

void Object::SetActive(bool on) {
  if (!alive() || activeSelf_ == on) return;
  activeSelf_ = on;
  UpdateActiveInHierarchy();
}

void Object::UpdateActiveInHierarchy() {
  Object* p = parent();
  // Reads the parent's cached result, so the parent has to be up to date before its children.
  bool should = activeSelf_ && (!p || p->activeInHierarchy_);
  // Done before the early return, so an object takes its parent's scene even when its active state
  // stays the same.
  if (p) scene_ = p->scene_;
  if (should == activeInHierarchy_) return;
  if (should)
    world_->ActivateTree(this);
  else
    world_->DeactivateTree(this);
}

void Object::Attach(Component* c, unsigned callbacks) {
  c->object_ = this;
  c->callbacks_ = callbacks;
  // On an inactive object the component is only stored: Awake does not run and awoken_ is left
  // alone.
  if (!activeInHierarchy_ || !alive()) return;
  c->awoken_ = true;
  c->Awake();
  // Checked again because Awake may have destroyed or disabled the component, or deactivated the
  // object.
  if (c->alive() && c->enabled_ && activeInHierarchy_) {
    world_->Register(c);
    c->OnEnable();
    world_->QueueStart(c);
  }
}

// Component members that need the object or the world.

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name; }

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake has run, or while the object is inactive, only the flag changes and no callback
  // is made.
  if (!alive() || !object_->activeInHierarchy() || !awoken_) return;
  if (on) {
    world().Register(this);
    OnEnable();
    world().QueueStart(this);
  } else {
    world().Unregister(this);
    OnDisable();
  }
}

void Component::Invoke(std::string n, float delay, std::function<void()> fn, bool realTime) {
  // A one-shot call passes -1 where InvokeRepeating passes its rate.
  world().Invoke(this, std::move(n), delay, -1, std::move(fn), realTime);
}
void Component::InvokeRepeating(std::string n, float delay, float rate, std::function<void()> fn, bool realTime) {
  world().Invoke(this, std::move(n), delay, rate, std::move(fn), realTime);
}
void Component::CancelInvoke(std::string_view n) { world().CancelInvoke(this, n, false); }
void Component::CancelInvoke() { world().CancelInvoke(this, {}, true); }
bool Component::IsInvoking(std::string_view n) const { return world().IsInvoking(this, n); }
RoutineId Component::StartRoutine(Routine r) { return world().StartRoutine(this, std::move(r)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllRoutines() { world().StopRoutines(this); }

}  // namespace ravik
