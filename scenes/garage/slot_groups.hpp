// The modification menu's groups of slots, as the player sees them.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/modification/slot_catalogue.hpp"

namespace ravik::garage {

struct SlotGroup {
  std::string_view name;  // shown on the tab
  std::string_view id;    // the tab's control name
};

inline constexpr std::array<SlotGroup, 7> kSlotGroups = {{
    {"Ön", "Front"},
    {"Yan", "Side"},
    {"Arka", "Rear"},
    {"Cam", "Glass"},
    {"Kabin", "Cabin"},
    {"Işıklar", "Lights"},
    {"Sürücü", "Driver"},
}};

// The group a slot belongs to, from what it customises.
int GroupOf(const SlotInfo& slot);
// The slots of a group that have a menu handler, in table order.
std::vector<const SlotInfo*> SlotsOfGroup(int group);
// A short name for a slot's button.
std::string_view SlotLabel(const SlotInfo& slot);

}  // namespace ravik::garage
