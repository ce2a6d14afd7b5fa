/*
 * Converts a template's imported animations into AnimationClip objects keyed by clip name.
 * Channels stop referring to nodes by index and carry the node's path instead.
 */
#include "engine/assets/model_animation.hpp"

#include "engine/core/text.hpp"

namespace ravik {

std::map<std::string, std::shared_ptr<AnimationClip>> ModelClips(const ModelTemplate& model) {
  std::map<std::string, std::shared_ptr<AnimationClip>> out;
  for (size_t i = 0; i < model.animations.size(); ++i) {
    const AnimClipData& a = model.animations[i];
    auto clip = std::make_shared<AnimationClip>();
    // An unnamed clip is called after its index, such as "clip2" for the third.
    clip->name = a.name.empty() ? Cat("clip", i) : a.name;
    clip->length = a.length;
    for (const AnimChannel& c : a.channels) {
      AnimationClip::Channel ch;
      ch.path = model.PathOf(c.node);
      ch.property = c.path == AnimPath::Position   ? AnimationClip::Property::Position
                    : c.path == AnimPath::Rotation ? AnimationClip::Property::Rotation
                                                   : AnimationClip::Property::Scale;
      ch.times = c.times;
      if (c.interpolation == AnimInterpolation::CubicSpline) {
        // Keeps the middle of each in-tangent, value, out-tangent triple: indices 1, 4, 7. That
        // leaves one value per key, matching times.
        for (size_t k = 1; k < c.values.size(); k += 3) ch.values.push_back(c.values[k]);
      } else {
        ch.values = c.values;
      }
      clip->channels.push_back(std::move(ch));
    }
    // If two clips share a name, the later one replaces the earlier.
    out[clip->name] = clip;
  }
  return out;
}

}  // namespace ravik
