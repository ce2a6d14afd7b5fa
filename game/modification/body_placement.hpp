// CarBodyPlacement: what every per-car component needs to know of the body
// loader (game/flow/body_loader.hpp): its completion signal and the placed
// body. The slot model and the customisation loader sit below the game flow
// and see the loader through this base.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Object;

class CarBodyPlacement : public Component {
 public:
  // Raised once the body is placed (and bound); the start signal of every
  // per-car component.
  Event<> OnBundleLoadComplete;
  Event<float, std::string> OnProgressUpdated;  // 0..1 and a status text
  Ref<Object> instantiatedObject;               // the body placed last
};

}  // namespace ravik
