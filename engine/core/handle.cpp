/*
 * Lets a handle find out whether its object still exists. Each `Tracked` object takes a slot in
 * one shared table and remembers the slot's generation; `Resolve` returns the object only while
 * both match.
 */
#include "engine/core/handle.hpp"

#include <vector>

namespace ravik {
namespace {

struct Slot {
  Tracked* ptr = nullptr;
  uint32_t gen = 1;
};

struct Table {
  std::vector<Slot> slots{1};  // slot 0 means "none"
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& T() {
  static Table t;
  return t;
}

}  // namespace

Tracked::Tracked() {
  Table& t = T();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[slot_].ptr = this;
  gen_ = t.slots[slot_].gen;
  ++t.live;
}

void Tracked::Expire() {
  // A second call, as when the destructor follows an explicit `Expire`, must not free the slot
  // twice.
  if (!alive_) return;
  alive_ = false;
  Table& t = T();
  Slot& s = t.slots[slot_];
  s.ptr = nullptr;
  // After this, a handle to slot 5, generation 1 finds generation 2 and resolves to null, even
  // once the slot is reused.
  ++s.gen;
  t.free.push_back(slot_);
  --t.live;
}

Tracked::~Tracked() { Expire(); }

namespace detail {
Tracked* Resolve(uint32_t slot, uint32_t gen) {
  Table& t = T();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.gen == gen ? s.ptr : nullptr;
}
size_t LiveTrackedCount() { return T().live; }
}  // namespace detail

}  // namespace ravik
