// car_shot [OUT.png] [MODEL] [view=side|rear|wheel] [SLOT=OPTION ...]: spawns a car, stores the
// given options under its owned copy, lets the load timeline dress it and
// saves a three-quarter picture. A look at what the binder and the slot
// model really put on a car.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "car_scene.hpp"
#include "engine/core/text.hpp"
#include "engine/anim/animation.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/shown_options.hpp"
#include "game/modification/slot_model.hpp"
#include "scenes/car/car_object.hpp"
#include "vehicle/core/car_models.hpp"

using namespace ravik;

// Each failure has its own exit code: 1 for no window, 2 for content that did not open in time, 3
// for a bad argument, 4 when no pixels could be read and 5 when the output stream has failed.
int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "car.png";
  int model = 0;
  if (argc > 2) ParseInt(argv[2], model);
  auto win = Window::Open({.width = 1280, .height = 720, .hidden = true, .vsync = false});
  if (!win) return 1;
  test::CarScene scene((std::filesystem::temp_directory_path() / Cat("ravik-car-shot-", getpid())).string());
  auto renderer = RenderSystem::Install(scene.world, *win);
  InstallAnimation(scene.world);
  Object* sunObj = scene.world.Create("Sun");
  auto* sun = sunObj->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->shadows = true;
  sun->intensity = 2.6f;
  sunObj->transform().SetRotation(Environment::SunRotation(15.5f, 35, 55));
  Environment::Get().sun = sun;
  if (!scene.WaitForContent()) return 2;

  scene.prefs.SetString(keys::kSavedFlag, "a");
  scene.prefs.SetString(keys::kActiveOwnedCar, "CAR_SHOT_0");
  // A copy has saved data once its front-bumper key exists.
  scene.prefs.SetInt("onTamponIDCAR_SHOT_0_DATA2", 0);
  // The default three-quarter view. A view argument replaces it, and the last one given wins.
  Vec3 eye{4.2f, 1.7f, 5.2f};
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "view=side") {
      eye = {6.5f, 0.7f, 0};
      continue;
    }
    if (a == "view=rear") {
      eye = {-3.5f, 1.6f, -5.5f};
      continue;
    }
    if (a == "view=wheel") {
      eye = {2.4f, 0.5f, 1.9f};
      continue;
    }
    if (a == "view=driver") {
      eye = {-2.6f, 1.3f, 0.6f};
      continue;
    }
    size_t eq = a.find('=');
    int v = 0;
    // An argument without an equals sign yields a null slot, and the test below then stops before
    // it computes eq + 1 from a position that was not found.
    const SlotInfo* s = eq == std::string::npos ? nullptr : FindSlot(a.substr(0, eq));
    if (!s || !ParseInt(a.substr(eq + 1), v)) {
      std::fprintf(stderr, "not a SLOT=OPTION: %s\n", a.c_str());
      return 3;
    }
    // The options go into the store before the car is spawned, under the owned copy named above,
    // so that loading finds them. For a slot the key is its selection key followed by the copy's
    // name and DATA2.
    scene.prefs.SetInt(Cat(s->selectionKey, "CAR_SHOT_0_DATA2"), v);
  }
  // Long bodies (the lorry, the coaches) are seen from further off.
  eye *= std::max(1.f, CarModels::Get(model).length / 4.6f);
  SpawnedCar car = SpawnPlayerCar(scene.world, model, {0, 0, 0}, Quat(1, 0, 0, 0));
  Object* camObj = scene.world.Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* camera = camObj->AddComponent<Camera>();
  camera->fieldOfView = 40;
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = 500;
  camObj->transform().SetPosition(eye);
  // The target follows from the eye after scaling. At a scale of 1 the wheel view (height 0.5)
  // looks at a front corner, the rear and driver views (x of -3.5 and -2.6) take the second point,
  // and the side and default views aim at the middle.
  camObj->transform().LookAt(eye.y < 0.6f ? Vec3(0.8f, 0.3f, 1.3f)
                             : eye.x < -2 ? Vec3(-0.4f, 0.8f, -0.2f)
                                          : Vec3(0, 0.6f, 0));
  // Three seconds at 60 frames a second give the timed loading steps room to finish before
  // anything is read back.
  for (int f = 0; f < 60 * 3; ++f) {
    scene.world.Frame(1 / 60.0);
    win->Swap();
  }
  // Two reports are printed: the options shown, in message order, and then the slots whose stored
  // field is not 0, with their option counts. Comparing them tells a choice that was stored from
  // one that is really on the car.
  const auto shown = ShownOptions(*car.slots);
  std::string line;
  for (int v : shown) line += Cat(v, " ");
  std::printf("shown: %s\n", line.c_str());
  for (const SlotInfo* s : SlotsByMessage())
    if (car.slots->Field(*s) != 0)
      std::printf("%s = %d of %d\n", std::string(s->field).c_str(), car.slots->Field(*s), car.slots->OptionCount(*s));
  auto px = renderer->ReadPixels();
  if (!px) return 4;
  auto bytes = px->EncodePNG();
  std::ofstream f(out, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  renderer.reset();
  return f ? 0 : 5;
}
