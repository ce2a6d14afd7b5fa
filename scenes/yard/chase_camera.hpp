// Follows a target from behind and above, with a drag to look around and the
// wheel to come closer: the yard's camera.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {
class Object;
namespace yard {

class ChaseCamera : public Component {
 public:
  Ref<Object> target;
  float distance = 7;     // m behind
  float height = 2.3f;    // m above
  float smoothTime = 0.15f;

  void LateUpdate() override;

 private:
  Vec3 velocity_{0};
  float orbit_ = 0;  // degrees, from dragging
};

}  // namespace yard
}  // namespace ravik
