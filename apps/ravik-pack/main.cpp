// ravik-pack: builds every generated template, picture and sound and writes
// config.dat; `--show NAME` renders one template to a PNG to look at.
//
//   ravik-pack --out build/bin/config.dat
//   ravik-pack --show car_04 --view front --shot police.png
//   ravik-pack --show car_00 --option onTampon=3 --option jant=2
#include "collect.hpp"
#include "render_show.hpp"

#include "content/mesh/preview.hpp"
#include "content/pack/zip_writer.hpp"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

using namespace ravik;
using namespace ravik::content;

namespace {

// Renders one template to a PNG and returns 0, or 1 with a message on stderr. The scene is changed
// first: skin, open panels, then the guest. The camera is settled in steps where later ones win:
// the named view, --eye and --at, the anchor, and last the focus, which keeps the direction it
// finds. The game's renderer draws the picture unless software is set; if it fails, the software
// rasteriser is tried.
int Show(const std::string& name, const std::string& view, const std::string& shot, bool night,
         const std::vector<std::string>& options, int width, int height, const std::string& focus, bool software,
         const std::string& with, float distance, const std::string& skin, bool open, const std::string& anchor,
         const std::vector<float>& eye, const std::vector<float>& at) {
  std::optional<Scene> scene = BuildTemplate(name);
  if (!scene) {
    std::fprintf(stderr, "ravik-pack: no template called %s\n", name.c_str());
    return 1;
  }
  if (!skin.empty()) {
    // Dress the body's paint in a packed skin picture, to check the UV layout.
    auto bytes = PackedPicture("pictures/" + skin + ".jpg");
    if (!bytes) bytes = PackedPicture("pictures/" + skin + ".png");
    int paint = scene->FindMaterial("paint");
    if (!bytes || paint < 0) {
      std::fprintf(stderr, "ravik-pack: no skin picture %s (or no paint on %s)\n", skin.c_str(), name.c_str());
      return 1;
    }
    // A JPEG file starts with 0xff and a PNG with 0x89, so one byte tells them apart. This has to
    // be read before the bytes are moved into the image below.
    bool jpeg = bytes->size() > 2 && (*bytes)[0] == 0xff;
    scene->materials[paint].texture = scene->AddImage({skin, jpeg ? "image/jpeg" : "image/png", std::move(*bytes)});
    // White, so that a colour multiplied with the picture leaves it unchanged.
    scene->materials[paint].color = {1, 1, 1, 1};
  }
  if (open) {
    // Swing every hinged panel to its open angle.
    for (Node& n : scene->nodes)
      if (n.extras.contains("hinge")) {
        auto a = n.extras["axis"];
        Vec3 axis(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
        // Multiplying on the left turns the panel after its own rotation, so the axis is in the
        // parent's frame and must have unit length. The translation stays, so the panel swings
        // about the node's origin, which has to lie on the hinge.
        n.rotation = glm::angleAxis(glm::radians(n.extras["openDegrees"].get<float>()), axis) * n.rotation;
      }
  }
  if (!with.empty()) {
    // Put another template (a car in the garage) at the place's car point, or the origin.
    std::optional<Scene> guest = BuildTemplate(with);
    if (!guest) {
      std::fprintf(stderr, "ravik-pack: no template called %s\n", with.c_str());
      return 1;
    }
    int at = scene->Find("car_spawn");
    // Column 3 of a world matrix is the position. The spawn point's rotation is not used, so the
    // guest is not turned to match it.
    Vec3 pos = at >= 0 ? Vec3(scene->WorldMatrix(at)[3]) : Vec3(0);
    // Merged after the skin and the hinges, so those change the main template and not the guest.
    scene->Merge(*guest, scene->root, pos);
  }
  std::map<std::string, int> chosen;
  for (const std::string& o : options) {
    auto eq = o.find('=');
    if (eq == std::string::npos) continue;
    // "onTampon=3" stores 3 under onTampon, and a repeated list keeps its last value. Text without
    // '=' is skipped above; a value that is not a number makes stoi throw, which main reports.
    chosen[o.substr(0, eq)] = std::stoi(o.substr(eq + 1));
  }
  // Taken after the merge, since adding nodes could move the storage that this reference points
  // into.
  const Node& root = scene->nodes[scene->root];
  float length = root.extras.value("length", 6.f), height3 = root.extras.value("height", 1.5f);
  PreviewCamera cam;
  // The views below scale with the length, but never by less than 3, so the camera does not crowd
  // a small template. A length of 4.4 puts the front camera at x 2.42 and z 4.62.
  float d = std::max(length, 3.f);
  cam.night = night;
  // Front looks from +z and rear from -z. The 0.01 in the top view keeps the line of sight from
  // being exactly vertical, where a look-at with y up has no sideways direction.
  if (view == "front")
    cam = {{d * 0.55f, height3 * 0.9f, d * 1.05f}, {0, height3 * 0.45f, 0}, 32, night};
  else if (view == "rear")
    cam = {{-d * 0.6f, height3 * 1.0f, -d * 1.05f}, {0, height3 * 0.45f, 0}, 32, night};
  else if (view == "side")
    cam = {{-d * 1.5f, height3 * 0.55f, 0}, {0, height3 * 0.45f, 0}, 32, night};
  else if (view == "top")
    cam = {{0.01f, d * 2.2f, 0}, {0, 0, 0}, 40, night};
  else if (view == "cabin") {
    int hood = scene->Find("HoodCamera");
    // Local to this branch and hides the parameter of the same name. Without a HoodCamera node,
    // the view starts 1.2 above the origin.
    Vec3 eye = hood >= 0 ? Vec3(scene->WorldMatrix(hood)[3]) : Vec3(0, 1.2f, 0);
    cam = {eye + Vec3(0.1f, 0.0f, -0.1f), eye + Vec3(0.1f, -0.35f, 1), 70, night};
  } else if (view == "map") {
    // This view and the next two use fixed scene coordinates, not the template's size, so they
    // suit scenes laid out around those points.
    cam = {{0.01f, 900, -250}, {0, 0, 0}, 60, night};
  } else if (view == "street") {
    cam = {{30, 14, -60}, {0, 2, 40}, 55, night};
  } else if (view == "showroom") {
    cam = {{4.6f, -9.15f, 5.2f}, {0, -9.95f, 0}, 42, night};
  } else {
    // Three-quarter lands here, and so does a name that matches no view, without an error.
    cam = {{-d * 0.85f, height3 * 1.1f, d * 0.85f}, {0, height3 * 0.4f, 0}, 32, night};
  }
  // A place seen from a spot of its own: from the road at eye height, say.
  if (eye.size() == 3) cam.eye = {eye[0], eye[1], eye[2]};
  // Independent of --eye: giving one of them keeps the other half of the named view.
  if (at.size() == 3) cam.target = {at[0], at[1], at[2]};
  if (!anchor.empty()) {
    // The showroom camera: at (0, 0.5, -2) in the anchor's axes, looking at it.
    int a = scene->Find(anchor);
    if (a < 0) {
      std::fprintf(stderr, "ravik-pack: %s has no anchor %s\n", name.c_str(), anchor.c_str());
      return 1;
    }
    Mat4 m = scene->WorldMatrix(a);
    cam.target = Vec3(m[3]);
    // The w of 1 makes the matrix apply its translation too, so the offset follows the anchor's
    // position and turn.
    cam.eye = Vec3(m * Vec4(0, 0.5f, -2, 1));
    cam.fovDegrees = 45;
  }
  if (!focus.empty()) {
    int f = scene->Find(focus);
    if (f < 0) {
      std::fprintf(stderr, "ravik-pack: %s has no node %s\n", name.c_str(), focus.c_str());
      return 1;
    }
    Vec3 at = Vec3(scene->WorldMatrix(f)[3]);
    // Unit vector from the target back to the eye, so the two must differ. It keeps the viewing
    // angle chosen so far, an anchor's included, while the camera moves to the given distance from
    // the node.
    Vec3 dir = glm::normalize(cam.eye - cam.target);
    cam.target = at;
    cam.eye = at + dir * distance;
  }
  auto filter = [&](const Scene& s, int node) {
    const Node& n = s.nodes[node];
    if (n.extras.contains("option") && n.extras.contains("slot")) {
      // The list is the node's name up to the first '_', or the whole name if there is none:
      // "onTampon_3" gives onTampon. A list that was not chosen shows option 0.
      std::string list = n.name.substr(0, n.name.find('_'));
      int want = chosen.count(list) ? chosen[list] : 0;
      if (n.extras["option"].get<int>() != want) return false;
      return true;
    }
    return DefaultPreviewFilter(s, node);
  };
  std::string out = shot.empty() ? name + ".png" : shot;
  // The same choice in the form RenderShow takes. Nodes starting with interior_ answer to the list
  // aracIcModifiye, whatever follows in their name. Testing count before indexing keeps the map
  // from gaining entries.
  auto shown = [&](const std::string& node, int option) {
    std::string list = node.substr(0, node.find('_'));
    if (node.rfind("interior_", 0) == 0) list = "aracIcModifiye";
    return option == (chosen.count(list) ? chosen[list] : 0);
  };
  // A missing template entry reads as an empty string, so such a scene gets no ground.
  bool ground = root.extras.value("template", "") == "car" || root.extras.value("template", "") == "person";
  if (!software && RenderShow(*scene, cam, width, height, out, ground, shown)) {
    std::printf("%s\n", out.c_str());
    return 0;
  }
  if (!WritePreviewPng(*scene, cam, width, height, out, filter)) {
    std::fprintf(stderr, "ravik-pack: could not write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Builds the game's content file config.dat"};
  std::string out, show, view = "three-quarter", shot, focus, with, skin, anchor;
  bool night = false, list = false, software = false, open = false;
  int width = 960, height = 540;
  float distance = 1.6f;
  std::vector<std::string> options;
  std::vector<float> eye, at;
  app.add_option("--out", out, "where to write config.dat (default: beside this program)");
  app.add_option("--show", show, "render one template to a PNG instead");
  app.add_option("--view", view, "front, rear, side, top, cabin, map, street, showroom or three-quarter");
  app.add_option("--shot", shot, "the PNG to write with --show (default NAME.png)");
  app.add_option("--option", options, "LIST=INDEX: show that option of a slot (e.g. onTampon=2)");
  app.add_option("--focus", focus, "aim the --show camera at this node");
  app.add_option("--anchor", anchor, "look from the showroom camera of this camera anchor (e.g. onTamponCam)");
  app.add_option("--skin", skin, "dress the car in a packed skin picture (e.g. body_skin_racing)");
  app.add_option("--distance", distance, "how far --focus stands back, metres");
  app.add_option("--with", with, "show another template with it (a car in the garage)");
  // Three values split at commas, so the vector holds either none or three when Show checks its
  // size.
  app.add_option("--eye", eye, "X,Y,Z: where the --show camera stands")->expected(3)->delimiter(',');
  app.add_option("--at", at, "X,Y,Z: what the --show camera looks at")->expected(3)->delimiter(',');
  app.add_option("--width", width);
  app.add_option("--height", height);
  app.add_flag("--night", night, "light the preview as night");
  app.add_flag("--open", open, "show doors, bonnet and boot open");
  app.add_flag("--list", list, "print the template names");
  app.add_flag("--software", software, "draw --show with the small software rasteriser instead of the game's renderer");
  // On a bad argument or --help, this macro prints the text and returns from main.
  CLI11_PARSE(app, argc, argv);
  try {
    // --list wins over --show, and either one ends the program before anything is packed.
    if (list) {
      for (const auto& n : TemplateNames()) std::printf("%s\n", n.c_str());
      return 0;
    }
    if (!show.empty())
      return Show(show, view, shot, night, options, width, height, focus, software, with, distance, skin, open, anchor,
                  eye, at);
    if (out.empty()) out = (std::filesystem::path(argv[0]).parent_path() / "config.dat").string();
    auto start = std::chrono::steady_clock::now();
    // The game opens the file as config.dat and derives the prefix from that
    // name, so the bytes are the same wherever --out puts them.
    std::vector<uint8_t> bytes = WriteContentFile("config.dat", CollectContent());
    // Written beside the target and renamed afterwards, so a write error found below leaves an
    // existing config.dat as it was.
    std::string tmp = out + ".tmp";
    {
      // The block closes the stream, flushing its buffer, before the rename.
      std::ofstream f(tmp, std::ios::binary);
      f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!f) {
        std::fprintf(stderr, "ravik-pack: could not write %s\n", tmp.c_str());
        return 1;
      }
    }
    // Replaces an existing file. Both names are in one directory, so no copy between file systems
    // is needed; a failure throws and is reported below.
    std::filesystem::rename(tmp, out);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("ravik-pack: wrote %s, %.1f MB in %.1f s\n", out.c_str(), bytes.size() / 1e6, secs);
    return 0;
  } catch (const std::exception& e) {
    // Also catches what the generators throw. The content is built before the temporary file is
    // opened, so a refused model writes nothing.
    std::fprintf(stderr, "ravik-pack: %s\n", e.what());
    return 1;
  }
}
