/*
 * Builds the GLSL ES 3.00 source text of every program the renderer uses, by joining string
 * pieces; nothing here calls GL. Vertex() and Fragment() each pick the pieces for a kind: first
 * Header() with the version line and feature defines, then where needed the shared Frame block and
 * helper functions, and last the body with main(). Each piece relies on names declared by the ones
 * before it, so their order matters. For the surface kinds both stages must be asked for with the
 * same bits, because the defines decide which varyings one stage writes and the other reads.
 */
#include "engine/render/detail/shaders.hpp"

#include "engine/core/text.hpp"

namespace ravik::shaders {

namespace {

// Shared by every program: the per-camera block. Its layout is mirrored by
// FrameBlock in the renderer.
const char* kFrameBlock = R"(
layout(std140) uniform Frame {
  mat4 uViewProj;
  mat4 uShadowMat;       // world to the first cascade's light space (-1..1)
  vec4 uCascadeScale[4];  // first cascade's light space to each cascade's atlas uv and depth
  vec4 uCascadeOffset[4];
  vec4 uCameraPos;       // xyz; w 1 for orthographic views
  vec4 uCamForward;      // xyz
  vec4 uSunDir;          // xyz towards the sun
  vec4 uSunColor;        // rgb times intensity
  vec4 uAmbSky;
  vec4 uAmbEquator;
  vec4 uAmbGround;
  vec4 uFogColor;        // rgb; w mode: 0 off, 1 linear, 2 exp, 3 exp2
  vec4 uFogParams;       // density, start, end, 1 / (end - start)
  vec4 uCascadeFar;      // view depth where each cascade ends
  vec4 uCascadeTexel;    // world size of a shadow texel in each cascade
  vec4 uShadowParams;    // atlas texel width, cascades, unused, fade start
  vec4 uReflParams;      // intensity, largest mip, shadow strength, atlas texel height
  vec4 uSkyZenith;
  vec4 uSkyHorizon;
  vec4 uSkyGround;
  vec4 uSkyGlow;         // rgb glow round the sun; w its tightness
  vec4 uSunDisc;         // rgb; w cos of the disc radius
  vec4 uSkyHorizonAway;  // the horizon opposite the sun
  mat4 uInvViewProj;
};
)";

// Sky colour for a unit direction d, read from the Frame block alone, so it must follow
// kFrameBlock. The max() guards keep a straight-up view or an overhead sun from dividing by zero;
// the flat direction then becomes zero and toward settles at 0.5. Upwards the blend reaches the
// zenith colour exactly at h = 1; downwards the fourth root times 1.2 reaches the full ground
// colour at about h = -0.48. The glow's extra low part is 1 at the horizon and gone from |h| =
// 0.4. uSunDisc.w must stay below 1, as smoothstep is undefined when its edges meet.
const char* kSkyFunction = R"(
vec3 SkyColor(vec3 d) {
  float h = d.y;
  // The horizon is warmest under the sun and coolest opposite it.
  vec2 flat_ = d.xz * inversesqrt(max(dot(d.xz, d.xz), 1e-6));
  vec2 sunFlat = uSunDir.xz * inversesqrt(max(dot(uSunDir.xz, uSunDir.xz), 1e-6));
  float toward = dot(flat_, sunFlat) * 0.5 + 0.5;
  vec3 horizon = mix(uSkyHorizonAway.rgb, uSkyHorizon.rgb, toward * toward);
  vec3 col;
  float up = sqrt(abs(h));
  col = h >= 0.0 ? mix(horizon, uSkyZenith.rgb, up) : mix(horizon, uSkyGround.rgb, clamp(sqrt(up) * 1.2, 0.0, 1.0));
  float sd = max(dot(d, uSunDir.xyz), 0.0);
  float low = 1.0 - clamp(abs(h) * 2.5, 0.0, 1.0);
  // pow(sd, n) near sd = 1 is close to exp2(n (sd - 1) / ln 2).
  col += uSkyGlow.rgb * exp2(uSkyGlow.w * 1.4427 * (sd - 1.0)) * (0.35 + 0.65 * low);
  col += uSkyGlow.rgb * 0.25 * (sd * sd * sd) * low;
  col += uSunDisc.rgb * smoothstep(uSunDisc.w, mix(uSunDisc.w, 1.0, 0.35), sd);
  return col;
}
)";

// Vertex stage of every surface kind. What it writes under a define must match what the fragment
// pieces read under the same define, or the program does not link. The normal is normalised before
// uShadowMat turns it, so that vShadowN stands for one metre of push in the first cascade's units.
// vDepth is measured along the camera's forward axis, not as a distance, to compare directly with
// uCascadeFar. Linear fog from 50 to 250 has uFogParams.w = 0.005, so a vertex 150 away gets (150
// - 50) * 0.005 = 0.5. Normals and tangents leave here unnormalised; the fragment stage does that
// after interpolation.
const char* kMaterialVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aTangent;
in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 _BaseMap_ST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
#ifdef VCOLOR
out vec4 vColor;
#endif
out float vFog;
#ifdef NORMALMAP
out vec4 vTangent;
#endif
#ifdef SHADOWS
out vec3 vShadow;
out vec3 vShadowN;
out float vDepth;
#endif

// Fog per vertex: smooth enough over our triangle sizes and far cheaper
// than per pixel on a software renderer.
float FogAmount(vec3 wp) {
  if (uFogColor.w < 0.5) return 0.0;
  float dist = length(wp - uCameraPos.xyz);
  if (uFogColor.w < 1.5) return clamp((dist - uFogParams.y) * uFogParams.w, 0.0, 1.0);
  if (uFogColor.w < 2.5) return 1.0 - exp(-uFogParams.x * dist);
  float k = uFogParams.x * dist;
  return 1.0 - exp(-k * k);
}

void main() {
  vec4 wp = uModel * vec4(aPosition, 1.0);
  vFog = FogAmount(wp.xyz);
#ifdef SHADOWS
  vShadow = (uShadowMat * wp).xyz;
  vShadowN = mat3(uShadowMat) * normalize(uNormalMat * aNormal);
  vDepth = dot(wp.xyz - uCameraPos.xyz, uCamForward.xyz);
#endif
  vWorldPos = wp.xyz;
  vNormal = uNormalMat * aNormal;
  vUV = aUV * _BaseMap_ST.xy + _BaseMap_ST.zw;
#ifdef VCOLOR
  vColor = aColor;
#endif
#ifdef NORMALMAP
  vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w);
#endif
  gl_Position = uViewProj * wp;
}
)";

// What the material vertex stage hands every surface fragment.
const char* kMaterialInputs = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
#ifdef VCOLOR
in vec4 vColor;
#else
const vec4 vColor = vec4(1.0);
#endif
)";

// Lighting helpers for the lit, glass and unlit bodies; they need kFrameBlock and kMaterialInputs
// ahead of them. Shadow() finds its cascade by counting the ends a point has passed: with ends 10,
// 30 and 80, depth 40 gives 1 + 1 + 0 = 2, the third cascade. Ends beyond the count are set to
// 1e30 so they never add to it. Cascade 3 then maps to the tile at (0.5, 0.5). Light falloff hits
// zero at the range: with range 10 and distance 5, f = 1 - 25 * 0.01 = 0.75. The loop stops at 8
// lights, the size of the uniform arrays.
const char* kLitCommon = R"(
uniform highp sampler2DShadow uShadowMap;
uniform mediump samplerCube uReflection;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz; w 1 / range^2
uniform vec4 uLightColor[8];  // rgb times intensity; w 0 point, 1 spot
uniform vec4 uLightDir[8];    // xyz spot direction; w cos outer
uniform vec4 uLightSpot[8];   // x 1 / (cos inner - cos outer)

const float PI = 3.14159265;

#ifdef SHADOWS
in vec3 vShadow;
in vec3 vShadowN;
in float vDepth;
#endif

// The cascades share one light rotation, so each is a scale and offset of
// the first one's coordinates, which arrive from the vertices. Picking by
// selects, not by indexing, keeps the software renderer on its fast path.
float Shadow() {
#ifdef SHADOWS
  float count = uShadowParams.y;
  float last = count < 1.5 ? uCascadeFar.x : count < 2.5 ? uCascadeFar.y : count < 3.5 ? uCascadeFar.z : uCascadeFar.w;
  if (vDepth > last) return 1.0;
  float c = min(dot(step(uCascadeFar.xyz, vec3(vDepth)), vec3(1.0)), count - 1.0);
  vec4 S = c < 0.5 ? uCascadeScale[0] : c < 1.5 ? uCascadeScale[1] : c < 2.5 ? uCascadeScale[2] : uCascadeScale[3];
  vec4 O = c < 0.5 ? uCascadeOffset[0] : c < 1.5 ? uCascadeOffset[1] : c < 2.5 ? uCascadeOffset[2] : uCascadeOffset[3];
  // Pushed out along the normal by about a texel, against acne.
  vec3 p = (vShadow + vShadowN * S.w) * S.xyz + O.xyz;
  // Keep the filter inside this cascade's tile of the atlas.
  vec2 tileSize = vec2(count > 1.5 ? 0.5 : 1.0, count > 2.5 ? 0.5 : 1.0);
  vec2 tile = vec2(c - 2.0 * floor(c * 0.5), floor(c * 0.5)) * tileSize;
  vec2 texel = vec2(uShadowParams.x, uReflParams.w);
  vec2 r = texel;
  vec2 lo = tile + texel, hi = tile + tileSize - texel;
  // Four bilinear comparisons half a texel either side of the point make a
  // smooth tent over 3x3 texels; fewer taps, or taps further apart, leave
  // stair steps along the edges.
  float s = texture(uShadowMap, vec3(clamp(p.xy + vec2(-0.5, -0.5) * r, lo, hi), p.z));
  s += texture(uShadowMap, vec3(clamp(p.xy + vec2(0.5, -0.5) * r, lo, hi), p.z));
  s += texture(uShadowMap, vec3(clamp(p.xy + vec2(-0.5, 0.5) * r, lo, hi), p.z));
  s += texture(uShadowMap, vec3(clamp(p.xy + vec2(0.5, 0.5) * r, lo, hi), p.z));
  s *= 0.25;
  float fade = clamp((vDepth - uShadowParams.w) / max(last - uShadowParams.w, 0.001), 0.0, 1.0);
  s = mix(s, 1.0, fade);
  return mix(1.0, s, uReflParams.z);
#else
  return 1.0;
#endif
}

// GGX distribution with the height-correlated visibility approximation.
vec3 Specular(vec3 N, vec3 V, vec3 L, float a, vec3 F0) {
  vec3 H = normalize(L + V);
  float NoH = max(dot(N, H), 0.0);
  float NoL = max(dot(N, L), 0.0);
  float NoV = max(dot(N, V), 1e-4);
  float LoH = max(dot(L, H), 0.0);
  float a2 = a * a;
  float d = NoH * NoH * (a2 - 1.0) + 1.0;
  float D = a2 / (PI * d * d);
  float Vis = 0.5 / mix(2.0 * NoL * NoV, NoL + NoV, a);
  float f1 = 1.0 - LoH, f2 = f1 * f1;
  vec3 F = F0 + (1.0 - F0) * (f2 * f2 * f1);
  return min(D * Vis, 64.0) * F;
}

vec2 EnvBRDF(float rough, float NoV) {
  const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
  const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
  vec4 r = rough * c0 + c1;
  float a004 = min(r.x * r.x, exp2(-9.28 * NoV)) * r.x + r.y;
  return vec2(-1.04, 1.04) * a004 + r.zw;
}

vec3 Ambient(vec3 N) {
  return N.y >= 0.0 ? mix(uAmbEquator.rgb, uAmbSky.rgb, N.y) : mix(uAmbEquator.rgb, uAmbGround.rgb, -N.y);
}

vec3 Reflection(vec3 R, float rough) {
  return textureLod(uReflection, R, rough * uReflParams.y).rgb * uReflParams.x;
}

in float vFog;
vec3 ApplyFog(vec3 col) { return mix(col, uFogColor.rgb, vFog); }

// Point and spot lights: smooth falloff to zero at their range.
vec3 PointLights(vec3 N, vec3 V, vec3 wp, vec3 diff, float a, vec3 F0) {
  vec3 sum = vec3(0.0);
#ifdef LIGHTS
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 toL = uLightPos[i].xyz - wp;
    float d2 = dot(toL, toL);
    vec3 L = toL * inversesqrt(max(d2, 1e-6));
    float NoL = dot(N, L);
    if (NoL <= 0.0) continue;
    float f = clamp(1.0 - d2 * uLightPos[i].w, 0.0, 1.0);
    float att = f * f / (1.0 + d2);
    if (uLightColor[i].w > 0.5) {
      float cd = dot(-L, uLightDir[i].xyz);
      float s = clamp((cd - uLightDir[i].w) * uLightSpot[i].x, 0.0, 1.0);
      att *= s * s;
    }
#ifdef REFLECT
    sum += (diff + Specular(N, V, L, a, F0) * PI) * uLightColor[i].rgb * (NoL * att);
#else
    sum += diff * uLightColor[i].rgb * (NoL * att);  // rough: the highlight is too faint to pay for
#endif
  }
#endif
  return sum;
}
)";

const char* kStandardFragment = R"(
#ifdef NORMALMAP
in vec4 vTangent;
uniform sampler2D _BumpMap;
uniform float _BumpScale;
#endif
uniform vec4 _BaseColor;
uniform vec4 _TintColor;
uniform vec4 _EmissionColor;
uniform float _Metallic;
uniform float _Smoothness;
uniform float _ClearCoat;
uniform float _ClearCoatSmoothness;
uniform float _Cutoff;
uniform float _Alpha;   // 1 opaque; transparent materials use base alpha
#ifdef BASEMAP
uniform sampler2D _BaseMap;
#endif
#ifdef METALMAP
uniform sampler2D _MetallicGlossMap;
#endif
#ifdef EMISSIONMAP
uniform sampler2D _EmissionMap;
#endif
out vec4 fragColor;

void main() {
  vec4 base = _BaseColor * _TintColor * vColor;
#ifdef BASEMAP
  base *= texture(_BaseMap, vUV);
#endif
#ifdef CUTOUT
  if (base.a < _Cutoff) discard;
#endif
  vec3 N = normalize(vNormal);
  if (!gl_FrontFacing) N = -N;
#ifdef NORMALMAP
  vec3 T = normalize(vTangent.xyz - N * dot(N, vTangent.xyz));
  vec3 B = cross(N, T) * vTangent.w;
  vec3 tn = texture(_BumpMap, vUV).xyz * 2.0 - 1.0;
  tn.xy *= _BumpScale;
  N = normalize(T * tn.x + B * tn.y + N * tn.z);
#endif
  float metallic = _Metallic;
  float rough = 1.0 - _Smoothness;
#ifdef METALMAP
  vec4 mr = texture(_MetallicGlossMap, vUV);
  metallic *= mr.b;
  rough *= mr.g;
#endif
  rough = clamp(rough, 0.03, 1.0);
  float a = rough * rough;
  vec3 V = normalize(uCameraPos.xyz - vWorldPos);
  if (uCameraPos.w > 0.5) V = -uCamForward.xyz;
  float NoV = max(dot(N, V), 1e-4);
  vec3 diff = base.rgb * (1.0 - metallic);
  vec3 F0 = mix(vec3(0.04), base.rgb, metallic);

  vec3 col = vec3(0.0);
  float NoL = dot(N, uSunDir.xyz);
  float sh = 1.0;
  if (NoL > 0.0) {
    sh = Shadow();
#ifdef REFLECT
    col += (diff + Specular(N, V, uSunDir.xyz, a, F0) * PI) * uSunColor.rgb * (NoL * sh);
#else
    // Rough surfaces: the sun's broad, faint highlight is left out.
    col += diff * uSunColor.rgb * (NoL * sh);
#endif
  }
  col += PointLights(N, V, vWorldPos, diff, a, F0);
  // Shadowed places lose some of their sky light too: it keeps contact.
  float ambOcc = mix(0.75, 1.0, sh);
  col += diff * Ambient(N) * ambOcc;
  vec3 R = reflect(-V, N);
#ifdef REFLECT
  vec2 ab = EnvBRDF(rough, NoV);
  col += Reflection(R, rough) * (F0 * ab.x + ab.y) * mix(0.6, 1.0, sh);
#else
  // The sky's blur at grazing angles, with a Fresnel term that roughness dulls.
  float fv = 1.0 - NoV, fv2 = fv * fv;
  vec3 fres = F0 + (1.0 - F0) * (fv2 * fv2 * fv) * (1.0 - rough) * (1.0 - rough);
  col += Ambient(R) * uReflParams.x * fres * mix(0.6, 1.0, sh);
#endif

#ifdef CLEARCOAT
  {
    float cr = clamp(1.0 - _ClearCoatSmoothness, 0.03, 1.0);
    float fc = (0.04 + 0.96 * pow(1.0 - NoV, 5.0)) * _ClearCoat;
    vec3 coat = Reflection(reflect(-V, normalize(vNormal)), cr) * mix(0.6, 1.0, sh);
    if (NoL > 0.0) coat += Specular(normalize(vNormal), V, uSunDir.xyz, cr * cr, vec3(1.0)) * PI * uSunColor.rgb * (NoL * sh);
    col = col * (1.0 - fc) + coat * fc;
  }
#endif

  vec3 emission = _EmissionColor.rgb;
#ifdef EMISSIONMAP
  emission *= texture(_EmissionMap, vUV).rgb;
#endif
  col += emission;
  col = ApplyFog(col);
  fragColor = vec4(col, mix(1.0, base.a, _Alpha));
}
)";

const char* kGlassFragment = R"(
uniform vec4 _BaseColor;
uniform float _Smoothness;
#ifdef BASEMAP
uniform sampler2D _BaseMap;
#endif
out vec4 fragColor;

// Premultiplied: the tint darkens what is behind by its alpha, the
// reflection adds on top with the Fresnel term.
void main() {
  vec4 base = _BaseColor * vColor;
#ifdef BASEMAP
  vec4 sticker = texture(_BaseMap, vUV);
  base.rgb = mix(base.rgb, sticker.rgb, sticker.a);
  base.a = max(base.a, sticker.a);
#endif
  vec3 N = normalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  vec3 V = normalize(uCameraPos.xyz - vWorldPos);
  float NoV = max(dot(N, V), 1e-4);
  float rough = clamp(1.0 - _Smoothness, 0.03, 1.0);
  float fres = 0.04 + 0.96 * pow(1.0 - NoV, 5.0);
  vec3 refl = Reflection(reflect(-V, N), rough) * fres;
  float NoL = dot(N, uSunDir.xyz);
  if (NoL > 0.0) refl += Specular(N, V, uSunDir.xyz, rough * rough, vec3(0.04)) * PI * uSunColor.rgb * NoL;
  vec3 lit = base.rgb * (Ambient(N) + uSunColor.rgb * max(NoL, 0.0));
  float alpha = clamp(base.a + fres * (1.0 - base.a), 0.0, 1.0);
  vec3 col = lit * base.a + refl;
  col = ApplyFog(col);
  fragColor = vec4(col, alpha);
}
)";

// Serves both Unlit and Emissive, told apart at run time by the _Fog uniform rather than by a
// define. Emission joins the base colour before the brightness, so _Brightness scales both. The
// cutout test comes first and sees the alpha after tint, vertex colour and map are combined. The
// alpha written is 1 when _Alpha is 0 and base.a when _Alpha is 1. Only ApplyFog() and its vFog
// input are used from kLitCommon.
const char* kUnlitFragment = R"(
uniform vec4 _BaseColor;
uniform vec4 _EmissionColor;
uniform float _Brightness;
uniform float _Alpha;
uniform float _Fog;     // 1: fogged (Unlit), 0: not (Emissive lamps glow through)
#ifdef BASEMAP
uniform sampler2D _BaseMap;
#endif
#ifdef CUTOUT
uniform float _Cutoff;
#endif
out vec4 fragColor;
void main() {
  vec4 base = _BaseColor * vColor;
#ifdef BASEMAP
  base *= texture(_BaseMap, vUV);
#endif
#ifdef CUTOUT
  if (base.a < _Cutoff) discard;
#endif
  vec3 col = (base.rgb + _EmissionColor.rgb) * _Brightness;
  if (_Fog > 0.5) col = ApplyFog(col);
  fragColor = vec4(col, mix(1.0, base.a, _Alpha));
}
)";

// A soft dark patch under a car: darkest in the middle, fading to nothing at
// the quad's edges. Drawn multiplied onto what is below.
const char* kShadowDecalFragment = R"(
uniform vec4 _BaseColor;    // rgb the shade; a its strength
uniform float _Softness;    // 0..1 of the half size that fades
#ifdef BASEMAP
uniform sampler2D _BaseMap;
#endif
out vec4 fragColor;
void main() {
  vec2 q = abs(vUV * 2.0 - 1.0);
  float soft = max(_Softness, 0.01);
  vec2 e = clamp((1.0 - q) / soft, 0.0, 1.0);
  float k = e.x * e.y;
  k = k * k * (3.0 - 2.0 * k);
#ifdef BASEMAP
  k *= texture(_BaseMap, vUV).a;
#endif
  float s = k * _BaseColor.a * vColor.a;
  fragColor = vec4(mix(vec3(1.0), _BaseColor.rgb, s), 1.0);
}
)";

// Draws casters into the shadow atlas. RenderShadows() sets uLightViewProj whenever the cascade
// changes and uModel for each caster. It stands without the Frame block, so the pass does not
// depend on what that block holds. Only the position is read and no texture is sampled, so a
// cutout material casts the shape of its whole triangles.
const char* kDepthVertex = R"(
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0)); }
)";
// Empty on purpose: the depth test writes the atlas by itself, and its framebuffer has no colour
// attachment. GLSL ES programs still need a fragment stage to link.
const char* kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole view.
const char* kFullscreenVertex = R"(
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The view ray per corner: for a perspective view it varies linearly over
// the screen, so the pixels only normalise it.
const char* kSkyVertex = R"(
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray is normalised here because interpolation leaves its length varying over the screen, and
// SkyColor() needs a unit direction. With any fog mode on, a haze hides the seam between fogged
// ground and sky: it covers 0.7 at the horizon and ends at |d.y| = 0.1. At 0.05 the smoothstep
// gives 0.5, so the haze is 0.35. Fog is mixed in after uSkyExposure, so the fog colour itself is
// not scaled by it.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform float uSkyExposure;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  vec3 col = SkyColor(d) * uSkyExposure;
  if (uFogColor.w > 0.5) col = mix(col, uFogColor.rgb, (1.0 - smoothstep(0.0, 0.1, abs(d.y))) * 0.7);
  fragColor = vec4(col, 1.0);
}
)";

// The sky straight into one face of a cube map (GL's face conventions).
const char* kSkyCubeFragment = R"(
uniform int uFace;
uniform float uFaceSize;
uniform float uSkyExposure;
out vec4 fragColor;
void main() {
  vec2 st = gl_FragCoord.xy / uFaceSize * 2.0 - 1.0;
  float s = st.x, t = st.y;
  vec3 d;
  if (uFace == 0) d = vec3(1.0, -t, -s);
  else if (uFace == 1) d = vec3(-1.0, -t, s);
  else if (uFace == 2) d = vec3(s, 1.0, t);
  else if (uFace == 3) d = vec3(s, -1.0, -t);
  else if (uFace == 4) d = vec3(s, -t, 1.0);
  else d = vec3(-s, -t, -1.0);
  fragColor = vec4(SkyColor(normalize(d)) * uSkyExposure, 1.0);
}
)";

// Quarter-size bright pass: four bilinear taps cover a 4x4 block.
const char* kPrefilterFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uTexel;     // of the source
uniform vec4 uThreshold; // threshold, knee, 1 / (4 knee), clamp
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUV + uTexel * vec2(-1.0, -1.0)).rgb;
  c += texture(uSource, vUV + uTexel * vec2(1.0, -1.0)).rgb;
  c += texture(uSource, vUV + uTexel * vec2(-1.0, 1.0)).rgb;
  c += texture(uSource, vUV + uTexel * vec2(1.0, 1.0)).rgb;
  c = min(c * 0.25, vec3(uThreshold.w));
  float br = max(c.r, max(c.g, c.b));
  float soft = clamp(br - uThreshold.x + uThreshold.y, 0.0, 2.0 * uThreshold.y);
  soft = soft * soft * uThreshold.z;
  float contrib = max(soft, br - uThreshold.x) / max(br, 1e-4);
  fragColor = vec4(c * contrib, 1.0);
}
)";

// Separable Gaussian: nine texels in five bilinear taps.
const char* kBlurFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uStep;   // texel step along the blur, times the spread
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUV).rgb * 0.2270270;
  c += texture(uSource, vUV + uStep * 1.3846154).rgb * 0.3162162;
  c += texture(uSource, vUV - uStep * 1.3846154).rgb * 0.3162162;
  c += texture(uSource, vUV + uStep * 3.2307692).rgb * 0.0702703;
  c += texture(uSource, vUV - uStep * 3.2307692).rgb * 0.0702703;
  fragColor = vec4(c, 1.0);
}
)";

// Edge smoothing (a light FXAA), bloom, exposure, ACES-like tone mapping,
// contrast and the sRGB curve, in one pass over the screen. Every texture
// read costs the software renderer dearly, so the four diagonal neighbours
// are plain texel reads and the edge blend reuses them.
const char* kCompositeFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec2 uTexel;        // of the scene
uniform float uBloomIntensity;
uniform float uExposure;
uniform float uContrast;
uniform int uToneMap;
out vec4 fragColor;

float Luma(vec3 c) { float l = dot(c, vec3(0.299, 0.587, 0.114)); return l / (1.0 + l); }

vec3 Aces(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

// The sRGB curve from three square roots (within a step of 8 bits).
vec3 ToSrgb(vec3 c) {
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return max(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0);
}

void main() {
#ifdef SCALED
  vec3 rgbM = texture(uScene, vUV).rgb;
  ivec2 p = ivec2(vUV / uTexel);
#else
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 rgbM = texelFetch(uScene, p, 0).rgb;
#endif
  vec3 col = rgbM;
#ifdef SMOOTH
  ivec2 hi = ivec2(1.0 / uTexel) - 1;
  vec3 rgbNW = texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), hi), 0).rgb;
  vec3 rgbNE = texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), hi), 0).rgb;
  vec3 rgbSW = texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), hi), 0).rgb;
  vec3 rgbSE = texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), hi), 0).rgb;
  float lNW = Luma(rgbNW), lNE = Luma(rgbNE), lSW = Luma(rgbSW), lSE = Luma(rgbSE), lM = Luma(rgbM);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  // The edge runs along `dir`; blend the neighbours that lie along it,
  // which smooths the stair steps without reading more texels.
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), ((lNW + lSW) - (lNE + lSE)));
  dir *= inversesqrt(max(dot(dir, dir), 1e-8));
  vec4 w = abs(vec4(dot(dir, vec2(-0.7071, 0.7071)), dot(dir, vec2(0.7071, 0.7071)),
                    dot(dir, vec2(-0.7071, -0.7071)), dot(dir, vec2(0.7071, -0.7071))));
  w = w * w * w * w;
  vec3 a = (rgbNW * w.x + rgbNE * w.y + rgbSW * w.z + rgbSE * w.w) / max(dot(w, vec4(1.0)), 1e-4);
  a = mix(rgbM, a, 0.5);
  // Only where the neighbours differ enough is it an edge worth smoothing.
  float edge = smoothstep(0.03, 0.08, lMax - lMin - lMax * 0.1);
  col = mix(rgbM, a, edge);
#endif
  col += texture(uBloom, vUV).rgb * uBloomIntensity;
  col *= uExposure;
  if (uToneMap != 0) col = Aces(col * 0.8);
  col = ToSrgb(clamp(col, 0.0, 1.0));
  col = clamp((col - 0.5) * uContrast + 0.5, 0.0, 1.0);
  // A little noise hides banding in the smooth sky.
  float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  col += (n - 0.5) / 255.0;
  fragColor = vec4(col, 1.0);
}
)";

// Turns feature bits into the defines that the #ifdef lines in the pieces test. A bit without a
// branch here has no effect on the source, so a new feature needs its bit, a line here and its
// #ifdef. A define that a piece does not test is harmless, which lets one set of bits go to both
// stages.
std::string Header(unsigned bits) {
  // The version line has to come before anything else in the source, so this text always leads.
  // The float precision is stated because the fragment stage has no default for it in GLSL ES. The
  // same highp in both stages also keeps the uniforms they share in agreement, as linking
  // requires.
  std::string s = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  if (bits & kBaseMap) s += "#define BASEMAP\n";
  // Needed in both stages: the vertex stage writes vTangent only under this define, and the
  // standard body reads it.
  if (bits & kNormalMap) s += "#define NORMALMAP\n";
  if (bits & kMetalMap) s += "#define METALMAP\n";
  if (bits & kEmissionMap) s += "#define EMISSIONMAP\n";
  if (bits & kCutout) s += "#define CUTOUT\n";
  // Also shared by both stages. Without it the vertex stage drops three varyings and Shadow()
  // returns 1, so callers need no test of their own.
  if (bits & kShadows) s += "#define SHADOWS\n";
  if (bits & kLights) s += "#define LIGHTS\n";
  // Pays for highlights from the sun and the point lights and for a cube map read. Without it the
  // standard body falls back to the ambient gradient with a dulled Fresnel term. The clear coat
  // reads the cube map either way.
  if (bits & kReflect) s += "#define REFLECT\n";
  if (bits & kSmooth) s += "#define SMOOTH\n";
  // For a scene texture whose size differs from the output. The centre is then sampled through
  // vUV, and its texel for the neighbours is worked out from uTexel: a scene 640 wide at vUV.x 0.5
  // gives 0.5 / (1 / 640) = 320. Without it, output pixels and scene texels must match one to one.
  if (bits & kScaled) s += "#define SCALED\n";
  if (bits & kClearCoat) s += "#define CLEARCOAT\n";
  // Left out, vColor becomes a constant white in the fragment stage, so the bodies can multiply by
  // it unconditionally.
  if (bits & kVertexColor) s += "#define VCOLOR\n";
  return s;
}

}  // namespace

// The strings are literals, valid for the whole run, and the caller must not free them.
const char* Name(Kind k) {
  switch (k) {
    case Kind::Standard:
      return "Standard";
    case Kind::Unlit:
      return "Unlit";
    case Kind::Glass:
      return "Glass";
    case Kind::Emissive:
      return "Emissive";
    case Kind::ShadowDecal:
      // The caster choice in shadows.cpp tests a material's shader against "Shadow" and "Glass" to
      // leave it out, so those spellings should be changed together with these. The depth pass has
      // a separate name, "ShadowCaster".
      return "Shadow";
    case Kind::Depth:
      return "ShadowCaster";
    case Kind::Sky:
      return "Sky";
    case Kind::SkyCube:
      return "SkyCube";
    case Kind::Prefilter:
      return "BloomPrefilter";
    case Kind::Blur:
      return "BloomBlur";
    case Kind::Composite:
      return "Composite";
    // Listed by name instead of a default, so that compilers which check enum switches can point
    // out a kind added without a name.
    case Kind::Count:
      break;
  }
  return "?";
}

// Header() returns a std::string and must stay leftmost in each sum: two bare const char* pieces
// cannot be added to each other.
std::string Vertex(Kind k, unsigned bits) {
  switch (k) {
    case Kind::Depth:
      // The bits are ignored, since this stage has no #ifdef to act on.
      return Header(0) + kDepthVertex;
    case Kind::Sky:
      return Header(0) + kFrameBlock + kSkyVertex;
    case Kind::SkyCube:
    case Kind::Prefilter:
    case Kind::Blur:
    case Kind::Composite:
      // These passes need no vertex buffer: kFullscreenVertex makes its corners from gl_VertexID.
      // Ids 0, 1 and 2 give (0,0), (2,0) and (0,2), which become (-1,-1), (3,-1) and (-1,3) on
      // screen, a triangle that covers the view with vUV running 0 to 1 across the visible part.
      return Header(0) + kFrameBlock + kFullscreenVertex;
    default:
      // Every remaining kind lands here, so a new full-screen kind needs its own case above or it
      // would be given the material stage and its attributes.
      return Header(bits) + kFrameBlock + kMaterialVertex;
  }
}

// Picks the pieces that match Vertex() for the same kind. A body may use only what the pieces to
// its left declare.
std::string Fragment(Kind k, unsigned bits) {
  switch (k) {
    case Kind::Standard:
      // The Frame block comes first because kLitCommon reads its uniforms, and kMaterialInputs
      // before the body that reads the varyings.
      return Header(bits) + kFrameBlock + kMaterialInputs + kLitCommon + kStandardFragment;
    case Kind::Glass:
      return Header(bits) + kFrameBlock + kMaterialInputs + kLitCommon + kGlassFragment;
    case Kind::Unlit:
    case Kind::Emissive:
      return Header(bits) + kFrameBlock + kMaterialInputs + kLitCommon + kUnlitFragment;
    case Kind::ShadowDecal:
      // The decal takes no light and no fog, so it does without the Frame block and kLitCommon;
      // the vFog that the vertex stage still writes simply goes unread.
      return Header(bits) + kMaterialInputs + kShadowDecalFragment;
    case Kind::Depth:
      return Header(0) + kDepthFragment;
    case Kind::Sky:
      // kSkyFunction must sit between the block it reads and the body that calls it. The cube
      // version below shares it, so reflections and the visible sky agree in colour.
      return Header(0) + kFrameBlock + kSkyFunction + kSkyFragment;
    case Kind::SkyCube:
      return Header(0) + kFrameBlock + kSkyFunction + kSkyCubeFragment;
    case Kind::Prefilter:
      return Header(0) + kPrefilterFragment;
    case Kind::Blur:
      return Header(0) + kBlurFragment;
    case Kind::Composite:
      // Here the bits matter, for SMOOTH and SCALED, though Vertex() ignores them for this kind;
      // the full-screen vertex stage is the same for all variants.
      return Header(bits) + kCompositeFragment;
    case Kind::Count:
      break;
  }
  // Reached for Kind::Count or a value outside the enum; the empty source holds no main() and
  // cannot make a working program.
  return {};
}

}  // namespace ravik::shaders
