#pragma once
// The GLSL bodies of the renderer's programs, without version line or precision (GlProgram adds
// those). Limits they use (MAX_DIRECTIONAL, ...) come in as defines from the C++ side.
#include <array>
#include <string>

namespace backend::shaders {

// Limits and looks shared by the C++ side and the shaders.
inline constexpr int kMaxDirectionalLights = 4;
inline constexpr int kMaxLocalLights = 8;  // point and spot lights nearest the camera
// An object's list of the lights that reach it: their indices, kLightBits each from the lowest
// bits up, ended by kNoLight (a list of every light has no end mark).
inline constexpr int kLightBits = 4;
inline constexpr unsigned kNoLight = (1u << kLightBits) - 1;
static_assert(kMaxLocalLights <= static_cast<int>(kNoLight) && kMaxLocalLights * kLightBits <= 32);
inline constexpr float kSpotSoftness = 0.2f;      // share of the cone's cosine span that fades out
inline constexpr float kSkyZenithShade = 0.55f;   // untextured sky: the top's share of the colour
inline constexpr float kSkyGroundShade = 0.35f;   // untextured sky below the horizon
inline constexpr float kHorizonFogBand = 0.12f;   // sky height (sine of elevation) the fog climbs
inline constexpr float kShadowCore = 0.35f;       // blob shadow: full darkness out to this radius
inline constexpr float kTextEdgeSoftness = 0.7f;  // text edge width in screen pixels of distance
inline constexpr const char* kWetTint = "0.78, 0.84, 0.93";  // rain darkens and cools the picture
inline constexpr int kRainLayers = 3;
// Edge smoothing of an unsampled scene: a step in brightness below the larger of these (the
// absolute one, or the relative one of the brighter side) is no edge; the blend runs at most
// this many texels along the edge.
inline constexpr float kSmoothEdgeMin = 1.0f / 24.0f;
inline constexpr float kSmoothEdgeRelative = 1.0f / 8.0f;
inline constexpr float kSmoothSpan = 8.0f;
inline constexpr float kRainLayerSpread = 0.6f;  // each farther layer is this much finer
inline constexpr float kRainColumns = 38.0f;     // columns of drops per screen height
inline constexpr float kRainSpeedSpread = 0.25f;
inline constexpr float kRainCell = 0.45f;         // screen heights of fall per drop slot
inline constexpr float kRainCellCount = 17.0f;    // de-synchronises the columns
inline constexpr float kRainDensity = 0.55f;      // share of slots holding a drop at intensity 1
inline constexpr float kRainStreakWidth = 0.06f;  // of a column
// The focus blur gathers this many taps a pixel at half size; the full-size picture takes the
// half-size one whole from this radius (pixels) and the sharp scene under half a pixel.
inline constexpr int kBlurTaps = 12;
inline constexpr float kBlurWholeRadius = 2.0f;

// The #define lines of the values above, for GlProgram::build.
std::string defines();

// Meshes: lit or unlit, vertex colour x instance colour x main texture, fog. The fragment
// shader is built for a number of directional lights and with or without the point and spot
// lights; meshDefines gives the #define lines that choose.
std::string meshDefines(int directionalLights, bool localLights);
extern const char* const kMeshVertex;
extern const std::string kMeshFragment;
// The sky: a full-screen triangle at the far plane looking up the panorama (or a gradient).
extern const char* const kSkyVertex;
extern const std::string kSkyFragment;
// Blob shadows: soft dark discs lying on the ground.
extern const char* const kShadowVertex;
extern const std::string kShadowFragment;
// Particles: camera-facing, stretched or flat cards.
extern const char* const kParticleVertex;
extern const std::string kParticleFragment;
// Interface: screen-pixel quads of pictures, plain colour and distance-field text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// Full-screen passes over the scene picture.
extern const char* const kFullScreenVertex;
extern const char* const kCopyFragment;
// The copy with the stair steps of the scene's edges blended along the edge, for a scene drawn
// without multisampling.
extern const char* const kSmoothCopyFragment;
extern const char* const kRainFragment;
// The focus blur: gathered at half size (the taps of the unit disc a uniform), then laid over
// the sharp scene at full size by each pixel's own blur.
extern const std::string kFocusBlurFragment;
extern const std::string kFocusCompositeFragment;
// The unit disc's taps of the blur, on a golden-angle spiral (x, y pairs).
std::array<float, 2 * kBlurTaps> blurTaps();

}  // namespace backend::shaders
