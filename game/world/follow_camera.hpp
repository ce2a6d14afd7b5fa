// A camera rig that follows a point: the walker's third-person camera sits
// `distance` behind its follow point along the point's facing, pulled in
// where a wall is in the way; the first-person one sits on the point.
//
//   auto* rig = tpsCam->AddComponent<FollowCamera>();
//   rig->follow = inputs->cameraPos; rig->distance = 3.2f;
//
// It moves in the late frame, after the walker has turned its camera target.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/physics/physics_world.hpp"

namespace ravik {

class FollowCamera : public Component {
 public:
  Ref<Object> follow;
  float distance = 0;       // m behind the point; 0 sits on it
  float wallMargin = 0.2f;  // m kept off a wall between the point and the camera
  LayerMask obstacles = kAllLayers;
  void LateUpdate() override;
};

}  // namespace ravik
