/*
 * Swings a panel between its rotation at Awake and openDegrees, moving linear progress towards the
 * target each frame.
 */
#include "game/modification/panel_hinge.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/core/transform.hpp"

namespace ravik {

void PanelHinge::Awake() { closed_ = transform().localRotation(); }

void PanelHinge::Update() {
  if (t_ == target_) return;
  float step = Time::deltaTime() / kSwingSeconds;
  t_ = target_ > t_ ? std::min(target_, t_ + step) : std::max(target_, t_ - step);
  // Smoothstep: a t_ of 0.25 gives 0.15625, so a 60-degree panel stands at 9.375 degrees.
  float eased = t_ * t_ * (3 - 2 * t_);
  transform().SetLocalRotation(glm::angleAxis(glm::radians(openDegrees * eased), glm::normalize(axis)) * closed_);
}

}  // namespace ravik
