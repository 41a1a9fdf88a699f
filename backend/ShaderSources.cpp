#include "backend/ShaderSources.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace backend::shaders {

std::string defines() {
    auto f = [](float v) { return std::to_string(v); };
    auto i = [](int v) { return std::to_string(v); };
    const std::pair<const char*, std::string> values[] = {
        {"PI", f(std::numbers::pi_v<float>)},
        {"MAX_DIRECTIONAL", i(kMaxDirectionalLights)},
        {"MAX_LOCAL", i(kMaxLocalLights)},
        {"LIGHT_BITS", i(kLightBits)},
        {"NO_LIGHT", std::to_string(kNoLight) + "u"},
        {"SPOT_SOFTNESS", f(kSpotSoftness)},
        {"SKY_ZENITH_SHADE", f(kSkyZenithShade)},
        {"SKY_GROUND_SHADE", f(kSkyGroundShade)},
        {"HORIZON_FOG_BAND", f(kHorizonFogBand)},
        {"SHADOW_CORE", f(kShadowCore)},
        {"TEXT_EDGE_SOFTNESS", f(kTextEdgeSoftness)},
        {"WET_TINT", kWetTint},
        {"RAIN_LAYERS", i(kRainLayers)},
        {"RAIN_LAYER_SPREAD", f(kRainLayerSpread)},
        {"RAIN_COLUMNS", f(kRainColumns)},
        {"RAIN_SPEED_SPREAD", f(kRainSpeedSpread)},
        {"RAIN_CELL", f(kRainCell)},
        {"RAIN_CELL_COUNT", f(kRainCellCount)},
        {"RAIN_DENSITY", f(kRainDensity)},
        {"RAIN_STREAK_WIDTH", f(kRainStreakWidth)},
        {"BLUR_TAPS", i(kBlurTaps)},
        {"BLUR_WHOLE_RADIUS", f(kBlurWholeRadius)},
        {"SMOOTH_EDGE_MIN", f(kSmoothEdgeMin)},
        {"SMOOTH_EDGE_RELATIVE", f(kSmoothEdgeRelative)},
        {"SMOOTH_SPAN", f(kSmoothSpan)},
    };
    std::string out;
    for (const auto& [name, value] : values)
        out += std::string("#define ") + name + " " + value + "\n";
    return out;
}

// ------------------------------------------------------------------ meshes

std::string meshDefines(int directionalLights, bool localLights) {
    // The count becomes a literal loop bound that also indexes arrays of MAX_DIRECTIONAL entries,
    // so it must not exceed that. With 0 the loop never runs and ambient and local light remain.
    // LOCAL_LIGHTS is tested by #if, so with 0 the local loop is not compiled at all.
    return "#define DIRECTIONAL_LIGHTS " + std::to_string(directionalLights) +
           "\n#define LOCAL_LIGHTS " + (localLights ? "1" : "0") + "\n";
}

// The mat4 and mat3 instance inputs take four and three attribute locations, one per column. The
// normal is passed on unnormalised, since the fragment shader normalises after interpolation
// anyway. vLights has to be flat because integers cannot be interpolated. Texture placement scales
// before it shifts: a coordinate of 0.5 with scale 2 and offset 0.25 becomes 1.25.
const char* const kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
in mat4 iModel;
in vec4 iColor;
in mat3 iNormal;
in uint iLights;  // the local lights reaching this object, LIGHT_BITS each, NO_LIGHT ends
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // xy scale, zw offset
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
flat out uint vLights;
void main() {
    vLights = iLights;
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vColor = aColor * iColor;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

// Shared by the passes that fog what they draw.
constexpr const char* kFogFunction = R"(
uniform vec4 uFog;  // x: 0 off, 1 linear, 2 exponential; y start, z end, w density
uniform vec3 uFogColor;
float fogAmount(float distance) {
    if (uFog.x < 0.5) return 0.0;
    if (uFog.x < 1.5) return clamp((distance - uFog.y) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    return 1.0 - exp(-uFog.w * distance);
}
)";

// Each local light index is a LIGHT_BITS wide field of vLights, lowest first. NO_LIGHT doubles as
// the mask, so it must have exactly those bits set, and the shift must stay below 32. The list
// must have no gaps, as the first NO_LIGHT ends it. Fading uses the stored 1 / range: at distance
// 5 with range 10, fade is 0.5 and attenuation 0.25, reaching 0 at 10. The floor on `squared`
// avoids dividing by zero at the light itself. A cosine is never below -1, so -2 safely marks a
// light without a cone. Alpha is neither lit nor fogged.
const std::string kMeshFragment = std::string(kFogFunction) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
flat in uint vLights;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uAdditive;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uLocalCount;
uniform vec3 uDirectionalDirection[MAX_DIRECTIONAL];  // the way the light travels
uniform vec3 uDirectionalColor[MAX_DIRECTIONAL];
uniform vec4 uLocalPosition[MAX_LOCAL];  // xyz position, w 1 / range
uniform vec3 uLocalColor[MAX_LOCAL];
uniform vec4 uLocalSpot[MAX_LOCAL];      // xyz direction, w cos of the half angle (-2: all round)
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 color = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        // A software renderer shades every pixel with every turn a loop may take: the suns'
        // loop has the frame's length built in, and the point lights' loop is left out where
        // none reaches and otherwise ends at the frame's count, not the array's size.
        for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i)
            light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
#if LOCAL_LIGHTS
        for (int k = 0; k < uLocalCount; ++k) {
            uint listed = (vLights >> (k * LIGHT_BITS)) & NO_LIGHT;
            if (listed == NO_LIGHT) break;
            int i = int(listed);
            vec3 toLight = uLocalPosition[i].xyz - vWorld;
            float squared = max(dot(toLight, toLight), 1e-8);
            float inverse = inversesqrt(squared);
            vec3 l = toLight * inverse;
            float fade = clamp(1.0 - squared * inverse * uLocalPosition[i].w, 0.0, 1.0);
            float attenuation = fade * fade;
            float spotCos = uLocalSpot[i].w;
            if (spotCos > -1.5)
                attenuation *= smoothstep(spotCos, mix(spotCos, 1.0, SPOT_SOFTNESS),
                                          dot(-l, uLocalSpot[i].xyz));
            light += uLocalColor[i] * attenuation * max(dot(n, l), 0.0);
        }
#endif
        color *= light;
    }
    float fog = fogAmount(length(vWorld - uCameraPosition));
    // Added light fades out with distance; everything else fades into the fog's colour.
    color = uAdditive != 0 ? color * (1.0 - fog) : mix(color, uFogColor, fog);
    fragColor = vec4(color, base.a);
}
)";

// ------------------------------------------------------------------ full-screen triangle

const char* const kFullScreenVertex = R"(
out vec2 vUv;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3): one triangle covering the screen, drawn
// without vertex data. With z equal to w the sky gets depth 1, the far plane, so a depth test has
// to accept equality for it to show over a cleared depth of 1. The inverse matrix must leave out
// the camera's position, or far.xyz / far.w would be a point instead of a direction. With a
// quarter turn, looking along +z shows what lay at -x.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;  // of the camera's turn only
uniform float uRotation;              // radians about +y
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // Linear across the screen, so the corners' directions carry it to every pixel.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 dir = far.xyz / far.w;
    // Turning the sky by +R shows what lay R back in the panorama.
    float c = cos(uRotation);
    float s = sin(uRotation);
    vDirection = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// For a picture twice as wide as tall the factor on `down` is 1: straight up reads 0, the horizon
// 0.5, straight down the last row. At 4096 by 1024 the factor is 2, so the picture ends at the
// horizon and its last row fills everything below. Across, +z reads 0.5 and +x 0.75. Without a
// texture, uColor is shaded from full at the horizon to SKY_ZENITH_SHADE overhead. The sky has no
// distance, so fogAmount() is not used: any fog mode gives pure fog colour at and below the
// horizon, thinning to none at HORIZON_FOG_BAND.
const std::string kSkyFragment = std::string(kFogFunction) + R"(
in vec3 vDirection;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec3 uColor;     // colour x tint x exposure
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 sky;
    if (uHasTexture != 0) {
        // +z at the middle of the panorama, its first row straight up, its texels as tall as
        // wide in angle; under its last row, that row. Level 0 only: the seam where u wraps
        // would pick a tiny mip level and draw a line.
        vec2 size = vec2(textureSize(uTexture, 0));
        float down = (0.5 - asin(clamp(d.y, -1.0, 1.0)) / PI) * size.x / (2.0 * size.y);
        vec2 uv = vec2(atan(d.x, d.z) / (2.0 * PI) + 0.5, min(down, 1.0 - 0.5 / size.y));
        sky = textureLod(uTexture, uv, 0.0).rgb;
    } else {
        sky = d.y >= 0.0 ? mix(vec3(1.0), vec3(SKY_ZENITH_SHADE), d.y) : vec3(SKY_GROUND_SHADE);
    }
    sky *= uColor;
    // The horizon melts into the fog, so the far road ends in the sky without a seam.
    if (uFog.x > 0.5) sky = mix(sky, uFogColor, 1.0 - smoothstep(0.0, HORIZON_FOG_BAND, d.y));
    fragColor = vec4(sky, 1.0);
}
)";

// ------------------------------------------------------------------ blob shadows

const char* const kShadowVertex = R"(
in vec3 aPosition;  // the unit disc's square, -1..1 in x and z
in mat4 iModel;
in vec4 iColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vCorner = aPosition.xz;
    vColor = iColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// vCorner has length 1 on the disc's rim and about 1.41 at the square's corners, so the corners
// come out fully transparent. SHADOW_CORE must stay below 1, as smoothstep is undefined when its
// edges meet or cross. Fog lowers the alpha instead of mixing in its colour, so a distant shadow
// disappears rather than leaving a patch on the fogged ground.
const std::string kShadowFragment = std::string(kFogFunction) + R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(SHADOW_CORE, 1.0, length(vCorner));
    float fog = fogAmount(length(vWorld - uCameraPosition));
    fragColor = vec4(vColor.rgb, vColor.a * edge * (1.0 - fog));
}
)";

// ------------------------------------------------------------------ particles

const char* const kParticleVertex = R"(
in vec3 aPosition;       // the card's corner, -0.5..0.5 in x and y
in vec4 iPositionSize;   // world position, size
in vec4 iColor;
in vec4 iVelocityRoll;   // world velocity, roll in radians
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform int uMode;       // 0 facing the camera, 1 stretched along the velocity, 2 lying flat
uniform float uLengthScale;
uniform float uVelocityScale;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 center = iPositionSize.xyz;
    float size = iPositionSize.w;
    float c = cos(iVelocityRoll.w);
    float s = sin(iVelocityRoll.w);
    vec3 right;
    vec3 up;
    if (uMode == 1) {
        vec3 v = iVelocityRoll.xyz;
        float speed = length(v);
        vec3 along = speed > 1e-5 ? v / speed : uCameraUp;
        vec3 side = cross(along, normalize(uCameraPosition - center));
        side = length(side) > 1e-4 ? normalize(side) : uCameraRight;
        right = side * size;
        up = along * (size * uLengthScale + speed * uVelocityScale);
    } else if (uMode == 2) {
        right = vec3(c, 0.0, -s) * size;
        up = vec3(s, 0.0, c) * size;
    } else {
        right = (c * uCameraRight + s * uCameraUp) * size;
        up = (-s * uCameraRight + c * uCameraUp) * size;
    }
    vec3 world = center + right * aPosition.x + up * aPosition.y;
    vUv = vec2(aPosition.x + 0.5, 0.5 - aPosition.y);
    vColor = iColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The dot's alpha falls from 1 at the centre through 0.5 at a distance of 0.25 to 0 at the card's
// edge, so its corners stay invisible. An additive particle fades through alpha, not colour as
// additive meshes do, which works only with a blend that multiplies the source by its alpha. Other
// particles keep their alpha and take on the fog's colour.
const std::string kParticleFragment = std::string(kFogFunction) + R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uAdditive;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    // Without a picture a particle is a soft round dot.
    float softDot = 1.0 - smoothstep(0.0, 0.5, length(vUv - 0.5));
    vec4 tex = uHasTexture != 0 ? texture(uTexture, vUv) : vec4(1.0, 1.0, 1.0, softDot);
    vec4 color = tex * vColor;
    float fog = fogAmount(length(vWorld - uCameraPosition));
    if (uAdditive != 0) color.a *= 1.0 - fog;
    else color.rgb = mix(color.rgb, uFogColor, fog);
    fragColor = color;
}
)";

// ------------------------------------------------------------------ interface

const char* const kUiVertex = R"(
in vec2 aPosition;  // screen pixels, origin lower left
in vec2 aUv;
in vec4 aColor;
in float aMode;     // 0 picture, 1 plain colour, 2 text
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode arrives as a float, equal at a shape's vertices, and is compared halfway between the
// whole numbers so that rounding in interpolation cannot select another branch. For text,
// fwidth(d) is how much the distance changes over one screen pixel, so the soft band keeps about
// the same width in pixels at any scale. The 1e-4 floor keeps smoothstep's two edges apart where d
// is constant.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uPicture;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    if (vMode < 0.5) {
        fragColor = texture(uPicture, vUv) * vColor;
    } else if (vMode < 1.5) {
        fragColor = vColor;
    } else {
        // The atlas holds distances to the glyph's edge (0.5 on it): a sharp edge at any size.
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d) * TEXT_EDGE_SOFTNESS, 1e-4);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    }
}
)";

// ------------------------------------------------------------------ camera filters

const char* const kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// Pixels whose neighbourhood has little contrast return early, unchanged. For a bright upper and
// dark lower half (nw and ne 1, sw and se 0), `along` is (-2, 0), damp 0.0625 and the scale 16,
// giving (-32, 0) before the clamp to SMOOTH_SPAN: the taps run sideways, along the edge. damp
// also prevents a division by zero when one component is 0. `near` averages taps at a sixth of the
// span either way; `far` adds those at half, each of the four weighing a quarter. The at() reads
// fall between texels, so they need linear filtering on uScene to blend.
const char* const kSmoothCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 at(vec2 offset) { return texture(uScene, vUv + offset).rgb; }
// The pixel and its neighbours sit on texel centres: read without filtering, which a software
// renderer does for a fraction of a filtered read; clamped at the picture's edge as the
// filtered reads are.
ivec2 pixel;
ivec2 last;
vec3 texelAt(int x, int y) {
    return texelFetch(uScene, clamp(pixel + ivec2(x, y), ivec2(0), last), 0).rgb;
}
void main() {
    pixel = ivec2(gl_FragCoord.xy);
    last = textureSize(uScene, 0) - 1;
    vec3 middle = texelAt(0, 0);
    float m = luma(middle);
    float nw = luma(texelAt(-1, 1));
    float ne = luma(texelAt(1, 1));
    float sw = luma(texelAt(-1, -1));
    float se = luma(texelAt(1, -1));
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(SMOOTH_EDGE_MIN, hi * SMOOTH_EDGE_RELATIVE)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    // Across the brightness step is its gradient; along the edge is across that.
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along *= 1.0 / (min(abs(along.x), abs(along.y)) + damp);
    along = clamp(along, -SMOOTH_SPAN, SMOOTH_SPAN) * uTexel;
    vec3 near = 0.5 * (at(along * (1.0 / 3.0 - 0.5)) + at(along * (2.0 / 3.0 - 0.5)));
    vec3 far = 0.5 * near + 0.25 * (at(along * -0.5) + at(along * 0.5));
    float f = luma(far);
    // Past the neighbourhood's range the far taps crossed another edge: keep the near blend.
    fragColor = vec4(f < lo || f > hi ? near : far, 1.0);
}
)";

// No drop is stored: hashes of column, cell and layer decide it anew for every pixel, and uTime
// moves the pattern down. At intensity 0 the threshold is 1, which the hash never reaches, so no
// streak appears; at 1 about RAIN_DENSITY of the cells hold one. `start` leaves room for the whole
// streak, so none is cut at a cell's border. Higher layers have narrower columns, faster and
// fainter drops, but the width grows with scale too, so streaks stay equally wide on screen.
// Overlay output needs alpha blending and leaves out the wet tint, which kFocusBlurFragment can
// apply through uWetness.
const char* const kRainFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uTime;
uniform float uIntensity;
uniform float uFallSpeed;      // screen heights per second
uniform float uSlant;          // radians from vertical, positive leaning right
uniform float uStreakLength;   // screen heights
uniform vec4 uRainColor;
uniform float uAspect;         // width / height
uniform float uOverlay;        // 1: only the streaks, blended over a picture already wet
out vec4 fragColor;
float hash(float n) { return fract(sin(n) * 43758.5453); }
void main() {
    vec3 scene = texture(uScene, vUv).rgb;
    // Wet: a little darker and colder.
    vec3 color = mix(scene, scene * vec3(WET_TINT), clamp(uIntensity, 0.0, 1.0));
    vec2 p = vec2(vUv.x * uAspect, vUv.y);  // screen heights both ways
    float lean = tan(uSlant);
    // A streak fits in its drop's slot.
    float streak = min(uStreakLength, RAIN_CELL * 0.9);
    float rain = 0.0;
    for (int layer = 0; layer < RAIN_LAYERS; ++layer) {
        float scale = 1.0 + float(layer) * RAIN_LAYER_SPREAD;
        float u = (p.x - p.y * lean) * RAIN_COLUMNS * scale;
        float column = floor(u);
        float across = fract(u) - 0.5;
        float seed = hash(column * 1.7 + float(layer) * 31.3);
        float spread = 1.0 - RAIN_SPEED_SPREAD + 2.0 * RAIN_SPEED_SPREAD * seed;
        float speed = uFallSpeed * scale * spread;
        float y = (p.y + uTime * speed) / RAIN_CELL + seed * RAIN_CELL_COUNT;
        float cell = floor(y);
        float along = fract(y) * RAIN_CELL;
        float lottery = hash(column * 7.13 + cell * 3.71 + float(layer));
        float present = step(1.0 - uIntensity * RAIN_DENSITY, lottery);
        float start = hash(cell * 5.3 + column) * (RAIN_CELL - streak);
        float inStreak = smoothstep(start, start + streak * 0.3, along) *
                         (1.0 - smoothstep(start + streak * 0.7, start + streak, along));
        float width = RAIN_STREAK_WIDTH * scale;
        // From the continuous coordinate: across jumps at column edges.
        float aa = fwidth(u);
        float line = 1.0 - smoothstep(width, width + aa, abs(across));
        rain = max(rain, present * inStreak * line / scale);
    }
    float streaks = rain * uRainColor.a;
    fragColor = uOverlay > 0.5 ? vec4(uRainColor.rgb, streaks)
                               : vec4(mix(color, uRainColor.rgb, streaks), 1.0);
}
)";

std::array<float, 2 * kBlurTaps> blurTaps() {
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));  // radians
    std::array<float, 2 * kBlurTaps> taps{};
    for (int i = 0; i < kBlurTaps; ++i) {
        // Taps on a golden-angle spiral fill the disc evenly.
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(kBlurTaps));
        const float a = static_cast<float>(i) * golden;
        taps[static_cast<std::size_t>(2 * i)] = r * std::cos(a);
        taps[static_cast<std::size_t>(2 * i + 1)] = r * std::sin(a);
    }
    return taps;
}

// Shared by the blur's two passes.
constexpr const char* kFocusFunctions = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform vec2 uNearFar;
uniform float uFocusDistance;
uniform float uFocusRange;
uniform float uMaxRadius;      // pixels of the full-size picture
out vec4 fragColor;
float distanceAt(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    float n = uNearFar.x;
    float f = uNearFar.y;
    return 2.0 * n * f / (f + n - z * (f - n));
}
// 0 sharp to 1 fully blurred: sharp inside the band, blurring over one band width beyond it.
float blurOf(float dist) {
    float halfRange = max(uFocusRange * 0.5, 1e-4);
    return clamp((abs(dist - uFocusDistance) - halfRange) / (2.0 * halfRange), 0.0, 1.0);
}
)";

const std::string kFocusBlurFragment = std::string(kFocusFunctions) + R"(
uniform vec2 uTexel;           // 1 / full picture size
uniform vec2 uTaps[BLUR_TAPS];
void main() {
    float radius = blurOf(distanceAt(vUv)) * uMaxRadius;
    // Filtered: the middle of the 2 x 2 pixels this one stands for.
    vec3 sum = texture(uScene, vUv).rgb;
    float total = 1.0;
    for (int i = 0; i < BLUR_TAPS; ++i) {
        vec2 offset = uTaps[i] * radius;
        vec2 uv = vUv + offset * uTexel;
        // A sharper neighbour only counts as far as its own blur reaches: no halos of
        // in-focus things over the blurred background.
        float reach = blurOf(distanceAt(uv)) * uMaxRadius;
        float w = clamp(reach - length(offset) + 1.0, 0.0, 1.0);
        sum += texture(uScene, uv).rgb * w;
        total += w;
    }
    fragColor = vec4(sum / total, 1.0);
}
)";

const std::string kFocusCompositeFragment = std::string(kFocusFunctions) + R"(
uniform sampler2D uBlurred;    // the half-size gather
uniform float uWetness;        // the rain's, when its streaks follow: 0 to 1
void main() {
    float radius = blurOf(distanceAt(vUv)) * uMaxRadius;
    vec3 sharp = texture(uScene, vUv).rgb;
    vec3 blurred = texture(uBlurred, vUv).rgb;
    vec3 color = mix(sharp, blurred, smoothstep(0.5, BLUR_WHOLE_RADIUS, radius));
    fragColor = vec4(color * mix(vec3(1.0), vec3(WET_TINT), uWetness), 1.0);
}
)";

}  // namespace backend::shaders
