// The driving scene's settings and ways out, as the map builds them: the
// pause panel on Escape (settings, lighting, outside links, the garage and
// quitting), the graphics panel over GrafficSettings, the lighting panel,
// the language choice, the four skies and the weathers with their rain and
// snow, the version and connection warnings, and the city stage's lights.
//
//   DrivingSettingsParts parts{...};
//   BuildDrivingSettings(host, parts);
#pragma once

#include <memory>

namespace ravik {

class GameHost;
class Object;
class Camera;
class Light;
class AudioClip;
class NEW_RAVIK_DrivingScene;
class dil_Secme_Panel;

struct DrivingSettingsParts {
  Object* canvas = nullptr;    // where the panels go; none: a canvas of their own over the HUD
  Object* sceneObj = nullptr;  // the driving scene's object
  NEW_RAVIK_DrivingScene* scene = nullptr;
  Camera* camera = nullptr;
  Light* sun = nullptr;
  Object* map = nullptr;  // the placed map (its stage, its roads)
  bool snowMap = false;
  std::shared_ptr<AudioClip> rainClip, snowClip, stageMusic;
};

void BuildDrivingSettings(GameHost& host, const DrivingSettingsParts& parts);

// The language panel (one button a language) under `parent`, hidden; its
// back button hides it. With `askOnFirstStart` it opens on the very first
// start. Returns the panel.
Object* BuildLanguagePanel(Object* parent, dil_Secme_Panel& language, bool askOnFirstStart);

// The version warning and the connection warning, under `canvas`; neither
// takes a tap meant for what lies under it except its own button.
void BuildServiceWarnings(GameHost& host, Object* canvas, Object& rules);

}  // namespace ravik
