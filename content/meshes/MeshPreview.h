#pragma once
// A small software rasterizer for looking at procedural meshes without a GPU: perspective
// camera, depth buffer, one directional light with flat shading, nearest-texel textures,
// linear fog. Made for contact sheets and for tests that check what a view shows.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace content {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

class MeshPreview {
public:
    enum class Shading { Lit, Unlit, Blend };  // Blend: alpha over what is drawn, no depth writes

    MeshPreview(int width, int height);

    void setCamera(const Vec3& eye, const Vec3& target, float verticalFovDegrees);
    // `direction`: the way the light travels.
    void setLight(const Vec3& direction, float ambient);
    void setFog(const Vec4& colour, float start, float end);
    void clear(const Vec4& colour);
    // Draws in call order: draw blended meshes after the opaque ones.
    void draw(const engine::Mesh& mesh, const Mat4& model, const engine::Texture* texture,
              Shading shading);

    const engine::Texture& image() const { return image_; }
    static bool savePng(const engine::Texture& image, const std::string& path);

private:
    struct Corner {
        Vec3 view;  // x right, y up, z depth
        Vec2 uv;
        Vec4 color;
    };
    void raster(const Corner& a, const Corner& b, const Corner& c, float light,
                const engine::Texture* texture, Shading shading);

    engine::Texture image_;
    std::vector<float> depth_;
    Vec3 eye_{0.0f}, right_{1, 0, 0}, up_{0, 1, 0}, forward_{0, 0, 1};
    float focal_ = 1.0f;
    Vec3 light_{0.0f, -1.0f, 0.0f};
    float ambient_ = 0.4f;
    Vec4 fogColour_{0.0f};
    float fogStart_ = 0.0f, fogEnd_ = 0.0f;  // no fog while end <= start
};

}  // namespace content
