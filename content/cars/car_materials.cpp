/*
 * Registers the set of named materials a car is drawn with and returns their scene indices, which
 * mesh code then passes around as plain integers. Most entries go through one small helper that
 * fills in defaults; the two that need a texture and no helper, the plate and the contact shadow,
 * are built by hand. The row decides just two things here: the paint colour and whether the bright
 * trim is chrome or black. Textures for the tyre and the main lamp lenses are attached to
 * materials already stored in the scene.
 */
#include "content/cars/car_materials.hpp"

#include "content/cars/textures.hpp"

namespace ravik::content {

CarMaterials AddCarMaterials(Scene& s, const CarRow& row) {
  CarMaterials m{};
  // The defaults are a black emission and no blending, so a call that stops after the roughness
  // gives an opaque surface that does not glow.
  auto add = [&](const char* name, Color c, float metal, float rough, Color emissive = {0, 0, 0, 1},
                 bool blend = false) { return s.AddMaterial(Material::Plain(name, c, metal, rough, emissive, blend)); };
  m.paint = add("paint", {row.paint[0], row.paint[1], row.paint[2], 1}, 0.3f, 0.18f);
  // Alpha 0.45 needs the blend flag passed as well, and the black emission is spelled out only to
  // reach that last argument.
  m.glass = add("glass", {0.08f, 0.1f, 0.12f, 0.45f}, 0.0f, 0.05f, {0, 0, 0, 1}, true);
  m.trim = add("trim_black", {0.025f, 0.025f, 0.028f, 1}, 0.0f, 0.5f);
  m.chrome = add("chrome", {0.9f, 0.9f, 0.92f, 1}, 1.0f, 0.12f);
  m.underside = add("underside", {0.03f, 0.03f, 0.03f, 1}, 0.0f, 0.9f);
  m.gap = add("panel_gap", {0.01f, 0.01f, 0.01f, 1}, 0.0f, 0.9f);
  m.interior = add("interior", {0.16f, 0.15f, 0.14f, 1}, 0.0f, 0.7f);
  m.interiorDark = add("interior_dark", {0.04f, 0.04f, 0.045f, 1}, 0.0f, 0.6f);
  m.seat = add("seat", {0.09f, 0.08f, 0.08f, 1}, 0.0f, 0.8f);
  m.dial = add("dial_face", {0.02f, 0.02f, 0.025f, 1}, 0.0f, 0.4f);
  m.headLens = add("lamp_head", {0.9f, 0.92f, 0.95f, 1}, 0.2f, 0.05f, {0.15f, 0.15f, 0.15f, 1});
  m.tailLens = add("lamp_tail", {0.6f, 0.02f, 0.02f, 1}, 0.1f, 0.1f, {0.05f, 0, 0, 1});
  m.indicatorLens = add("lamp_indicator", {0.9f, 0.45f, 0.02f, 1}, 0.1f, 0.1f);
  m.reverseLens = add("lamp_reverse", {0.85f, 0.85f, 0.85f, 1}, 0.1f, 0.1f);
  m.fogLens = add("lamp_fog", {0.95f, 0.9f, 0.6f, 1}, 0.1f, 0.1f);
  m.lampHousing = add("lamp_housing", {0.08f, 0.08f, 0.09f, 1}, 0.6f, 0.3f);
  Material plate;
  plate.name = "plate";
  plate.texture = s.AddImage({"plate", "image/png", PlatePng()});
  m.plate = s.AddMaterial(plate);
  m.tyre = add("tyre", {0.085f, 0.085f, 0.085f, 1}, 0.0f, 0.85f);
  // The helper takes no texture, so the picture is set afterwards through the returned index. The
  // material must therefore already be in s.materials at this point.
  s.materials[m.tyre].texture = s.AddImage({"tyre_rubber", "image/png", TyrePng()});
  // The lamp glass shows its reflector and cells; the lamps still drive the
  // whole lens's glow.
  s.materials[m.headLens].texture = s.AddImage({"lens_head", "image/png", LensPng(true)});
  s.materials[m.tailLens].texture = s.AddImage({"lens_tail", "image/png", LensPng(false)});
  m.rim = add("rim", {0.75f, 0.76f, 0.78f, 1}, 0.9f, 0.25f);
  m.disc = add("brake_disc", {0.35f, 0.34f, 0.33f, 1}, 0.9f, 0.45f);
  m.caliper = add("caliper", {0.6f, 0.05f, 0.03f, 1}, 0.2f, 0.4f);
  Material shadow;
  shadow.name = "contact_shadow";
  shadow.color = {0, 0, 0, 1};
  shadow.blend = true;
  shadow.texture = s.AddImage({"contact_shadow", "image/png", ShadowPng()});
  m.shadow = s.AddMaterial(shadow);
  m.speaker = add("speaker", {0.05f, 0.05f, 0.06f, 1}, 0.3f, 0.4f);
  m.sirenBlue = add("siren_blue", {0.05f, 0.15f, 0.9f, 0.9f}, 0.0f, 0.1f, {0, 0, 0.3f, 1});
  m.sirenRed = add("siren_red", {0.9f, 0.05f, 0.05f, 0.9f}, 0.0f, 0.1f, {0.3f, 0, 0, 1});
  m.carbon = add("carbon", {0.05f, 0.05f, 0.055f, 1}, 0.4f, 0.2f);
  // This is an alias and adds no material: bright equals either the chrome or the trim index. A
  // change to that material therefore shows on window surrounds and on the other parts that use
  // it.
  m.bright = row.chromeTrim ? m.chrome : m.trim;
  m.rubber = add("rubber", {0.02f, 0.02f, 0.022f, 1}, 0.0f, 0.85f);
  const Color accents[6] = {{0.8f, 0.05f, 0.05f, 1}, {0.95f, 0.75f, 0.05f, 1}, {0.05f, 0.35f, 0.8f, 1},
                            {0.9f, 0.9f, 0.9f, 1},   {0.1f, 0.6f, 0.2f, 1},    {0.85f, 0.35f, 0.05f, 1}};
  const char* names[6] = {"accent_red",   "accent_yellow", "accent_blue",
                          "accent_white", "accent_green",  "accent_orange"};
  // The order is part of the contract, because the part options pick accents by number: 0 is red,
  // 1 yellow, 2 blue, 3 white, 4 green and 5 orange.
  for (int i = 0; i < 6; ++i) m.accent[i] = add(names[i], accents[i], 0.2f, 0.35f);
  return m;
}

}  // namespace ravik::content
