#pragma once
// How a surface is drawn: a shader kind, a main colour, a main texture and named properties.
//
// Properties the shaders read (names as content and game code use them):
//   every kind    `color` times the vertex colour times `mainTexture` (white when none)
//   Sky           mainTexture is a panorama (equirectangular, +z at its horizontal middle);
//                 colour "_Tint" multiplies it (white when unset), float "_Rotation" turns it
//                 about +y in degrees, float "_Exposure" scales it (1 when unset)
// A material is a value: copying one gives an independent copy. Renderers hold theirs through
// a MaterialList, which says whether a material is shared on purpose or the renderer's own.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

enum class ShaderKind {
    Lit,          // opaque, lit by the ambient colour and the lights
    Unlit,        // opaque, colour as it is
    Transparent,  // alpha blended, unlit, drawn after opaque surfaces, no depth writes
    Additive,     // added to what is behind (glows, sparks), unlit, no depth writes
    Sky,          // drawn behind everything, see the property list above
};

class Material {
public:
    static constexpr int kQueueSky = 1000;
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparent = 3000;
    static constexpr std::string_view kTint = "_Tint";
    static constexpr std::string_view kRotation = "_Rotation";
    static constexpr std::string_view kExposure = "_Exposure";

    Material() = default;
    explicit Material(ShaderKind kind, const Vec4& color = Vec4(1.0f),
                      std::shared_ptr<const Texture> texture = nullptr, std::string name = {});

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Vec4 color{1.0f};
    std::shared_ptr<const Texture> mainTexture;
    Vec2 mainTextureScale{1.0f};  // texture coordinates are uv * scale + offset
    Vec2 mainTextureOffset{0.0f};
    bool doubleSided = false;      // draw back faces too (flat cards, decals)
    int renderQueueOverride = -1;  // < 0: the kind's queue
    // Blended, but the same in any order (flat shadows of one colour, marks that do not overlap):
    // drawn before the rest of its queue, grouped by look, so such cards batch.
    bool orderFree = false;

    // Lower queues draw first; queues at or above kQueueTransparent are blended back to front.
    int renderQueue() const;
    bool blended() const {
        return shader == ShaderKind::Transparent || shader == ShaderKind::Additive;
    }

    void setColor(std::string_view property, const Vec4& value);
    Vec4 getColor(std::string_view property, const Vec4& fallback = Vec4(1.0f)) const;
    bool hasColor(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property, float fallback = 0.0f) const;
    bool hasFloat(std::string_view property) const;

    const std::vector<std::pair<std::string, Vec4>>& colorProperties() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& floatProperties() const { return floats_; }

private:
    // A handful of properties each: a flat list beats a map, and setting a known one allocates
    // nothing.
    std::vector<std::pair<std::string, Vec4>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
