#include "game/modification/slot_catalogue.hpp"

namespace ravik {

const SlotInfo* FindSlot(std::string_view field) {
  for (const SlotInfo& s : kSlots)
    if (s.field == field) return &s;
  return nullptr;
}

const SlotInfo* SlotOfKind(int kind) {
  if (kind < 0 || kind >= kItemTypeCount) return nullptr;
  return &kSlots[static_cast<size_t>(kind)];
}

const std::array<const SlotInfo*, kSlotCount>& SlotsByMessage() {
  static const auto order = [] {
    std::array<const SlotInfo*, kSlotCount> a{};
    for (const SlotInfo& s : kSlots) a[static_cast<size_t>(s.msg - 1)] = &s;
    return a;
  }();
  return order;
}

const std::array<const SlotInfo*, 91>& SlotsByLoad() {
  static const auto order = [] {
    std::array<const SlotInfo*, 91> a{};
    for (const SlotInfo& s : kSlots)
      if (s.load > 0) a[static_cast<size_t>(s.load - 1)] = &s;
    return a;
  }();
  return order;
}

}  // namespace ravik
