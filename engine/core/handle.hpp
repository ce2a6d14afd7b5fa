// Generation-checked references to objects and components.
//
//   Ref<Wheel> w = wheelPtr;          // from a live pointer
//   if (Wheel* p = w.get()) p->Spin();
//   Destroy(wheel);                    // from now on w.get() == nullptr
//
// Every `Tracked` thing owns a slot in one table; destroying it bumps the
// slot's generation, so old references read as empty and never dangle.
// A raw pointer from `get()` is good until the end of the frame at most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ravik {

class Tracked {
 public:
  Tracked();
  virtual ~Tracked();
  // A copy is a new thing with a slot of its own.
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return gen_; }
  // False once destruction has been asked for (the memory may live on until
  // the end of the frame).
  bool alive() const { return alive_; }

 protected:
  // Ends every reference to this at once.
  void Expire();

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
  bool alive_ = true;
};

namespace detail {
Tracked* Resolve(uint32_t slot, uint32_t gen);
size_t LiveTrackedCount();
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p && p->alive()) {
      slot_ = p->slot();
      gen_ = p->generation();
    }
  }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const {
    if (!slot_) return nullptr;
    Tracked* t = detail::Resolve(slot_, gen_);
    return t ? static_cast<T*>(t) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { slot_ = gen_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace ravik
