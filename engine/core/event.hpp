// Events that call their subscribers in the order they subscribed.
//
//   Event<int> OnChangeGear;
//   Connection c = OnChangeGear.Connect([](int g) { ... });
//   OnChangeGear.Connect(this, &Car::OnGear);   // ends when `this` dies
//   OnChangeGear(3);
//
// A subscription is a `Connection`: destroying the event, disconnecting, or
// destroying the component it was made for ends it, so an event never calls
// into a destroyed component. Subscribing, unsubscribing and raising again
// while the event runs are all allowed; a subscriber added during a raise is
// first called by the next raise.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"

namespace ravik {

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Ends a subscription when asked. Copyable; any copy can end it.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventStateBase> s, uint64_t id) : state_(std::move(s)), id_(id) {}
  void Disconnect() {
    if (auto s = state_.lock()) s->Remove(id_);
    state_.reset();
  }
  bool Connected() const { return !state_.expired(); }

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  uint64_t id_ = 0;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = {}; }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::move(o.c_);
      o.c_ = {};
    }
    return *this;
  }
  ScopedConnection& operator=(Connection c) {
    c_.Disconnect();
    c_ = std::move(c);
    return *this;
  }
  ~ScopedConnection() { c_.Disconnect(); }
  void Disconnect() { c_.Disconnect(); }

 private:
  Connection c_;
};

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() : s_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Connection Connect(Fn fn) { return Add(std::move(fn), nullptr); }

  // Tied to `owner`: never called once `owner` is destroyed.
  template <class O>
  Connection Connect(O* owner, void (O::*method)(Args...)) {
    Ref<O> ref(owner);
    return Add(
        [ref, method](Args... a) {
          if (O* o = ref.get()) (o->*method)(a...);
        },
        owner);
  }
  template <class O, class F>
  requires std::is_invocable_v<F, Args...> Connection Connect(O* owner, F fn) { return Add(std::move(fn), owner); }

  void operator()(Args... args) { Invoke(args...); }
  void Invoke(Args... args) {
    std::shared_ptr<State> keep = s_;  // the event may be destroyed by a subscriber
    ++keep->depth;
    size_t n = keep->subs.size();
    for (size_t i = 0; i < n && i < keep->subs.size(); ++i) {
      Sub& sub = keep->subs[i];
      if (sub.dead) continue;
      if (sub.owned && !detail::Resolve(sub.ownerSlot, sub.ownerGen)) {
        sub.dead = true;
        continue;
      }
      Fn fn = sub.fn;  // the list may grow while it runs
      fn(args...);
    }
    if (--keep->depth == 0) keep->Compact();
  }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (auto& s : s_->subs)
      if (!s.dead && (!s.owned || detail::Resolve(s.ownerSlot, s.ownerGen))) ++n;
    return n;
  }
  bool HasSubscribers() const { return SubscriberCount() > 0; }
  void Clear() {
    for (auto& s : s_->subs) s.dead = true;
    if (s_->depth == 0) s_->Compact();
  }

 private:
  struct Sub {
    uint64_t id;
    Fn fn;
    bool owned = false;
    uint32_t ownerSlot = 0, ownerGen = 0;
    bool dead = false;
  };
  struct State : detail::EventStateBase {
    std::vector<Sub> subs;
    uint64_t nextId = 1;
    int depth = 0;
    void Remove(uint64_t id) override {
      for (auto& s : subs)
        if (s.id == id) s.dead = true;
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(subs, [](const Sub& s) { return s.dead; });
    }
  };

  Connection Add(Fn fn, const Tracked* owner) {
    Sub s{s_->nextId++, std::move(fn)};
    if (owner) {
      s.owned = true;
      s.ownerSlot = owner->slot();
      s.ownerGen = owner->generation();
    }
    s_->subs.push_back(std::move(s));
    return Connection(s_, s_->subs.back().id);
  }

  std::shared_ptr<State> s_;
};

}  // namespace ravik
