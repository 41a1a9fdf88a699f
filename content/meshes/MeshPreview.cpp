/*
 * Turns indexed triangle meshes into pixels on the CPU. draw() moves a triangle's corners into
 * camera space, drops it if it faces away, works out one light factor for it, cuts it at the near
 * plane and hands the rest to raster(), which projects it, tests depth and shades pixels into
 * image_. Camera, light and fog are read while drawing, so they must be set before draw(). clear()
 * starts a new picture by resetting colour and depth together.
 */
#include "content/meshes/MeshPreview.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace content {

namespace {
// Smallest view depth that is drawn. It must stay above zero because raster() divides by the
// depth.
constexpr float kNear = 0.1f;

// Nearest-texel lookup. With repeat on, only the fraction is kept: u = -0.25 becomes 0.75 and
// lands on column 48 of a 64-wide texture.
Vec4 sample(const engine::Texture& t, Vec2 uv) {
    float u = uv.x, v = uv.y;
    if (t.repeat) {
        u -= std::floor(u);
        v -= std::floor(v);
    }
    return t.pixel(static_cast<int>(u * t.width), static_cast<int>(v * t.height));
}
}  // namespace

MeshPreview::MeshPreview(int width, int height)
    : image_(width, height, "preview"), depth_(static_cast<std::size_t>(width) * height) {
    clear(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

// The three axes are perpendicular and of unit length, so dot products with them give view
// coordinates in world units. The target must differ from the eye and not lie straight above or
// below it, or a zero vector would be normalized.
void MeshPreview::setCamera(const Vec3& eye, const Vec3& target, float fov) {
    eye_ = eye;
    forward_ = glm::normalize(target - eye);
    // Left-handed: right is up × forward (with +y up and +z ahead, +x comes out right).
    right_ = glm::normalize(glm::cross(Vec3(0, 1, 0), forward_));
    up_ = glm::cross(forward_, right_);
    // Focal length in pixels: a height of 480 and a field of 90 degrees give 240 / tan(45) = 240.
    focal_ = 0.5f * static_cast<float>(image_.height) / std::tan(glm::radians(fov) * 0.5f);
}

void MeshPreview::setLight(const Vec3& direction, float ambient) {
    light_ = glm::normalize(direction);
    ambient_ = ambient;
}

void MeshPreview::setFog(const Vec4& colour, float start, float end) {
    fogColour_ = colour;
    fogStart_ = start;
    fogEnd_ = end;
}

void MeshPreview::clear(const Vec4& colour) {
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) image_.setPixel(x, y, colour);
    std::fill(depth_.begin(), depth_.end(), std::numeric_limits<float>::max());
}

void MeshPreview::draw(const engine::Mesh& mesh, const Mat4& model, const engine::Texture* texture,
                       Shading shading) {
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling; the
    // model matrix must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Corner c[3];
        Vec3 world[3];
        for (int k = 0; k < 3; ++k) {
            const engine::Vertex& v = mesh.vertices[mesh.indices[t + k]];
            world[k] = Vec3(model * Vec4(v.position, 1.0f));
            const Vec3 d = world[k] - eye_;
            c[k] = {{glm::dot(d, right_), glm::dot(d, up_), glm::dot(d, forward_)}, v.uv, v.color};
        }
        // The first corner's normal serves the whole triangle, which suits meshes whose faces do
        // not share vertices.
        const Vec3 n = glm::normalize(normalMatrix * mesh.vertices[mesh.indices[t]].normal);
        // Faces turned away from the eye are not drawn, as a renderer culling back faces would.
        if (glm::dot(n, world[0] - eye_) >= 0.0f) continue;
        // light_ is the direction of travel, hence the minus. With ambient 0.4, a face tilted 60
        // degrees from the light gets 0.4 + 0.6 * 0.5 = 0.7.
        const float light = ambient_ + (1.0f - ambient_) * std::max(0.0f, -glm::dot(n, light_));
        // Clip against the near plane: a triangle becomes up to a quad.
        std::vector<Corner> poly;
        for (int k = 0; k < 3; ++k) {
            const Corner& a = c[k];
            const Corner& b = c[(k + 1) % 3];
            if (a.view.z >= kNear) poly.push_back(a);
            if ((a.view.z >= kNear) != (b.view.z >= kNear)) {
                // The two depths lie on opposite sides of kNear, so the divisor is not zero. Going
                // from z = 0.3 to z = 0, s is 0.2 / 0.3, about 0.67.
                const float s = (kNear - a.view.z) / (b.view.z - a.view.z);
                poly.push_back({glm::mix(a.view, b.view, s), glm::mix(a.uv, b.uv, s),
                                glm::mix(a.color, b.color, s)});
            }
        }
        // A fan around the first corner; a triangle wholly in front of kNear leaves the list empty
        // and draws nothing.
        for (std::size_t k = 1; k + 1 < poly.size(); ++k)
            raster(poly[0], poly[k], poly[k + 1], light, texture, shading);
    }
}

void MeshPreview::raster(const Corner& a, const Corner& b, const Corner& c, float light,
                         const engine::Texture* texture, Shading shading) {
    const float cx = 0.5f * static_cast<float>(image_.width),
                cy = 0.5f * static_cast<float>(image_.height);
    const auto screen = [&](const Corner& k) {
        return Vec2(cx + focal_ * k.view.x / k.view.z, cy - focal_ * k.view.y / k.view.z);
    };
    const Vec2 p0 = screen(a), p1 = screen(b), p2 = screen(c);
    // Twice the signed area. Dividing by it makes the weights of inside points positive for either
    // winding.
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (std::abs(area) < 1e-8f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 =
        std::min(image_.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 =
        std::min(image_.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    const float iw0 = 1.0f / a.view.z, iw1 = 1.0f / b.view.z, iw2 = 1.0f / c.view.z;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            const float w0 = ((p1.x - p.x) * (p2.y - p.y) - (p1.y - p.y) * (p2.x - p.x)) / area;
            const float w1 = ((p2.x - p.x) * (p0.y - p.y) - (p2.y - p.y) * (p0.x - p.x)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            // Perspective-correct weights.
            const float q0 = w0 * iw0, q1 = w1 * iw1, q2 = w2 * iw2, qs = q0 + q1 + q2;
            // 1/z, not z, is linear on screen: halfway between depths 1 and 3 the result is 1.5.
            const float z = 1.0f / qs;
            const std::size_t i = static_cast<std::size_t>(y) * image_.width + x;
            if (z >= depth_[i]) continue;
            const Vec2 uv = (a.uv * q0 + b.uv * q1 + c.uv * q2) / qs;
            Vec4 colour = (a.color * q0 + b.color * q1 + c.color * q2) / qs;
            if (texture && texture->width > 0) colour *= sample(*texture, uv);
            if (shading == Shading::Lit) colour = Vec4(Vec3(colour) * light, colour.w);
            // Fog comes after lighting, so its colour is not darkened by the face's light factor.
            if (fogEnd_ > fogStart_) {
                const float f = glm::clamp((z - fogStart_) / (fogEnd_ - fogStart_), 0.0f, 1.0f);
                colour = Vec4(glm::mix(Vec3(colour), Vec3(fogColour_), f), colour.w);
            }
            if (shading == Shading::Blend) {
                const Vec4 under = image_.pixel(x, y);
                image_.setPixel(x, y, Vec4(glm::mix(Vec3(under), Vec3(colour), colour.w), 1.0f));
            } else {
                image_.setPixel(x, y, Vec4(Vec3(colour), 1.0f));
                depth_[i] = z;
            }
        }
}

bool MeshPreview::savePng(const engine::Texture& image, const std::string& path) {
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

}  // namespace content
