/*
 * Owns the objects, components, timed calls and routines of a game and drives them one frame at a
 * time. Frame runs a fixed order: input and network systems, starts, fixed steps, updates, timed
 * calls, routines, tweens, animation, late updates and rendering, then destruction and scene
 * changes. Callbacks may create or destroy things along the way, so the loops walk by index, take
 * lists out before running them, or leave null slots that are cleared later. Destroy takes an
 * object out of use at once, but its last callbacks and its memory wait for RunDestruction.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

namespace detail {
void AdoptChain(Routine::Handle h, RoutineRoot* root);
}  // namespace detail

namespace {
World* gCurrent = nullptr;
constexpr int kKeptScene = 0;
// Stops a callback that keeps invoking itself with no delay from holding the frame forever, as its
// new call is due at once.
constexpr int kMaxTimedRunsPerFrame = 100000;
// Destroy and start callbacks may queue more of the same; past these rounds
// in one frame the rest waits for the next frame (and the log says so).
constexpr int kMaxDestructionRounds = 64;
constexpr int kMaxStartRounds = 16;
// A frame catches up at most this many fixed steps; time further behind is
// dropped rather than replayed.
constexpr int kMaxFixedStepsPerFrame = 64;
// Sums of frame times drift by rounding; a wait due within this is due now.
constexpr double kTimeSlack = 1e-7;
}  // namespace

// One running routine and its owner. ownerRaw serves only for comparing addresses in StopRoutines,
// while owner tells RunRoutines whether the component still exists.
struct World::RoutineEntry {
  RoutineId id;
  Routine top;
  Ref<Component> owner;
  const Component* ownerRaw;
  detail::RoutineRoot root;
  bool stopped = false;
};

double SteadyClock::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

World::World(std::unique_ptr<Clock> clock, uint64_t seed)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()), random_(seed) {
  sceneIndices_.push_back({kKeptScene, -1});
  sceneIndices_.push_back({1, -1});
  gCurrent = this;
}

// Makes this world current so that the last callbacks find it through Current(). Routines go
// first, before the components they work on, and again at the end in case a callback started one.
World::~World() {
  World* prev = gCurrent;
  gCurrent = this;
  routines_.clear();
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->parent()) roots.push_back(o.get());
  for (Object* r : roots) Destroy(r);
  RunDestruction();
  routines_.clear();
  objects_.clear();
  gCurrent = prev == this ? nullptr : prev;
}

World* World::Current() { return gCurrent; }

void Destroy(Object* o) {
  if (o) o->world().Destroy(o);
}
void Destroy(Component* c) {
  if (c && c->alive()) c->world().Destroy(c);
}

// ---- objects ----

Object* World::Create(std::string name, Object* parent) {
  auto o = std::unique_ptr<Object>(new Object(*this, std::move(name)));
  Object* p = o.get();
  // The object's own position in objects_; Destroy relies on it to remove without a search.
  p->index_ = objects_.size();
  p->scene_ = currentScene_;
  objects_.push_back(std::move(o));
  if (parent) {
    p->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&p->transform_);
    p->scene_ = parent->scene_;
    p->activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return p;
}

Object* World::CloneTree(const Object& src, Transform* parent) {
  Object* o = Create(src.name, parent ? &parent->object() : nullptr);
  o->tag = src.tag;
  o->layer = src.layer;
  o->activeSelf_ = src.activeSelf_;
  o->activeInHierarchy_ = false;  // activated once the whole copy exists
  o->transform_.SetLocalPose(src.transform_.localPosition(), src.transform_.localRotation());
  o->transform_.SetLocalScale(src.transform_.localScale());
  for (auto& c : src.components_)
    if (c->alive()) c->CloneInto(*o);
  for (Transform* ch : src.transform_.children()) CloneTree(ch->object(), &o->transform_);
  return o;
}

Object* World::Instantiate(const Object& original, Transform* parent) {
  Object* o = CloneTree(original, parent);
  bool wantActive = original.activeSelf_;
  o->activeSelf_ = false;
  if (wantActive) o->SetActive(true);
  return o;
}

void World::DontDestroyOnLoad(Object* o) {
  if (!o || !o->alive()) return;
  while (o->parent()) o = o->parent();
  // The whole tree is marked, not just the root, so a child detached later is still kept.
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    x->scene_ = kKeptScene;
    for (Transform* c : x->transform_.children()) stack.push_back(&c->object());
  }
}

// Skips inactive objects. Destroy moves the last object into the gap it leaves, so among equal
// names the one found need not be the oldest.
Object* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->alive() && o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->alive() && o->activeInHierarchy() && o->tag == tag) return o.get();
  return nullptr;
}

void World::QueueStart(Component* c) {
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStarts_.emplace_back(c);
  }
}

void World::Register(Component* c) {
  if (c->registered_) return;
  c->registered_ = true;
  // Bit k of callbacks_ selects list k, in RunList's numbering: a value of 5 puts the component in
  // list 0 for Update and list 2 for FixedUpdate.
  for (int k = 0; k < 3; ++k)
    if (c->callbacks_ & (1u << k)) {
      c->listIndex_[k] = static_cast<int>(lists_[k].size());
      lists_[k].push_back(c);
    }
}

void World::Unregister(Component* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  for (int k = 0; k < 3; ++k)
    if (c->listIndex_[k] >= 0) {
      // The slot is emptied, not erased, because RunList may be walking this list and an erase
      // would make it skip an entry.
      lists_[k][c->listIndex_[k]] = nullptr;
      c->listIndex_[k] = -1;
      listDirty_[k] = true;
    }
}

void World::TrimLists() {
  for (int k = 0; k < 3; ++k) {
    if (!listDirty_[k]) continue;
    std::erase(lists_[k], nullptr);
    // Entries behind a gap have moved: [A, null, B] becomes [A, B], and B's index goes from 2 to
    // 1.
    for (size_t i = 0; i < lists_[k].size(); ++i) lists_[k][i]->listIndex_[k] = static_cast<int>(i);
    listDirty_[k] = false;
  }
}

// Wakes components first and then children. Awake runs once in a component's life, OnEnable
// follows, and Start is only queued. The loops use indexes and test the state again after
// callbacks, since a callback may add components, destroy this object or switch it off.
void World::ActivateTree(Object* o) {
  o->activeInHierarchy_ = true;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!c->alive()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!o->activeInHierarchy_ || !o->alive()) return;  // a callback switched it off again
    if (c->alive() && c->enabled_ && !c->registered_) {
      Register(c);
      c->OnEnable();
      QueueStart(c);
    }
  }
  for (size_t i = 0; i < o->transform_.children().size(); ++i) {
    Object& ch = o->transform_.children()[i]->object();
    if (ch.activeSelf_ && !ch.activeInHierarchy_ && o->activeInHierarchy_) ActivateTree(&ch);
  }
}

// The flag drops before any callback runs. registered_ picks the components that were enabled, so
// OnDisable pairs with OnEnable, while routines stop for disabled components as well.
void World::DeactivateTree(Object* o) {
  o->activeInHierarchy_ = false;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->registered_) {
      Unregister(c);
      c->OnDisable();
    }
    StopRoutines(c);
  }
  for (size_t i = 0; i < o->transform_.children().size(); ++i) {
    Object& ch = o->transform_.children()[i]->object();
    if (ch.activeInHierarchy_) DeactivateTree(&ch);
  }
}

void World::DestroyTree(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (Transform* c : o->transform_.children()) DestroyTree(&c->object(), out);
}

void World::Destroy(Object* o) {
  if (!o || !o->alive()) return;
  std::vector<Object*> tree;
  DestroyTree(o, tree);
  if (Transform* p = o->transform_.parent_) {
    std::erase(p->children_, &o->transform_);
    o->transform_.parent_ = nullptr;
  }
  for (Object* x : tree) {
    for (auto& c : x->components_) {
      Unregister(c.get());
      StopRoutines(c.get());
      c->Expire();
    }
    x->Expire();
    // Swap it out of the live list; the memory lives until the frame ends.
    size_t i = x->index_;
    std::unique_ptr<Object> keep = std::move(objects_[i]);
    // With five objects and i = 1, the one at 4 moves to slot 1 and its index_ becomes 1; if i is
    // the last slot, it is just popped.
    if (i + 1 != objects_.size()) {
      objects_[i] = std::move(objects_.back());
      objects_[i]->index_ = i;
    }
    objects_.pop_back();
    dying_.push_back(std::move(keep));
  }
}

void World::Destroy(Component* c) {
  if (!c || !c->alive()) return;
  Object* o = c->object_;
  Unregister(c);
  StopRoutines(c);
  c->Expire();
  for (size_t i = 0; i < o->components_.size(); ++i)
    if (o->components_[i].get() == c) {
      // Ownership moves before the erase, which would otherwise free a component whose code may be
      // running right now.
      dyingComponents_.push_back(std::move(o->components_[i]));
      o->components_.erase(o->components_.begin() + static_cast<long>(i));
      break;
    }
}

void World::FinishObject(Object* o) {
  // Destroy leaves this flag as it was, so it still tells whether OnDisable is owed. Components
  // that never awoke get neither callback.
  bool wasActive = o->activeInHierarchy_;
  o->activeInHierarchy_ = false;
  for (auto& c : o->components_) {
    if (wasActive && c->awoken_ && c->enabled_) c->OnDisable();
    if (c->awoken_) c->OnDestroy();
  }
}

void World::RunDestruction() {
  // Callbacks may destroy more; keep going until nothing is left.
  int round = 0;
  for (; round < kMaxDestructionRounds && (!dying_.empty() || !dyingComponents_.empty()); ++round) {
    // Taken out so that a Destroy from a callback adds to the emptied lists for the next round,
    // not to the ones being walked.
    auto objs = std::move(dying_);
    dying_.clear();
    auto comps = std::move(dyingComponents_);
    dyingComponents_.clear();
    // Components go before objects, because this loop reads the activity of their object, which
    // FinishObject clears and objs.clear() frees.
    for (auto& c : comps) {
      if (c->awoken_ && c->enabled_ && c->object_->activeInHierarchy_) c->OnDisable();
      if (c->awoken_) c->OnDestroy();
    }
    for (auto& o : objs) FinishObject(o.get());
    comps.clear();
    objs.clear();
  }
  if (round == kMaxDestructionRounds && (!dying_.empty() || !dyingComponents_.empty()))
    Log::Error(
        Cat("destruction: callbacks kept destroying for ", kMaxDestructionRounds, " rounds; the rest goes next frame"));
}

void World::DestroyAllNotKept() {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->parent() && o->scene_ != kKeptScene) roots.push_back(o.get());
  for (Object* r : roots) Destroy(r);
}

// ---- systems ----

int World::AddSystem(Phase phase, std::function<void()> fn, int order) {
  auto& v = systems_[static_cast<int>(phase)];
  int id = nextSystem_++;
  v.push_back({id, order, std::move(fn)});
  // A stable sort keeps systems of equal order in the sequence they were added: orders 0, 10, 0
  // run as first, third, second.
  std::stable_sort(v.begin(), v.end(), [](const System& a, const System& b) { return a.order < b.order; });
  return id;
}

void World::RemoveSystem(int id) {
  for (auto& v : systems_) std::erase_if(v, [id](const System& s) { return s.id == id; });
}

void World::RunSystems(Phase p) {
  auto& v = systems_[static_cast<int>(p)];
  for (size_t i = 0; i < v.size(); ++i) {
    // Runs a copy, because the system may add or remove systems and so move or free the stored
    // function.
    auto fn = v[i].fn;
    fn();
  }
}

// ---- the frame ----

void World::Tick() {
  double now = clock_->Now();
  // A negative lastClock_ means no tick has happened yet; the first frame then gets a delta of 0.
  double dt = lastClock_ < 0 ? 0 : now - lastClock_;
  lastClock_ = now;
  Frame(dt);
}

void World::RunPendingStarts() {
  int round = 0;
  for (; round < kMaxStartRounds && !pendingStarts_.empty(); ++round) {
    auto list = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& r : list) {
      Component* c = r.get();
      if (!c) continue;
      // Cleared before the tests below, so QueueStart accepts the component again when it is next
      // enabled.
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
      c->started_ = true;
      c->Start();
    }
  }
  if (round == kMaxStartRounds && !pendingStarts_.empty())
    Log::Warn(
        Cat("starts: components kept creating components for ", kMaxStartRounds, " rounds; the rest start next frame"));
}

void World::RunList(int k) {
  // The count is fixed on entry, so components registered during the pass wait for the next one.
  size_t n = lists_[k].size();
  for (size_t i = 0; i < n && i < lists_[k].size(); ++i) {
    Component* c = lists_[k][i];
    if (!c || !c->started_) continue;
    switch (k) {
      case 0:
        c->Update();
        break;
      case 1:
        c->LateUpdate();
        break;
      default:
        c->FixedUpdate();
        break;
    }
  }
}

void World::Frame(double realDelta) {
  World* prev = gCurrent;
  gCurrent = this;
  // Written this way round so that NaN becomes 0 as well as negative values.
  if (!(realDelta >= 0)) realDelta = 0;
  TimeState& t = time_;
  // The cap applies before the scale: a real delta of 0.5 with a maximum of 0.1 and a scale of 2
  // gives 0.2, while the unscaled clock still moves by 0.5.
  double scaled = std::min<double>(realDelta, t.maximumDeltaTime) * t.timeScale;
  t.unscaledDeltaTime = static_cast<float>(realDelta);
  t.unscaledTime += realDelta;
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;
  ++t.frameCount;

  RunSystems(Phase::Input);
  RunSystems(Phase::Network);
  RunPendingStarts();

  // Fixed steps catch game time up in steps of fixedDeltaTime.
  float frameDelta = t.deltaTime;
  int steps = 0;
  // With a step of 0.02, fixedTime 1.00 and time 1.05, two steps reach 1.04 and a third would pass
  // the present. The 0.01 left over makes fixedInterpolation 0.5.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + kTimeSlack && steps < kMaxFixedStepsPerFrame) {
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    RunList(2);
    RunSystems(Phase::FixedPhysics);
    RunSystems(Phase::FixedContacts);
    RunRoutines(false, true);
    t.inFixedStep = false;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame && t.fixedTime + t.fixedDeltaTime <= t.time + kTimeSlack) {
    Log::Warn(Cat("fixed steps: ", t.time - t.fixedTime, " s behind after ", kMaxFixedStepsPerFrame,
                  " steps; dropping the rest"));
    t.fixedTime = t.time;
  }
  t.deltaTime = frameDelta;
  t.fixedInterpolation =
      t.fixedDeltaTime > 0 ? Clamp01(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime)) : 0;

  RunPendingStarts();
  RunList(0);
  RunTimedCalls(timed_, t.time);
  RunTimedCalls(timedReal_, t.unscaledTime);
  RunRoutines(false, false);
  RunSystems(Phase::Tween);
  RunSystems(Phase::Animation);
  RunList(1);
  RunSystems(Phase::Render);
  RunSystems(Phase::EndOfFrame);
  RunRoutines(true, false);
  RunDestruction();
  TrimLists();
  // Comes last, so that a scene change does not tear objects down while a list or a routine pass
  // is under way.
  scenes_.Step();
  gCurrent = prev ? prev : this;
}

// ---- timed calls ----

void World::Invoke(Component* owner, std::string name, float delay, float rate, std::function<void()> fn,
                   bool realTime) {
  if (!owner || !owner->alive() || !fn) return;
  if (!std::isfinite(delay) || delay < 0) delay = 0;
  // A negative rate means a single call. A rate of 0 would be due again at the same instant
  // without end, so tiny values, and infinite ones, become 0.0001 s.
  if (rate >= 0 && (!std::isfinite(rate) || rate < 1e-4f)) rate = 1e-4f;
  auto call = std::make_unique<TimedCall>();
  call->due = (realTime ? time_.unscaledTime : time_.time) + delay;
  call->seq = ++seq_;
  call->name = std::move(name);
  call->fn = std::move(fn);
  call->rate = rate;
  call->slot = owner->slot();
  call->gen = owner->generation();
  call->owner = owner;
  call->real = realTime;
  call->cancelled = std::make_shared<bool>(false);
  (realTime ? timedReal_ : timed_).push(call.get());
  timedStore_.push_back(std::move(call));
}

void World::RunTimedCalls(Heap& heap, double now) {
  int runs = 0;
  while (!heap.empty() && heap.top()->due <= now + kTimeSlack) {
    TimedCall* c = heap.top();
    heap.pop();
    bool live = !*c->cancelled && detail::Resolve(c->slot, c->gen);
    if (live) {
      if (c->rate >= 0) {
        // Counted from the due time, not from now, so repeats do not drift: due 1.0 with rate 0.5
        // at time 2.1 runs for 1.0, 1.5 and 2.0 in one frame.
        c->due += c->rate;
        c->seq = ++seq_;
        heap.push(c);
        auto fn = c->fn;
        fn();
      } else {
        *c->cancelled = true;
        auto fn = std::move(c->fn);
        fn();
      }
    } else {
      *c->cancelled = true;
    }
    if (++runs > kMaxTimedRunsPerFrame) {
      Log::Error("timed calls: too many due in one frame; the rest wait");
      break;
    }
  }
  // Forget finished calls now and then.
  if (timedStore_.size() > 64 && timedStore_.size() > 2 * (timed_.size() + timedReal_.size())) {
    // The heaps still point at the entries erased here, so they have to be replaced before
    // anything reads them.
    std::erase_if(timedStore_, [](const std::unique_ptr<TimedCall>& c) { return *c->cancelled; });
    // Rebuild the heaps without the cancelled entries still inside them.
    Heap a, b;
    for (auto& c : timedStore_) (c->real ? b : a).push(c.get());
    timed_ = std::move(a);
    timedReal_ = std::move(b);
  }
}

// Only sets the flag; the entry leaves its heap when it comes due or when RunTimedCalls next
// clears out finished calls. Resolving slot and generation keeps a new component at a reused
// address from matching old calls.
void World::CancelInvoke(const Component* owner, std::string_view name, bool all) {
  for (auto& c : timedStore_)
    if (c->owner == owner && detail::Resolve(c->slot, c->gen) && (all || c->name == name)) *c->cancelled = true;
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
  for (auto& c : timedStore_)
    if (!*c->cancelled && c->owner == owner && detail::Resolve(c->slot, c->gen) && c->name == name) return true;
  return false;
}

// ---- routines ----

RoutineId World::StartRoutine(Component* owner, Routine r) {
  if (r.done()) return 0;
  if (!owner || !owner->isActiveAndEnabled()) {
    // A routine cannot run on an inactive object.
    return 0;
  }
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextRoutine_++;
  e->top = std::move(r);
  e->owner = owner;
  e->ownerRaw = owner;
  detail::AdoptChain(e->top.handle(), &e->root);
  RoutineId id = e->id;
  routines_.push_back(std::move(e));
  return id;
}

// Only marks the routine, which may be the one running; RunRoutines frees it after its pass.
void World::StopRoutine(RoutineId id) {
  for (auto& e : routines_)
    if (e->id == id) e->stopped = true;
}

void World::StopRoutines(const Component* owner) {
  for (auto& e : routines_)
    if (e->ownerRaw == owner) e->stopped = true;
}

size_t World::routineCount() const {
  size_t n = 0;
  for (auto& e : routines_)
    if (!e->stopped && !e->top.done()) ++n;
  return n;
}

// Called once in each fixed step, once after the updates and once at the end of the frame; the two
// flags say which, and a routine moves only in the pass its wait belongs to.
void World::RunRoutines(bool endOfFrame, bool fixed) {
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->stopped || e->top.done()) continue;
    if (!e->owner.get() || !e->owner->object().activeInHierarchy()) {
      e->stopped = true;
      continue;
    }
    // The leaf is the innermost routine, the one that really waits. It is read again on each pass
    // because nested routines come and go.
    auto leaf = Routine::Handle::from_address(e->root.leaf.address());
    auto& p = leaf.promise();
    bool ready = false;
    switch (p.wait) {
      case detail::WaitKind::None:
        ready = !endOfFrame && !fixed;
        break;
      case detail::WaitKind::Seconds:
        ready = !endOfFrame && !fixed && time_.time >= p.due - kTimeSlack;
        break;
      case detail::WaitKind::RealSeconds:
        ready = !endOfFrame && !fixed && time_.unscaledTime >= p.due - kTimeSlack;
        break;
      case detail::WaitKind::Frames:
        ready = !endOfFrame && !fixed && static_cast<double>(time_.frameCount) >= p.due;
        break;
      case detail::WaitKind::Until:
        ready = !endOfFrame && !fixed && (!p.pred || p.pred());
        break;
      case detail::WaitKind::While:
        ready = !endOfFrame && !fixed && (!p.pred || !p.pred());
        break;
      case detail::WaitKind::EndOfFrame:
        ready = endOfFrame;
        break;
      case detail::WaitKind::FixedStep:
        ready = fixed;
        break;
      case detail::WaitKind::Child:
        ready = false;
        break;
    }
    if (!ready) continue;
    // Reset before resuming, since the body sets its next wait on the way and a later reset would
    // wipe it out.
    p.wait = detail::WaitKind::None;
    p.pred = nullptr;
    leaf.resume();
  }
  // Drop finished and stopped routines; their frames go with them.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped || e->top.done(); });
}

// ---- scenes ----

void Scenes::Register(SceneInfo info) {
  // Replacing in place keeps pendingInfo_ valid, so a load already waiting builds the newer entry.
  for (auto& s : infos_)
    if (s.name == info.name) {
      s = std::move(info);
      return;
    }
  infos_.push_back(std::move(info));
}

bool Scenes::Has(const std::string& name) const {
  return std::any_of(infos_.begin(), infos_.end(), [&](const SceneInfo& s) { return s.name == name; });
}

std::shared_ptr<SceneLoad> Scenes::Load(const std::string& name) {
  for (auto& s : infos_)
    if (s.name == name) {
      if (pending_) pending_->done = true;  // replaced by the newer request
      pending_ = std::make_shared<SceneLoad>();
      pending_->name = name;
      pendingInfo_ = static_cast<size_t>(&s - infos_.data());
      pendingFrames_ = 0;
      return pending_;
    }
  Log::Error(Cat("scenes: no scene named '", name, "'"));
  return nullptr;
}

std::shared_ptr<SceneLoad> Scenes::Load(int buildIndex) {
  for (auto& s : infos_)
    if (s.buildIndex == buildIndex && buildIndex >= 0) return Load(s.name);
  Log::Error(Cat("scenes: no scene with build index ", buildIndex));
  return nullptr;
}

void Scenes::Step() {
  if (!pending_) return;
  // The first step after a request only reports progress, so the load happens at the end of the
  // following frame.
  if (++pendingFrames_ < 2) {
    pending_->progress = 0.5f;
    return;
  }
  auto load = pending_;
  // A copy, found by index: a registration, while the load waits or by the
  // scene's own builder, may move the list.
  const SceneInfo info = infos_[pendingInfo_];
  // Cleared before any callback runs, so a Load from OnDestroy or from the builder becomes a new
  // request and is not lost.
  pending_.reset();
  pendingInfo_ = 0;
  world_.DestroyAllNotKept();
  world_.RunDestruction();
  int handle = world_.nextSceneHandle_++;
  world_.sceneIndices_.push_back({handle, info.buildIndex});
  std::erase_if(world_.sceneIndices_, [&](const std::pair<int, int>& p) {
    return p.first != kKeptScene && p.first != handle && p.first == world_.currentScene_;
  });
  // Must be set before build, as Create stamps new objects with it.
  world_.currentScene_ = handle;
  activeName_ = info.name;
  activeIndex_ = info.buildIndex;
  load->progress = 0.9f;
  if (info.build) info.build(world_);
  load->progress = 1;
  load->done = true;
  load->ok = true;
  OnSceneLoaded(activeName_);
}

}  // namespace ravik
