#include "content/scenes/RosterPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "content/meshes/ContactSheet.h"
#include "content/meshes/VehicleMeshes.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTextures.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The start screen shows a picture at about 300 × 190 reference pixels.
constexpr int kPictureWidth = 384;
constexpr int kPictureHeight = 240;
constexpr float kPictureCorner = 28.0f;
// The view the picture is cut from, and the room left around the vehicle in it.
constexpr int kViewWidth = 512;
constexpr int kViewHeight = 320;
constexpr float kMargin = 0.08f;
constexpr int kGroundTolerance = 4;  // of 255, per channel
// From behind, to the left and above: the way the player sees the car on the road, with its
// side in view.
const Vec3 kEyeDirection{-0.75f, 0.55f, -1.0f};

constexpr int kFaceSize = 160;
constexpr float kRimWidth = 7.0f;
constexpr float kIconShare = 0.62f;  // of the face's diameter
constexpr float kRimShade = 0.72f;

float coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float roundedRectDistance(Vec2 p, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p) - (half - radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A bilinear look-up at pixel coordinates `at`; outside the picture it reads `outside`.
Vec4 bilinear(const engine::Texture& t, Vec2 at, Vec4 outside) {
    const int x0 = static_cast<int>(std::floor(at.x)), y0 = static_cast<int>(std::floor(at.y));
    const Vec2 f = at - Vec2(x0, y0);
    auto texel = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= t.width || y >= t.height) return outside;
        return t.pixel(x, y);
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), f.x),
                    glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), f.x), f.y);
}

// The view is drawn larger than the picture and cut to the vehicle with a margin, so every
// vehicle, short or long, fills its picture the same way.
engine::Texture framedView(VehicleKind kind) {
    const engine::Texture view =
        renderVehicleView(vehicleModel(kind), kEyeDirection, kViewWidth, kViewHeight, false);
    const Vec4 ground = view.pixel(0, 0);
    const std::uint8_t* corner = view.pixels.data();
    Vec2 lo(view.width, view.height), hi(0.0f);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const std::uint8_t* p =
                &view.pixels[(static_cast<std::size_t>(y) * view.width + x) * 4];
            if (std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) +
                    std::abs(p[2] - corner[2]) <=
                kGroundTolerance)
                continue;
            lo = glm::min(lo, Vec2(x, y));
            hi = glm::max(hi, Vec2(x + 1, y + 1));
        }
    if (hi.x <= lo.x) lo = Vec2(0.0f), hi = Vec2(view.width, view.height);  // nothing drawn
    const float aspect = static_cast<float>(kPictureWidth) / kPictureHeight;
    Vec2 size = (hi - lo) * (1.0f + 2.0f * kMargin);
    size = glm::max(size, Vec2(size.y * aspect, size.x / aspect));
    const Vec2 origin = (lo + hi) / 2.0f - size / 2.0f;
    engine::Texture framed(kPictureWidth, kPictureHeight);
    for (int y = 0; y < framed.height; ++y)
        for (int x = 0; x < framed.width; ++x) {
            const Vec2 at =
                origin + (Vec2(x, y) + 0.5f) / Vec2(kPictureWidth, kPictureHeight) * size - 0.5f;
            framed.setPixel(x, y, bilinear(view, at, ground));
        }
    return framed;
}

// Painted when first drawn: a run shows few of them, and each is a whole view rendered on the
// processor.
std::shared_ptr<const engine::Texture> picture(VehicleKind kind) {
    auto t = engine::Texture::later(
        kPictureWidth, kPictureHeight, std::string(vehicleName(kind)) + " picture",
        [kind](engine::Texture& t) {
            t.pixels = framedView(kind).pixels;
            const Vec2 half(kPictureWidth / 2.0f, kPictureHeight / 2.0f);
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x) {
                    const Vec2 p(x + 0.5f - half.x, y + 0.5f - half.y);
                    Vec4 c = t.pixel(x, y);
                    c.a *= coverage(roundedRectDistance(p, half, kPictureCorner));
                    t.setPixel(x, y, c);
                }
        });
    t->repeat = false;
    return t;
}

// A disc of `colour` with a darker rim and a white icon on it, painted when first drawn.
std::shared_ptr<const engine::Texture> face(const char* name, Vec4 colour, ui::Icon symbol) {
    auto t =
        engine::Texture::later(kFaceSize, kFaceSize, name, [colour, symbol](engine::Texture& t) {
            const std::shared_ptr<const engine::Texture> icon = ui::iconTexture(symbol);
            const float radius = kFaceSize / 2.0f - 1.0f;
            const Vec4 rim(Vec3(colour) * kRimShade, 1.0f);
            for (int y = 0; y < kFaceSize; ++y)
                for (int x = 0; x < kFaceSize; ++x) {
                    const Vec2 p(x + 0.5f - kFaceSize / 2.0f, y + 0.5f - kFaceSize / 2.0f);
                    const float r = glm::length(p);
                    Vec4 c = glm::mix(rim, colour, coverage(r - (radius - kRimWidth)));
                    const Vec2 uv = p / (kFaceSize * kIconShare) + 0.5f;
                    const Vec2 at = uv * Vec2(icon->width, icon->height) - 0.5f;
                    c = glm::mix(c, ui::kWhite, bilinear(*icon, at, Vec4(0.0f)).a);
                    c.a = coverage(r - radius);
                    t.setPixel(x, y, c);
                }
        });
    t->repeat = false;
    return t;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Texture>>& vehiclePictures() {
    static const auto pictures = [] {
        std::vector<std::shared_ptr<const engine::Texture>> all;
        for (VehicleKind kind : kVehicleKinds) all.push_back(picture(kind));
        return all;
    }();
    return pictures;
}

std::shared_ptr<const engine::Texture> buyFaceTexture(BuyFace kind) {
    static const std::shared_ptr<const engine::Texture> faces[] = {
        face("buy", ui::kGo, ui::Icon::Cart),
        face("dont buy", ui::kMuted, ui::Icon::Lock),
        face("more coming soon", ui::kAccent, ui::Icon::Soon),
    };
    return faces[static_cast<int>(kind)];
}

}  // namespace content
