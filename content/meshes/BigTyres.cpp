#include "content/meshes/BigTyres.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/MeshBuilder.h"

namespace content {

namespace {

constexpr int kSides = 24;
constexpr int kLugs = 12;  // per half of the tread; the halves are staggered into chevrons
constexpr float kLugDepth = 0.08f;
constexpr float kLugHalfLength = 0.1f;
constexpr float kLugGap = 0.04f;  // down the middle of the tread
// The sidewall's rings, from the outside in: each a disc a little prouder than the last.
constexpr float kStripeRadius = 0.6f;
constexpr float kStripeProud = 0.01f;
constexpr float kRimRadius = 0.46f;
constexpr float kRimProud = 0.035f;
constexpr float kHubRadius = 0.17f;
constexpr float kHubProud = 0.09f;
constexpr Vec4 kRubber{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Vec4 kLug{0.16f, 0.16f, 0.17f, 1.0f};
constexpr Vec4 kRim{0.86f, 0.87f, 0.9f, 1.0f};
constexpr Vec4 kPaint{1.0f, 0.74f, 0.08f, 1.0f};  // construction yellow: stripe, hub, arms

// About the axle (x) by `degrees`.
Mat4 turn(float degrees) {
    return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(1.0f, 0.0f, 0.0f));
}

// A disc solid along the axle, from x0 to x1.
void drum(MeshBuilder& b, float x0, float x1, float radius) {
    // Built upright (along y), then laid on its side: x and y swap.
    const Mat4 saved = b.transform();
    b.setTransform(saved *
                   Mat4(Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 0, 0, 1)));
    b.frustum({0.0f, x0, 0.0f}, radius, radius, x1 - x0, kSides);
    b.setTransform(saved);
}

engine::Mesh tyreMesh() {
    MeshBuilder b("big tyre");
    const float half = kBigTyreWidth * 0.5f;
    const float r = kBigTyreRadius - kLugDepth;
    b.setColor(kRubber);
    drum(b, -half, half, r);
    b.setColor(kLug);
    for (int i = 0; i < kLugs; ++i) {
        const float step = 360.0f / kLugs;
        for (float side : {-1.0f, 1.0f}) {
            b.setTransform(turn(step * i + (side > 0 ? step * 0.5f : 0.0f)));
            const float inner = side * kLugGap * 0.5f, outer = side * half;
            b.box({std::min(inner, outer), r - kLugDepth, -kLugHalfLength},
                  {std::max(inner, outer), kBigTyreRadius, kLugHalfLength});
        }
    }
    b.setTransform(Mat4(1.0f));
    b.setColor(kPaint);
    drum(b, -half - kStripeProud, half + kStripeProud, kStripeRadius);
    b.setColor(kRim);
    drum(b, -half - kRimProud, half + kRimProud, kRimRadius);
    b.setColor(kPaint);
    drum(b, -half - kHubProud, half + kHubProud, kHubRadius);
    return b.finish();
}

engine::Mesh armMesh() {
    MeshBuilder b("big tyres arm");
    b.setColor(kPaint);
    b.box(Vec3(-0.5f), Vec3(0.5f));
    return b.finish();
}

}  // namespace

const BigTyresModel& bigTyresModel() {
    static const BigTyresModel model{std::make_shared<const engine::Mesh>(tyreMesh()),
                                     std::make_shared<const engine::Mesh>(armMesh())};
    return model;
}

}  // namespace content
