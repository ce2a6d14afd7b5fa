// A template's animations as clips for the Animator.
//
//   auto clips = ModelClips(*content->Template("garage_door"));
//   ctl->AddState("Open", clips.at("Open"));
//   root->AddComponent<Animator>(ctl);     // on the object BuildModel returned
//
// Channel paths run from the template's root ("door/hinge"), so the animator
// belongs on the root object. Step keys play as linear; cubic-spline keys
// keep their values and drop their tangents.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/assets/model.hpp"

namespace ravik {

std::map<std::string, std::shared_ptr<AnimationClip>> ModelClips(const ModelTemplate& model);

}  // namespace ravik
