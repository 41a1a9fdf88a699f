/*
 * Builds the finish line's three meshes with their textures, and a separate square card for
 * billboards. Each mesh has its own MeshBuilder, whose colour or UV mapper is set before the
 * shapes that use it are added. No transform is set, so posts, banner and line share one frame and
 * fit together when drawn with the same matrix.
 */
#include "content/meshes/FinishArch.h"

#include <array>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/RoadLayout.h"
#include "content/textures/DecalTextures.h"

namespace content {

namespace {
constexpr float kPostHalf = 0.3f;
constexpr float kBannerDepth = 0.25f;
constexpr float kBannerRepeats = 2.0f;  // chequer repeats across the banner
constexpr float kLineHalfDepth = 0.6f;
constexpr float kLineSquare = 0.6f;  // each square of the stripe, in world units
// Keeps the stripe out of the road surface's plane, where the two would flicker through each
// other.
constexpr float kLineLift = 0.015f;
constexpr Vec4 kPost{0.92f, 0.92f, 0.92f, 1.0f};
constexpr Vec4 kFoot{0.2f, 0.2f, 0.22f, 1.0f};
constexpr Vec2 kBannerEdgeUv{0.5f, 0.02f};  // the red band: for the banner's ends and edges
}  // namespace

FinishArchModel buildFinishArch() {
    FinishArchModel m;
    MeshBuilder posts("finish posts");
    // Each foot is 1.6 times as wide as its post and 0.5 high; the post stands on it and ends 0.3
    // above the banner, at 8.1.
    for (float s : {-1.0f, 1.0f}) {
        const float x = s * kArchPostX;
        posts.setColor(kFoot);
        posts.box({x - kPostHalf * 1.6f, 0.0f, -kPostHalf * 1.6f},
                  {x + kPostHalf * 1.6f, 0.5f, kPostHalf * 1.6f});
        posts.setColor(kPost);
        posts.box({x - kPostHalf, 0.5f, -kPostHalf},
                  {x + kPostHalf, kArchBannerHigh + 0.3f, kPostHalf});
    }
    m.posts = std::make_shared<const engine::Mesh>(posts.finish());

    MeshBuilder banner("finish banner");
    // The banner ends at the posts' inner faces: 6.5 - 0.3 = 6.2 to either side.
    const float half = kArchPostX - kPostHalf;
    banner.setUvMapper([half](const Vec3& p, const Vec3& n) {
        // The ends, top and bottom have no z in their normal. One fixed UV gives them a single
        // flat colour.
        if (std::abs(n.z) < 0.5f) return kBannerEdgeUv;
        // Read from the front and the back alike: u runs along x seen from each side.
        const float u = (n.z < 0.0f ? p.x + half : half - p.x) / (2.0f * half) * kBannerRepeats;
        // On the front, x = -6.2, 0 and 6.2 give u = 0, 1 and 2; v runs from 0 at the top to 1 at
        // the bottom.
        return Vec2(u, (kArchBannerHigh - p.y) / (kArchBannerHigh - kArchBannerLow));
    });
    banner.box({-half, kArchBannerLow, -kBannerDepth * 0.5f},
               {half, kArchBannerHigh, kBannerDepth * 0.5f});
    m.banner = std::make_shared<const engine::Mesh>(banner.finish());
    m.bannerTexture = finishBannerTexture();

    MeshBuilder line("finish line");
    // One repeat of the texture spans two squares, 1.2 units. That is the stripe's whole depth, so
    // v runs from 0 to 1, while u follows x and goes negative on one side of the middle.
    line.setUvMapper([](const Vec3& p, const Vec3&) {
        return Vec2(p.x, p.z + kLineHalfDepth) / (2.0f * kLineSquare);
    });
    const float y = kRoadSurfaceY + kLineLift;
    const std::array<Vec3, 4> q{
        Vec3(-kAsphaltHalfWidth, y, -kLineHalfDepth), Vec3(kAsphaltHalfWidth, y, -kLineHalfDepth),
        Vec3(kAsphaltHalfWidth, y, kLineHalfDepth), Vec3(-kAsphaltHalfWidth, y, kLineHalfDepth)};
    // A lone quad has no inside point to face away from, so the upward hint decides its side.
    line.faceToward(q, {0.0f, 1.0f, 0.0f});
    m.line = std::make_shared<const engine::Mesh>(line.finish());
    m.lineTexture = chequerTexture();
    return m;
}

// For size 2 the corner (-1, 1) gets UV (0, 0) and (1, -1) gets (1, 1). A size of 0 gives a mesh
// without faces, since the builder drops faces with no area.
std::shared_ptr<const engine::Mesh> billboardQuad(float size) {
    MeshBuilder b("billboard");
    const float h = size * 0.5f;
    b.setUvMapper([h](const Vec3& p, const Vec3&) {
        return Vec2((p.x + h) / (2.0f * h), (h - p.y) / (2.0f * h));
    });
    const std::array<Vec3, 4> q{Vec3(-h, -h, 0.0f), Vec3(h, -h, 0.0f), Vec3(h, h, 0.0f),
                                Vec3(-h, h, 0.0f)};
    b.faceToward(q, {0.0f, 0.0f, -1.0f});
    return std::make_shared<const engine::Mesh>(b.finish());
}

}  // namespace content
