/*
 * Keeps the shared list of enabled lights: enabling adds a light, disabling or destroying takes it
 * out, and direction comes from its transform.
 */
#include "engine/render/light.hpp"

#include "engine/core/object.hpp"
#include "engine/render/detail/registry.hpp"

namespace ravik {

using Lights = detail::Registry<Light>;

Light::~Light() { Lights::Remove(this); }
void Light::OnEnable() { Lights::Add(this); }
void Light::OnDisable() { Lights::Remove(this); }
const std::vector<Light*>& Light::all() { return Lights::list(); }
Vec3 Light::direction() const { return transform().forward(); }

}  // namespace ravik
