// Builds without the renderer make objects without renderers.
#include "engine/assets/model_objects.hpp"

namespace ravik::detail {

void AttachRenderers(Object&, const std::shared_ptr<const ModelTemplate>&, int) {}

}  // namespace ravik::detail
