// What every job on the map shares: who may set one off, buttons that a job
// binds while it runs, and the balance text the panels show.
//
//   if (!TouchedByLocalPlayer(other, {"FM"})) return;     // a remote copy, or not the car body
//   BindRunTime(acceptButton, this, [this] { StartGorev(); });  // replaces the last job's binding
//   ShowBalance(lvlText);
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Button;
class Collider;
class Object;
class Text;
class Zelto_CarControllerV3;

// Online and offline share one rule: a touch counts when the game is not in
// a room, or when the touching car or walker is owned here. Remote copies
// only receive. The car hub above the collider says both; a walker that has
// left its car asks `walkerOwnedHere` (set by online play; offline: yes).
struct MissionTouch {
  static inline std::function<bool(const Object& walker)> walkerOwnedHere;
};
bool TouchedByLocalPlayer(const Collider& other, std::initializer_list<std::string_view> tags);

// The car controller above a collider, or null.
Zelto_CarControllerV3* CarAbove(const Collider& other);

// A button's binding made while the game runs: a new one replaces the last
// (so each press acts once, for the job that bound it last); bindings made
// in the scene stay. The binding ends with `owner`.
void BindRunTime(const Ref<Button>& button, Component* owner, std::function<void()> fn);
void UnbindRunTime(const Ref<Button>& button);

void SetShown(const Ref<Object>& o, bool on);
void SetShown(const std::vector<Ref<Object>>& list, bool on);
// The money balance in its default number text (nothing without a text or a balance).
void ShowBalance(const Ref<Text>& text);

}  // namespace ravik
