// Render data: own and shared materials, named material properties, renderer bounds, the
// camera's projection, the order that lets the fog's hidden triangles go, and the lists of
// things to draw that Rendering keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/FogOrder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rendering.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Vec3;
using engine::Vec4;

constexpr float kTolerance = 1e-4f;
const Vec4 kRed(1, 0, 0, 1);
const Vec4 kBlue(0, 0, 1, 1);

void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A box mesh from lo to hi (only the corners matter to bounds).
std::shared_ptr<engine::Mesh> boxMesh(const Vec3& lo, const Vec3& hi) {
    auto m = std::make_shared<engine::Mesh>();
    // The three low bits of i pick hi or lo for x, y and z: i = 5 (binary 101) gives (hi.x, lo.y,
    // hi.z). All eight combinations make the eight corners.
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}});
    // The box is worked out from the vertices, so this has to come after the last corner is in.
    m->recalculateBounds();
    return m;
}

// Compares addresses, so it finds this very component and not one that merely looks the same.
bool listed(const auto& list, const auto* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class RenderTest : public testing::Test {
protected:
    engine::Engine e{{1, {}, 0.02f}};
    // Declared after e because its initialiser asks e for the system; members are initialised in
    // the order they are declared.
    engine::Rendering& rendering = e.system<engine::Rendering>();
};

TEST_F(RenderTest, RepaintingOneRendererLeavesRenderersThatSharedItsMaterialAlone) {
    auto paint = std::make_shared<Material>(engine::ShaderKind::Lit, kBlue);
    auto glass = std::make_shared<Material>(engine::ShaderKind::Transparent);
    auto& a = e.createObject("a").addComponent<MeshRenderer>();
    auto& b = e.createObject("b").addComponent<MeshRenderer>();
    a.setSharedMaterials({paint, glass});
    b.setSharedMaterials({paint, glass});

    // Asking for material() gives this renderer its own copy of slot 0, put in place of the shared
    // one. The colour is then written to the copy, so paint stays blue.
    a.material().color = kRed;
    // materials() does the same for every slot: slot 0 already has its copy, and glass in slot 1
    // is copied here.
    for (const auto& m : a.materials()) m->mainTexture = std::make_shared<engine::Texture>(1, 1);

    EXPECT_EQ(a.material().color, kRed);
    EXPECT_EQ(paint->color, kBlue);
    // b never asked for a material of its own, so both its slots must still hold the very objects
    // that were handed out.
    EXPECT_EQ(b.sharedMaterial(0), paint);
    EXPECT_EQ(b.sharedMaterial(1), glass);
    EXPECT_FALSE(paint->mainTexture || glass->mainTexture);
    // The copy keeps what it was copied from, and stays the same copy.
    EXPECT_EQ(a.sharedMaterial(1)->shader, engine::ShaderKind::Transparent);
    // Asking again must return the copy already in the slot; a new copy each time would lose
    // earlier changes.
    EXPECT_EQ(&a.material(1), a.sharedMaterial(1).get());
}

TEST_F(RenderTest, AMaterialSharedOnPurposeShowsEveryChangeOnAllItsRenderers) {
    auto road = std::make_shared<Material>(engine::ShaderKind::Lit);
    auto& a = e.createObject("a").addComponent<MeshRenderer>(nullptr, road);
    auto& b = e.createObject("b").addComponent<MeshRenderer>(nullptr, road);
    // The change goes through the shared pointer itself, so no copy is made and both renderers see
    // it.
    road->color = kRed;
    EXPECT_EQ(a.sharedMaterial()->color, kRed);
    EXPECT_EQ(b.sharedMaterial()->color, kRed);
    // Sharing again after an own copy was made draws the shared one again.
    a.material().color = kBlue;
    // Replaces the blue copy in the slot with road, which kept its red colour throughout.
    a.setSharedMaterial(road);
    EXPECT_EQ(a.sharedMaterial(), road);
}

// A texture painted on first use: nothing runs its painter until its pixels are wanted, then it
// runs once; pixels let go are painted again, the same, when read.
TEST(Texture, APainterRunsOnFirstUseOnlyAndPaintsAgainWhatWasLetGo) {
    // The painter holds this by reference, so it is declared before the texture that may call it.
    int runs = 0;
    // Held through a pointer to const: painting on first read has to work for readers that may not
    // change the texture.
    const std::shared_ptr<const engine::Texture> t =
        engine::Texture::later(4, 2, "later", [&runs](engine::Texture& self) {
            ++runs;
            // Only one pixel is set, so the others show the white that a texture starts with
            // before its painter runs.
            self.setPixel(3, 1, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
        });
    EXPECT_FALSE(t->painted());
    EXPECT_TRUE(t->pixels.empty());
    EXPECT_EQ(runs, 0);
    // The first read of a pixel is what runs the painter; the reads and the paint() after it find
    // the pixels there and leave runs at 1.
    EXPECT_EQ(t->pixel(3, 1), engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(t->pixel(0, 0), engine::Vec4(1.0f));
    t->paint();
    EXPECT_EQ(runs, 1);
    // Width 4 times height 2 times 4 bytes a pixel: 32 bytes.
    EXPECT_EQ(t->pixels.size(), 4u * 2u * 4u);
    // A copy, since forgetPixels empties the texture's own list.
    const std::vector<std::uint8_t> first = t->pixels;
    t->forgetPixels();
    EXPECT_FALSE(t->painted());
    t->paint();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(t->pixels, first);

    engine::Texture plain(2, 2);
    plain.forgetPixels();  // a texture without a painter keeps what it holds
    EXPECT_EQ(plain.pixels.size(), 16u);
}

TEST(Material, NamedPropertiesSetOverwriteAndFallBackWhenUnset) {
    Material sky(engine::ShaderKind::Sky);
    EXPECT_EQ(sky.getColor(Material::kTint), Vec4(1.0f));
    // The second argument is what an unset property returns; 7 is used so that a plain zero would
    // not pass.
    EXPECT_EQ(sky.getFloat(Material::kRotation, 7.0f), 7.0f);
    sky.setColor(Material::kTint, kRed);
    sky.setColor(Material::kTint, kBlue);
    sky.setFloat(Material::kRotation, 42.0f);
    EXPECT_EQ(sky.getColor("_Tint"), kBlue);
    EXPECT_EQ(sky.getFloat("_Rotation"), 42.0f);
    // Setting the tint twice replaced its value and did not add a second entry.
    EXPECT_EQ(sky.colorProperties().size(), 1u);
    // Colours and floats are looked up apart, so a name set as a float is not found as a colour.
    EXPECT_FALSE(sky.hasColor("_Rotation"));
    // Copying a material copies its property values too, so the two can differ from here on.
    Material copy = sky;
    copy.setColor(Material::kTint, kRed);
    EXPECT_EQ(sky.getColor(Material::kTint), kBlue);
}

TEST(Material, TheQueueFollowsTheShaderKindUnlessOverridden) {
    EXPECT_LT(Material(engine::ShaderKind::Sky).renderQueue(),
              Material(engine::ShaderKind::Lit).renderQueue());
    EXPECT_LT(Material(engine::ShaderKind::Unlit).renderQueue(),
              Material(engine::ShaderKind::Additive).renderQueue());
    EXPECT_EQ(Material(engine::ShaderKind::Transparent).renderQueue(), Material::kQueueTransparent);
    Material m(engine::ShaderKind::Transparent);
    // One past the kind's own queue, so the result can only come from the override.
    m.renderQueueOverride = Material::kQueueTransparent + 1;
    EXPECT_EQ(m.renderQueue(), Material::kQueueTransparent + 1);
}

// A mesh lets its lists go only when it can be made again, and keeps what is asked of it
// without them: its box, counts and sub-meshes; made again, the lists are the ones it had.
TEST(MeshLists, GoOnlyWhenTheMeshCanBeMadeAgainAndComeBackTheSame) {
    // Builds an equal mesh on every call. That lets it serve both as the maker handed to
    // remakeWith and as the source of the expected lists.
    const auto made = [] {
        engine::Mesh m = *boxMesh(Vec3(-1.0f), Vec3(2.0f));
        m.indices = {0, 1, 2, 2, 1, 3, 4, 5, 6};
        // Each pair is a first index and an index count: two triangles from index 0, then one from
        // index 6, covering all nine indices.
        m.subMeshes = {{0, 6}, {6, 3}};
        return m;
    };
    engine::Mesh kept = made();
    // No maker has been given to this mesh, so the call must leave its lists alone.
    kept.forgetLists();
    EXPECT_EQ(kept.vertices.size(), 8u) << "no maker: nothing to make them again with";

    engine::Mesh m = made();
    // The maker has to be set before forgetLists, or the mesh would keep its lists as the one
    // above did.
    m.remakeWith(made);
    const engine::Mesh before = made();
    m.forgetLists();
    EXPECT_TRUE(m.vertices.empty() && m.indices.empty());
    // The count must come from something kept outside the index list, which is empty at this
    // point.
    EXPECT_EQ(m.indexCount(), 9u);
    EXPECT_EQ(m.triangleCount(), 3u);
    EXPECT_EQ(m.subMesh(1).indexCount, 3u);
    expectNear(m.bounds().center, before.bounds().center);
    engine::Mesh joined;
    joined.append(m);  // reads the lists: they are made again first
    EXPECT_EQ(joined.indices, before.indices);
    EXPECT_EQ(m.indices, before.indices);
    // Asserted, because the loop below reads both lists by the same index.
    ASSERT_EQ(m.vertices.size(), before.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        EXPECT_EQ(m.vertices[i].position, before.vertices[i].position);
}

// Scattered triangles, some standing taller than the low line: after the order, a draw that
// stops where the order says leaves out only triangles wholly under the camera and wholly
// beyond the fog's end, and keeps every triangle the mesh had.
TEST(FogOrder, WhatADrawLeavesOutIsWhollyLowAndWhollyPastTheFogsEnd) {
    constexpr float kLowTop = 2.0f;
    engine::Random rng(7);
    engine::Mesh m;
    // 900 triangles with three vertices of their own each. Every fifth may reach a height of 8,
    // and so can cross the low line at 2; the rest stay under 1.9.
    for (int t = 0; t < 900; ++t) {
        // The height here is 0, so a triangle's top is just the tall value given to its third
        // corner.
        const Vec3 at(rng.range(-50.0f, 50.0f), 0.0f, rng.range(0.0f, 300.0f));
        const float tall = t % 5 == 0 ? rng.range(1.0f, 8.0f) : rng.range(0.0f, 1.9f);
        for (const Vec3& corner :
             {Vec3(0), Vec3(rng.range(0.5f, 9.0f), 0, 0), Vec3(0, tall, rng.range(0.5f, 20.0f))}) {
            // Pushed before the vertex, while the size of the vertex list still equals the index
            // that vertex is about to get.
            m.indices.push_back(static_cast<std::uint32_t>(m.vertices.size()));
            m.vertices.push_back({at + corner});
        }
    }
    // Lists the triangles between two index positions as triples, sorted so that two lists compare
    // equal whatever order the triangles stand in. The order inside a triple is kept, so a
    // triangle with its corners swapped would count as changed.
    const auto triangles = [&](std::size_t from, std::size_t to) {
        std::vector<std::array<std::uint32_t, 3>> out;
        for (std::size_t i = from; i < to; i += 3)
            out.push_back({m.indices[i], m.indices[i + 1], m.indices[i + 2]});
        std::sort(out.begin(), out.end());
        return out;
    };
    // Taken before FogOrder is built, because building it rearranges m.indices in place.
    const auto before = triangles(0, m.indices.size());
    const engine::FogOrder order(m.vertices, m.indices, kLowTop);
    // Triangles may move within the list, but none may be lost, doubled or have its corners
    // reordered.
    EXPECT_EQ(triangles(0, m.indices.size()), before);

    struct Case {
        Vec3 camera;
        float fogEnd;
        bool leavesSomeOut;
    };
    // Leaving triangles out needs a camera above the low line at 2 and triangles past the fog's
    // end. From z 90 with fog ending at 60, those beyond z 150 qualify. From z -40 with fog ending
    // at 400 the limit is z 360, while the farthest corner lies below 320. In the last two cases
    // the camera is at or under the line, so everything must be drawn.
    for (const Case& c : {Case{{0, 2.4f, 0}, 120, true}, Case{{10, 5, 90}, 60, true},
                          Case{{0, 2.4f, -40}, 400, false}, Case{{0, kLowTop, 0}, 120, false},
                          Case{{0, 1, 0}, 120, false}}) {
        // The count is in indices from the front of the list; whatever stands after it is not
        // drawn.
        const std::size_t count = order.drawCount(m.indices.size(), c.camera, c.fogEnd);
        SCOPED_TRACE(testing::Message() << "camera y " << c.camera.y << " z " << c.camera.z);
        // A count that is not a multiple of 3 would cut a triangle in two.
        EXPECT_EQ(count % 3, 0u);
        EXPECT_EQ(count < m.indices.size(), c.leavesSomeOut);
        // Goes over every corner after the cut, since one corner above the line or nearer than the
        // fog's end would make the triangle visible.
        for (std::size_t i = count; i < m.indices.size(); ++i) {
            const Vec3& p = m.vertices[m.indices[i]].position;
            EXPECT_LT(p.y, kLowTop);
            // Distance is taken along z alone, not as the straight line from the camera.
            EXPECT_GT(p.z - c.camera.z, c.fogEnd);
        }
    }
}

TEST_F(RenderTest, BoundsAreTheMeshBoxMovedTurnedAndScaledByTheWorldTransform) {
    // The first four vectors are the input and the last two the expected world box. That box stays
    // aligned to the axes, so turning can make it larger: at 45 degrees about y, the extents 1 and
    // 2 both become (1 + 2) * 0.70711 = 2.12132. A parent scale of 3 on x stretches the child's
    // position as well as its box, so x 1 becomes centre 3.
    struct Case {
        Vec3 position, euler, scale, parentScale;
        Vec3 center, extents;
    };
    // The mesh box runs from (-1, 0, -2) to (1, 2, 2): centre (0, 1, 0), extents (1, 1, 2).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 1, 0}, {1, 1, 2}},
        {{10, 0, 5}, {0, 0, 0}, {2, 1, 1}, {1, 1, 1}, {10, 1, 5}, {2, 1, 2}},
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 1, 1}, {0, 1, 0}, {2, 1, 1}},   // x and z swap
        {{0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 1, 1}, {-1, 0, 0}, {1, 1, 2}},  // +y turns to -x
        {{0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {1, 1, 1}, {0, 1, 0}, {2.12132f, 1, 2.12132f}},
        {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {1, 1, 1}, {0, 1, 0}, {1, 1, 2}},  // mirrored
        {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 1, 1}, {3, 1, 0}, {3, 1, 2}},   // parent scale
    };
    auto mesh = boxMesh({-1, 0, -2}, {1, 2, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler y " << c.euler.y << " z " << c.euler.z << " scale x " << c.scale.x
                     << " parent x " << c.parentScale.x);
        // Every case makes new objects under the same names in one engine, so they are held by
        // reference and not looked up.
        auto& parent = e.createObject("parent");
        parent.transform().localScale = c.parentScale;
        auto& o = e.createObject("o", &parent);
        o.transform().localPosition = c.position;
        o.transform().setLocalEulerAngles(c.euler);
        o.transform().localScale = c.scale;
        // No material is given, as the bounds depend only on the mesh and the transform.
        const engine::Bounds b = o.addComponent<MeshRenderer>(mesh, nullptr).bounds();
        expectNear(b.center, c.center);
        // The mirrored case scales x by -1 and still expects an extent of +1: extents must not
        // turn negative.
        expectNear(b.extents, c.extents);
    }
}

TEST_F(RenderTest, TheProjectionDrawsTheCamerasRightToTheRightAndUpToTheTop) {
    auto& cam = e.createObject("cam").addComponent<engine::Camera>();
    // Width over height, so this is an upright screen, 0.5625.
    const float aspect = 1080.0f / 1920.0f;
    struct Case {
        Vec3 cameraEuler;
        Vec3 point;
        bool right, top;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 5}, true, false},
        {{0, 0, 0}, {-1, 1, 5}, false, true},
        // Turned to look along +x, the camera's right is -z.
        {{0, 90, 0}, {5, 0, -1}, true, false},
        {{0, 90, 0}, {5, 0, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "yaw " << c.cameraEuler.y << " point " << c.point.x << " " << c.point.z);
        cam.transform().localPosition = {0, 0.5f, 0};
        cam.transform().setLocalEulerAngles(c.cameraEuler);
        // The point is raised by the same 0.5 as the camera, so the case's point is its offset
        // from the camera.
        const Vec3 v = cam.worldToViewport(c.point + Vec3(0, 0.5f, 0), aspect);
        // Viewport coordinates put the middle of the screen at 0.5, with x growing to the right
        // and y growing upwards.
        EXPECT_EQ(v.x > 0.5f, c.right);
        // A point level with the camera lies on the middle line, where rounding alone would decide
        // between top and bottom.
        if (c.point.y != 0.0f) {
            EXPECT_EQ(v.y > 0.5f, c.top);
        }
        // The z result is the distance ahead of the camera. It is 5 in every case, also with the
        // camera turned by 90 degrees, where ahead is world +x.
        EXPECT_NEAR(v.z, 5.0f, kTolerance);
    }
    cam.transform().setLocalEulerAngles({0, 0, 0});
    const Vec3 ahead = cam.worldToViewport({0, 0.5f, 20}, aspect);
    EXPECT_NEAR(ahead.x, 0.5f, kTolerance);
    EXPECT_NEAR(ahead.y, 0.5f, kTolerance);
    // GL depth: -1 at the near plane, +1 at the far plane.
    const engine::Mat4 p = cam.projectionMatrix(aspect);
    for (const auto& [depth, ndc] :
         {std::pair{cam.nearClip, -1.0f}, std::pair{cam.farClip, 1.0f}}) {
        // Depth goes in as a positive z in the camera's own space, and the division by w turns the
        // clip value into the -1 to +1 range.
        const Vec4 clip = p * Vec4(0, 0, depth, 1);
        EXPECT_NEAR(clip.z / clip.w, ndc, kTolerance);
    }
}

TEST_F(RenderTest, RenderingListsWhatIsEnabledOnActiveObjectsAndDropsWhatGoes) {
    auto& car = e.createObject("car");
    // The renderer sits on a child and the light on the parent, so switching the car off also
    // tests that it reaches down to children.
    auto& body = e.createObject("body", &car);
    auto& r = body.addComponent<MeshRenderer>();
    auto& lamp = car.addComponent<engine::Light>(engine::LightType::Point);
    EXPECT_TRUE(listed(rendering.renderers(), &r));
    EXPECT_TRUE(listed(rendering.lights(), &lamp));

    lamp.setEnabled(false);  // a light switched off
    car.setActive(false);
    EXPECT_FALSE(listed(rendering.renderers(), &r));
    EXPECT_FALSE(listed(rendering.lights(), &lamp));
    // The renderer comes back with its parent, but the light was also switched off by itself, and
    // that must survive the object's return.
    car.setActive(true);
    EXPECT_TRUE(listed(rendering.renderers(), &r));
    EXPECT_FALSE(listed(rendering.lights(), &lamp));

    e.destroy(car);
    // The list is read after a full frame, once the destroyed car and its child have gone.
    e.runFrame(1.0 / 60);
    EXPECT_TRUE(rendering.renderers().empty());
}

TEST_F(RenderTest, CamerasComeInDepthOrderAndTheMainOneIsTheTaggedOne) {
    auto& overlay = e.createObject("overlay").addComponent<engine::Camera>();
    // The overlay is made first and has the greater depth, so the order in which cameras were made
    // would give the wrong front one.
    overlay.depth = 5;
    auto& mainObject = e.createObject("main");
    mainObject.tag = "MainCamera";
    auto& main = mainObject.addComponent<engine::Camera>();
    main.depth = -1;
    // Both depths were set after the cameras had been added; a frame runs before the order is
    // checked.
    e.runFrame(1.0 / 60);
    ASSERT_EQ(rendering.cameras().size(), 2u);
    EXPECT_EQ(rendering.cameras().front(), &main);
    EXPECT_EQ(rendering.mainCamera(), &main);
    // With the tagged camera inactive, the remaining one is used although it has no tag.
    mainObject.setActive(false);
    EXPECT_EQ(rendering.mainCamera(), &overlay);
}

}  // namespace
