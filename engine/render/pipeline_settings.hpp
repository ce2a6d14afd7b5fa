// How much the renderer does: the quality levels the settings screen moves.
//
//   PipelineSettings& p = PipelineSettings::Get();
//   p.renderScale = 0.8f;             // 3D drawn at 80 %, then scaled up
//   p.shadowDistance = 70; p.shadowCascades = 3;
//   p.additionalLights = 4;
//   p.bloom.enabled = true;
//
// Read every frame; changes apply from the next frame. Reset with
// Statics::ResetAll().
#pragma once

namespace ravik {

enum class ToneMapping { None, Aces };

struct PipelineSettings {
  static PipelineSettings& Get();

  float renderScale = 1;  // 0.2..2 of the screen's pixels, for the 3D passes
  // As the settings screen's first-run level: 70 m in three cascades.
  float shadowDistance = 70;     // metres from the camera; 0 turns sun shadows off
  int shadowCascades = 3;        // 1..4
  int shadowResolution = 1024;   // pixels a cascade side
  int additionalLights = 4;      // point and spot lights per object, 0..8
  float lodBias = 1;             // > 1 keeps detailed levels longer
  int maximumLodLevel = 0;       // levels below this are never drawn
  int anisotropicFiltering = 0;  // 0 off, else the maximum degree

  struct Bloom {
    bool enabled = true;
    float threshold = 1.3f;  // linear brightness where glow starts (sunlit white is about 1.5)
    float intensity = 0.5f;
    float scatter = 0.7f;  // 0..1, how wide the glow spreads
  } bloom;
  ToneMapping toneMapping = ToneMapping::Aces;
  bool edgeSmoothing = true;  // post-process anti-aliasing

  void Reset() { *this = PipelineSettings(); }
};

}  // namespace ravik
