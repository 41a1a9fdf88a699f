#include "content/textures/DecalTextures.h"

#include <cmath>

#include "content/textures/TexturePainter.h"

namespace content {

namespace {
constexpr int kConfettiSize = 16;
constexpr int kBannerWidth = 256, kBannerHeight = 64;
constexpr int kBannerBand = 8;
constexpr int kChequerSize = 32;
constexpr int kMarkerSize = 64;
const Vec4 kBlack(0.05f, 0.05f, 0.05f, 1.0f);
const Vec4 kWhite(0.97f, 0.97f, 0.97f, 1.0f);
const Vec4 kBannerRed(0.85f, 0.1f, 0.08f, 1.0f);
const Vec4 kGo(0.15f, 0.75f, 0.25f, 1.0f);
const Vec4 kStop(0.9f, 0.1f, 0.08f, 1.0f);

// A disc with a soft one-pixel rim over transparency, then `glyph` painted on it.
std::shared_ptr<const engine::Texture> marker(const char* name, const Vec4& disc,
                                              std::function<bool(Vec2)> glyph) {
    // The callback can outlive this call, so it owns copies of the colour and the glyph test;
    // capturing them by reference would leave them dangling.
    auto t = engine::Texture::later(
        kMarkerSize, kMarkerSize, name, [disc, glyph = std::move(glyph)](engine::Texture& t) {
            TexturePainter paint(t);
            const float r = kMarkerSize * 0.5f - 1.0f;
            paint.shadeAll([&](int x, int y) {
                // Distances are scaled so that 1 is the disc's rim, 31 px from the centre; glyph
                // tests work in these units, with y pointing down.
                const Vec2 p = (Vec2(x + 0.5f, y + 0.5f) - Vec2(kMarkerSize * 0.5f)) / r;
                // Multiplying by r turns the distance inside the rim back into pixels: 30.5 px
                // from the centre gives alpha 0.5, and 31 px or more gives 0.
                const float edge = glm::clamp((1.0f - glm::length(p)) * r, 0.0f, 1.0f);
                const float ring = glm::length(p) > 0.86f ? 1.0f : 0.0f;
                const Vec3 c = glyph(p) || ring > 0.0f ? Vec3(kWhite) : Vec3(disc);
                return Vec4(c, edge);
            });
        });
    t->repeat = false;
    return t;
}

}  // namespace

std::shared_ptr<const engine::Texture> confettiTexture() {
    static const auto tex = [] {
        auto t = engine::Texture::later(
            kConfettiSize, kConfettiSize, "confetti", [](engine::Texture& t) {
                TexturePainter(t).shadeAll([](int x, int y) {
                    // Half as tall as wide, with a one-pixel soft edge.
                    const Vec2 p = glm::abs(Vec2(x + 0.5f, y + 0.5f) - Vec2(kConfettiSize * 0.5f));
                    // Half extents are 7 by 4 px. Pixel centres sit at half-pixel offsets, so 3.5
                    // px from the middle gives 1 and 4.5 px gives 0.
                    const Vec2 half(kConfettiSize * 0.5f - 1.0f, kConfettiSize * 0.25f);
                    const float inside =
                        glm::clamp(glm::min(half.x - p.x, half.y - p.y) + 0.5f, 0.0f, 1.0f);
                    return Vec4(1.0f, 1.0f, 1.0f, inside);
                });
            });
        t->repeat = false;
        return std::shared_ptr<const engine::Texture>(std::move(t));
    }();
    return tex;
}

std::shared_ptr<const engine::Texture> finishBannerTexture() {
    static const std::shared_ptr<const engine::Texture> tex =
        engine::Texture::later(kBannerWidth, kBannerHeight, "finishBanner", [](engine::Texture& t) {
            constexpr int cell = kBannerWidth / kChequerColumns;
            TexturePainter(t).shadeAll([](int x, int y) {
                if (y < kBannerBand || y >= kBannerHeight - kBannerBand) return kBannerRed;
                const int row =
                    (y - kBannerBand) * kChequerRows / (kBannerHeight - 2 * kBannerBand);
                return ((x / cell) + row) % 2 == 0 ? kBlack : kWhite;
            });
        });
    return tex;
}

std::shared_ptr<const engine::Texture> chequerTexture() {
    static const auto tex = [] {
        auto t =
            engine::Texture::later(kChequerSize, kChequerSize, "chequer", [](engine::Texture& t) {
                constexpr int half = kChequerSize / 2;
                TexturePainter(t).shadeAll(
                    [](int x, int y) { return (x / half + y / half) % 2 ? kWhite : kBlack; });
            });
        t->smooth = false;
        return std::shared_ptr<const engine::Texture>(std::move(t));
    }();
    return tex;
}

std::shared_ptr<const engine::Texture> hitMarkerTexture() {
    static const auto tex = marker("hitMarker", kGo, [](Vec2 p) {
        // Row 0 is the top: the arrow's shaft above, its head pointing down to +y.
        const bool shaft = std::abs(p.x) < 0.16f && p.y > -0.55f && p.y < 0.1f;
        // The half-width shrinks from 0.55 at y = 0.05 to 0 at the tip, y = 0.6. The head starts
        // above the shaft's end at 0.1, so no gap opens between them.
        const bool head =
            p.y >= 0.05f && p.y < 0.6f && std::abs(p.x) < 0.5f * (0.6f - p.y) / 0.55f * 1.1f;
        return shaft || head;
    });
    return tex;
}

std::shared_ptr<const engine::Texture> dontHitMarkerTexture() {
    static const auto tex = marker("dontHitMarker", kStop, [](Vec2 p) {
        return std::abs(p.x) < 0.55f && std::abs(p.y) < 0.16f;
    });
    return tex;
}

}  // namespace content
