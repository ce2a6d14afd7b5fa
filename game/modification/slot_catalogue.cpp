/*
 * Looks up rows of the constant table kSlots and hands out pointers into it, so a caller owns
 * nothing and frees nothing. The two orderings are built once, on first use, by putting a row at
 * its 1-based position minus one; the menu list is collected anew per call.
 */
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
    // Needs msg to run through 1..97 without repeats: a repeat would leave a null entry elsewhere,
    // and a 0 would wrap to a huge index.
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

std::vector<const SlotInfo*> SlotsOfGroup(SlotGroup g) {
  std::vector<const SlotInfo*> out;
  for (const SlotInfo& s : kSlots)
    if (s.InMenu() && s.group == g) out.push_back(&s);
  return out;
}

}  // namespace ravik
