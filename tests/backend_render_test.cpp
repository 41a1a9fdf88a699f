// The renderer on a real GL context (SDL's offscreen driver): batching keeps the draw calls
// counted and small, and the glyph layout places text as the label asks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

#include "TempDir.h"
#include "backend/Gl.h"
#include "backend/GlProgram.h"
#include "backend/GlyphAtlas.h"
#include "backend/MipChain.h"
#include "backend/PassProbe.h"
#include "backend/ProgramCache.h"
#include "backend/RenderTargets.h"
#include "backend/Renderer.h"
#include "backend/SceneRenderer.h"
#include "backend/ShaderSources.h"
#include "backend/Window.h"
#include "content/scenes/UiKit.h"
#include "content/showcase/ShowcaseScene.h"
#include "engine/Engine.h"
#include "engine/FileLimits.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RainFilter.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// The sanitizer build's leak check cannot follow the pointers that llvmpipe keeps inside the
// memory of its compiled shaders, so blocks of Mesa's drivers and of LLVM do not count as lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libLLVM\n";
}

namespace {

// The showcase draws its sky, its meshes in a handful of looks, shadows, sparks, two filters
// and its interface; this is the figure it must stay within.
constexpr int kShowcaseDrawCalls = 16;

class WindowRenderer : public testing::Test {
protected:
    // One window for the whole run, never closed: closing it unloads the GL driver, whose
    // blocks the sanitizer build's leak check would then count as lost.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backend::Window::Options o;
        o.allowOffscreen = true;
        window = backend::Window::open(o, openError).release();
    }
    void SetUp() override {
        // No GL here is a failure, not a skip: the window build could not run on this machine.
        ASSERT_TRUE(window) << openError;
        renderer = std::make_unique<backend::Renderer>(*window);
        std::string error;
        ASSERT_TRUE(renderer->init(error)) << error;
    }
    const backend::FrameStats& draw(engine::Engine& e) {
        e.system<engine::UiSystem>().setScreenSize(engine::Vec2(window->drawableSize()));
        e.runFrame(1.0 / 60.0);
        renderer->draw(e, nullptr, 0.0f, false);
        return renderer->stats();
    }

    static inline backend::Window* window = nullptr;
    static inline std::string openError;
    std::unique_ptr<backend::Renderer> renderer;
};

std::shared_ptr<engine::Mesh> cube() {
    auto m = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}});
    m->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    m->recalculateBounds();
    return m;
}

// The brightest red in the left and in the right half of the picture's middle row.
std::pair<int, int> brightestRedOfTheHalves(const backend::Renderer& renderer) {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    renderer.readPixels(rgba, size);
    std::pair<int, int> halves{0, 0};
    const int row = size.y / 2;
    for (int x = 0; x < size.x; ++x) {
        const int red = rgba[std::size_t((row * size.x + x) * 4)];
        int& half = x < size.x / 2 ? halves.first : halves.second;
        half = std::max(half, red);
    }
    return halves;
}

// A point light over the cube at x = -1.5, z = 8 that does not reach the one at x = +1.5;
// above its front face, as the cube's normals point up.
void lampOverTheLeftCube(engine::Engine& e) {
    engine::GameObject& l = e.createObject("lamp");
    l.transform().localPosition = {-1.5f, 1.2f, 8.0f};
    l.addComponent<engine::Light>(engine::LightType::Point, engine::Vec4(1.0f), 3.0f).range = 2.2f;
}

// A camera looking at `count` cubes in a grid, each with its own colour; `meshes` distinct
// meshes and `textures` distinct textures shared out among them.
void cubes(engine::Engine& e, int count, int meshes, int textures) {
    e.createObject("camera").addComponent<engine::Camera>().clear = engine::CameraClear::SolidColor;
    std::vector<std::shared_ptr<engine::Mesh>> shapes;
    for (int i = 0; i < meshes; ++i) shapes.push_back(cube());
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < textures; ++i) pictures.push_back(std::make_shared<engine::Texture>(2, 2));
    auto shared = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = e.createObject("cube");
        o.transform().localPosition = {float(i % 10) - 4.5f, float(i / 10 % 10) - 4.5f,
                                       20.0f + float(i / 100)};
        auto& r = o.addComponent<engine::MeshRenderer>(shapes[static_cast<std::size_t>(i % meshes)],
                                                       shared);
        r.material().color = engine::Vec4(float(i % 7) / 7.0f, 0.5f, 1.0f, 1.0f);
        if (textures) r.material().mainTexture = pictures[static_cast<std::size_t>(i % textures)];
    }
}

TEST_F(WindowRenderer, TheShowcaseStaysWithinItsDrawCalls) {
    engine::Engine e({});
    e.scenes().add(content::kShowcaseScene, content::buildShowcaseScene);
    e.scenes().load(0);
    e.applySceneRequests();
    for (int i = 0; i < 30; ++i) draw(e);  // sparks in the air
    const backend::FrameStats& s = draw(e);
    std::printf("showcase: %d draw calls, %lld triangles, %d instances\n", s.drawCalls, s.triangles,
                s.instances);
    EXPECT_GT(s.triangles, 0);
    EXPECT_LE(s.drawCalls, kShowcaseDrawCalls);
    EXPECT_GE(s.instances, content::kShowcasePostCount);
}

TEST_F(WindowRenderer, RenderersOfOneMeshAndLookShareOneDrawCallWhateverTheirColours) {
    auto frame = [&](int count, int meshes, int textures) {
        engine::Engine e({});
        cubes(e, count, meshes, textures);
        return draw(e);
    };
    const int single = frame(1, 1, 0).drawCalls;
    const backend::FrameStats many = frame(300, 1, 0);
    EXPECT_EQ(many.drawCalls, single);
    EXPECT_EQ(many.triangles, 300 * 12);
    EXPECT_EQ(many.instances, 300);
    // Other meshes and other textures are other looks: one call more for each pair.
    EXPECT_EQ(frame(300, 3, 4).drawCalls, single + 3 * 4 - 1);
}

// The light indices in an object's list, as the shader reads them.
std::vector<int> listedLights(std::uint32_t list) {
    using namespace backend::shaders;
    std::vector<int> out;
    for (int k = 0; k < kMaxLocalLights; ++k) {
        const unsigned i = (list >> (k * kLightBits)) & kNoLight;
        if (i == kNoLight) break;
        out.push_back(static_cast<int>(i));
    }
    return out;
}

// Each level is half the one above on each side, never under one texel, and each texel the
// rounded mean of what it covers: 2x2 blocks, a pair along a thin level, odd edges dropped.
TEST(MipChain, EachLevelHalvesTheOneAboveAndAveragesWhatItCovers) {
    struct Case {
        int width, height;
        std::vector<int> reds;  // the level above, one red value per texel, rows top first
        int belowWidth, belowHeight;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {2, 2, {0, 255, 255, 255}, 1, 1, {191}},
        {4, 2, {10, 20, 30, 40, 50, 60, 70, 80}, 2, 1, {35, 55}},
        {3, 3, {4, 8, 99, 12, 16, 99, 99, 99, 99}, 1, 1, {10}},
        {1, 4, {0, 1, 100, 200}, 1, 2, {1, 150}},
        {4, 1, {1, 2, 3, 4}, 2, 1, {2, 4}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> above;
        for (int red : c.reds)
            above.insert(above.end(), {static_cast<std::uint8_t>(red), 7, 0, 255});
        backend::MipLevel below;
        backend::halveLevel(above.data(), c.width, c.height, 4, below);
        ASSERT_EQ(below.width, c.belowWidth) << c.width << "x" << c.height;
        ASSERT_EQ(below.height, c.belowHeight) << c.width << "x" << c.height;
        ASSERT_EQ(below.texels.size(), c.expected.size() * 4);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(below.texels[i * 4], c.expected[i])
                << c.width << "x" << c.height << " #" << i;
            EXPECT_EQ(below.texels[i * 4 + 1], 7);
            EXPECT_EQ(below.texels[i * 4 + 3], 255);
        }
    }
}

TEST(LightLists, AnObjectListsTheLightsWhoseRangeReachesItsBoxAndNoOthers) {
    using engine::Vec4;
    const engine::Bounds box{engine::Vec3(0.0f), engine::Vec3(1.0f)};
    struct Case {
        const char* what;
        Vec4 light;  // position, range
        bool reaches;
    };
    const Case cases[] = {
        {"inside the box", {0.5f, 0.0f, 0.0f, 0.1f}, true},
        {"above, its range past the top face", {0.0f, 3.0f, 0.0f, 2.5f}, true},
        {"above, its range short of the top face", {0.0f, 4.0f, 0.0f, 2.5f}, false},
        {"off the corner, reaching it", {2.0f, 2.0f, 2.0f, 1.9f}, true},
        // Within range of each face's plane, but not of the corner between them.
        {"off the corner, short of it", {2.0f, 2.0f, 2.0f, 1.6f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listedLights(backend::SceneRenderer::lightsReaching(box, {&c.light, 1})),
                  c.reaches ? std::vector<int>{0} : std::vector<int>{})
            << c.what;
    // Out of range among others, a light keeps out of the list; the whole frame's lights reaching
    // fill it to the end.
    std::vector<Vec4> lights(backend::shaders::kMaxLocalLights, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    lights[1] = Vec4(10.0f, 0.0f, 0.0f, 1.0f);
    std::vector<int> expected;
    for (int i = 0; i < backend::shaders::kMaxLocalLights; ++i)
        if (i != 1) expected.push_back(i);
    EXPECT_EQ(listedLights(backend::SceneRenderer::lightsReaching(box, lights)), expected);
    lights[1] = lights[0];
    expected.insert(expected.begin() + 1, 1);
    EXPECT_EQ(listedLights(backend::SceneRenderer::lightsReaching(box, lights)), expected);
}

// Two cubes of one look drawn in one call, a small point light over the left one: the
// left one shows it, the right one looks as it does with no light in the scene.
TEST_F(WindowRenderer, APointLightShadesTheInstanceItReachesAndNotItsNeighbourInTheSameCall) {
    auto frame = [&](bool lamp) {
        engine::Engine e({});
        e.createObject("camera").addComponent<engine::Camera>().clear =
            engine::CameraClear::SolidColor;
        e.system<engine::Rendering>().settings.ambientColor = engine::Vec4(0.25f);
        auto mesh = cube();
        auto look = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
        for (float x : {-1.5f, 1.5f}) {
            engine::GameObject& o = e.createObject("cube");
            o.transform().localPosition = {x, 0.0f, 8.0f};
            o.addComponent<engine::MeshRenderer>(mesh, look);
        }
        if (lamp) lampOverTheLeftCube(e);
        EXPECT_EQ(draw(e).instances, 2);
        return brightestRedOfTheHalves(*renderer);
    };
    const auto [darkLeft, darkRight] = frame(false);
    const auto [litLeft, litRight] = frame(true);
    EXPECT_GT(darkLeft, 0) << "the cubes are on screen";
    EXPECT_GT(litLeft, darkLeft + 40);
    EXPECT_EQ(litRight, darkRight);
}

// A mesh that can be made again lets its lists go once uploaded, and still draws: on the next
// frame, and from a renderer that starts afresh, which has it made again.
TEST_F(WindowRenderer, AMeshThatLetItsListsGoStillDrawsAndIsMadeAgainForANewRenderer) {
    engine::Engine e({});
    e.createObject("camera").addComponent<engine::Camera>().clear = engine::CameraClear::SolidColor;
    auto mesh = cube();
    mesh->remakeWith([] { return *cube(); });
    engine::GameObject& o = e.createObject("cube");
    o.transform().localPosition = {0.0f, 0.0f, 4.0f};
    o.addComponent<engine::MeshRenderer>(
        mesh, std::make_shared<engine::Material>(engine::ShaderKind::Lit));
    const auto picture = [&] {
        EXPECT_EQ(draw(e).instances, 1);
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        renderer->readPixels(rgba, size);
        return rgba;
    };
    const std::vector<std::uint8_t> first = picture();
    EXPECT_TRUE(mesh->vertices.empty() && mesh->indices.empty()) << "let go after the upload";
    EXPECT_EQ(mesh->triangleCount(), 12u);
    EXPECT_EQ(picture(), first);
    renderer = std::make_unique<backend::Renderer>(*window);
    std::string error;
    ASSERT_TRUE(renderer->init(error)) << error;
    EXPECT_EQ(picture(), first);
    EXPECT_TRUE(mesh->vertices.empty()) << "let go again by the new renderer";
    const std::size_t x = first.size() / 2;  // the middle of the picture, on the cube
    EXPECT_NE(std::vector<std::uint8_t>(first.begin() + x, first.begin() + x + 3),
              std::vector<std::uint8_t>(3, 0));
}

// Each count of suns, and a batch a point light reaches beside one it does not, have programs
// of their own: every one of them must shade with all the frame's lights.
TEST_F(WindowRenderer, EverySunAndThePointLightShadeWhateverProgramABatchIsDrawnWith) {
    auto frame = [&](int suns, bool lamp) {
        engine::Engine e({});
        e.createObject("camera").addComponent<engine::Camera>().clear =
            engine::CameraClear::SolidColor;
        e.system<engine::Rendering>().settings.ambientColor = engine::Vec4(0.1f);
        auto mesh = cube();
        // A look each, so the cube the lamp reaches and the other are separate calls.
        for (float x : {-1.5f, 1.5f}) {
            engine::GameObject& o = e.createObject("cube");
            o.transform().localPosition = {x, 0.0f, 8.0f};
            o.addComponent<engine::MeshRenderer>(
                mesh, std::make_shared<engine::Material>(engine::ShaderKind::Lit));
        }
        for (int i = 0; i < suns; ++i) {
            engine::GameObject& sun = e.createObject("sun");
            sun.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
            sun.addComponent<engine::Light>(engine::LightType::Directional, engine::Vec4(1.0f),
                                            0.3f);
        }
        if (lamp) lampOverTheLeftCube(e);
        EXPECT_EQ(draw(e).drawCalls, 2);
        return brightestRedOfTheHalves(*renderer);
    };
    int before = 0;
    for (int suns = 0; suns <= 2; ++suns) {
        const auto [left, right] = frame(suns, false);
        EXPECT_EQ(left, right) << suns << " suns";
        EXPECT_GT(right, before + 40) << suns << " suns";
        before = right;
        const auto [lampLeft, lampRight] = frame(suns, true);
        EXPECT_GT(lampLeft, left + 40) << suns << " suns";
        EXPECT_EQ(lampRight, right) << suns << " suns";
    }
}

// A square facing the camera at (x, 0, 8), of two-sided triangles, each corner with `normal`
// and `colour`; after `unused` vertices that no triangle takes.
void square(engine::Engine& e, float x, engine::Vec3 normal, engine::Vec4 colour,
            engine::ShaderKind kind, std::uint32_t unused = 0) {
    auto m = std::make_shared<engine::Mesh>();
    m->vertices.resize(unused);
    for (const auto& [cx, cy] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}})
        m->vertices.push_back({{float(cx), float(cy), 0.0f}, normal, colour});
    for (std::uint32_t i : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}) m->indices.push_back(unused + i);
    m->recalculateBounds();
    engine::GameObject& o = e.createObject("square");
    o.transform().localPosition = {x, 0.0f, 8.0f};
    o.addComponent<engine::MeshRenderer>(m, std::make_shared<engine::Material>(kind));
}

// The GPU keeps normals, colours and indices in fewer bits than the engine: each must still
// come through, a normal whatever its signs, an index past what 16 bits count.
TEST_F(WindowRenderer, AVertexsNormalColourAndIndexComeThroughTheSmallerFormsTheGpuKeeps) {
    auto frame = [&](engine::Vec3 left, engine::Vec3 right) {
        engine::Engine e({});
        e.createObject("camera").addComponent<engine::Camera>().clear =
            engine::CameraClear::SolidColor;
        e.system<engine::Rendering>().settings.ambientColor = engine::Vec4(0.1f);
        e.createObject("sun").addComponent<engine::Light>(engine::LightType::Directional,
                                                          engine::Vec4(1.0f), 0.8f);
        square(e, -1.5f, left, engine::Vec4(1.0f), engine::ShaderKind::Lit);
        square(e, 1.5f, right, engine::Vec4(1.0f), engine::ShaderKind::Lit);
        draw(e);
        return brightestRedOfTheHalves(*renderer);
    };
    const auto [facing, away] = frame({0, 0, -1}, {0, 0, 1});
    EXPECT_GT(facing, away + 40);
    const auto [turnedLeft, turnedRight] = frame({-0.6f, 0.0f, -0.8f}, {0.6f, 0.0f, -0.8f});
    EXPECT_NEAR(turnedLeft, turnedRight, 1);
    EXPECT_GT(turnedLeft, away + 30);
    EXPECT_LT(turnedLeft, facing - 10);
    const auto [up, down] = frame({0.0f, 0.6f, -0.8f}, {0.0f, -0.6f, -0.8f});
    EXPECT_NEAR(up, down, 1);
    EXPECT_NEAR(up, turnedLeft, 1);

    // The colour, on a square whose corners come after more vertices than 16 bits count.
    engine::Engine e({});
    e.createObject("camera").addComponent<engine::Camera>().clear = engine::CameraClear::SolidColor;
    square(e, 0.0f, {0, 0, -1}, {0.2f, 0.6f, 1.0f, 1.0f}, engine::ShaderKind::Unlit, 70000);
    draw(e);
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    renderer->readPixels(rgba, size);
    const std::uint8_t* middle = &rgba[std::size_t((size.y / 2 * size.x + size.x / 2) * 4)];
    EXPECT_NEAR(middle[0], 51, 1);
    EXPECT_NEAR(middle[1], 153, 1);
    EXPECT_NEAR(middle[2], 255, 1);
}

// A panorama's texels are as tall as wide in angle and it may stop short of the nadir: under its
// last row the sky is that row. This one is 16 texels round, so its rows span 22.5 degrees: four
// green ones down to the horizon, then a blue one.
TEST_F(WindowRenderer, APanoramaCutUnderTheHorizonFillsTheSkyBelowWithItsLastRow) {
    engine::Engine e({});
    e.createObject("camera").addComponent<engine::Camera>().clear = engine::CameraClear::Sky;
    auto panorama = std::make_shared<engine::Texture>(16, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 16; ++x) panorama->setPixel(x, y, {0, y < 4 ? 1 : 0, y < 4 ? 0 : 1, 1});
    panorama->smooth = false;
    e.system<engine::Rendering>().settings.skybox =
        std::make_shared<engine::Material>(engine::ShaderKind::Sky, engine::Vec4(1.0f), panorama);
    draw(e);
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    renderer->readPixels(rgba, size);
    const auto at = [&](int row) {
        const std::uint8_t* p = &rgba[std::size_t((row * size.x + size.x / 2) * 4)];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> green{0, 255, 0}, blue{0, 0, 255};
    // From the top: some 30 and 10 degrees up, 10 and 30 degrees down.
    for (int sixth : {0, 2}) EXPECT_EQ(at(size.y * sixth / 6), green) << sixth;
    for (int sixth : {4, 6}) EXPECT_EQ(at(std::min(size.y * sixth / 6, size.y - 1)), blue) << sixth;
}

// A field of low red tiles running from under the camera far into a linear fog, over the
// plain sky: drawn from its fog order the part the fog hides is left out, and the picture is
// the very one of the whole field, as it is with a low box past the fog's end left out too. A
// tall box there stands against the sky and is drawn; turned, the field's order no longer
// holds and all of it is drawn.
TEST_F(WindowRenderer, TheFieldPastTheFogsEndIsLeftOutAndThePictureStaysTheSame) {
    engine::Engine e({});
    engine::GameObject& eye = e.createObject("camera");
    eye.transform().localPosition = {0.0f, 2.4f, 0.0f};
    eye.transform().lookAt({0.0f, 0.0f, 30.0f});
    eye.addComponent<engine::Camera>().clear = engine::CameraClear::Sky;
    engine::RenderSettings& look = e.system<engine::Rendering>().settings;
    look.skybox = std::make_shared<engine::Material>(engine::ShaderKind::Sky);
    look.fog = true;
    look.fogMode = engine::FogMode::Linear;
    look.fogStart = 5.0f;
    look.fogEnd = 40.0f;
    look.fogColor = engine::Vec4(0.3f, 0.6f, 0.8f, 1.0f);
    engine::Mesh field;
    for (int row = 0; row < 200; ++row)
        for (int column = -4; column < 4; ++column) {
            const auto first = static_cast<std::uint32_t>(field.vertices.size());
            for (int corner = 0; corner < 4; ++corner)
                field.vertices.push_back({{float(column * 3 + corner % 2 * 2), 0.0f,
                                           float(row) + float(corner / 2) * 0.8f},
                                          {0.0f, 1.0f, 0.0f},
                                          {1.0f, 0.1f, 0.1f, 1.0f}});
            for (std::uint32_t i : {0u, 2u, 1u, 1u, 2u, 3u}) field.indices.push_back(first + i);
        }
    field.recalculateBounds();
    auto ordered = std::make_shared<engine::Mesh>(field);
    ordered->fogLowTop = 2.0f;
    engine::GameObject& tiles = e.createObject("tiles");
    auto& shown = tiles.addComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(field),
        std::make_shared<engine::Material>(engine::ShaderKind::Unlit));
    const auto frame = [&](long long& triangles) {
        triangles = draw(e).triangles;
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        renderer->readPixels(rgba, size);
        return rgba;
    };
    const auto box = [&](const engine::Vec3& at) {
        engine::GameObject& o = e.createObject("box");
        o.transform().localPosition = at;
        o.addComponent<engine::MeshRenderer>(
            cube(), std::make_shared<engine::Material>(engine::ShaderKind::Unlit));
    };
    long long whole = 0, shortened = 0, withLowBox = 0, withTallBox = 0, turned = 0;
    const std::vector<std::uint8_t> picture = frame(whole);
    shown.mesh = ordered;
    EXPECT_EQ(frame(shortened), picture);
    EXPECT_LT(shortened, whole / 2);
    box({0.0f, 0.5f, 120.0f});
    EXPECT_EQ(frame(withLowBox), picture);
    EXPECT_EQ(withLowBox, shortened);
    box({4.0f, 3.0f, 120.0f});
    frame(withTallBox);
    EXPECT_EQ(withTallBox, shortened + 12);
    tiles.transform().setLocalEulerAngles({0.0f, 1.0f, 0.0f});
    frame(turned);
    EXPECT_EQ(turned, whole + 12);
}

TEST_F(WindowRenderer, AFramePastTheDrawCallBudgetIsToldOnce) {
    engine::Engine e({});
    cubes(e, backend::Renderer::kDrawCallBudget + 10, backend::Renderer::kDrawCallBudget + 10, 0);
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_GT(draw(e).drawCalls, backend::Renderer::kDrawCallBudget);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(WindowRenderer, ThePauseWordsStandOnADarkBandOverTheBrightestScreen) {
    engine::Engine e({});
    engine::GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& white = e.createObject("White", &canvas);
    engine::RectTransform::require(white).stretchToParent();
    white.addComponent<engine::Image>().color = engine::Vec4(1.0f);
    e.system<engine::UiSystem>().setScreenSize(engine::Vec2(window->drawableSize()));
    e.runFrame(1.0 / 60.0);
    renderer->draw(e, nullptr, 0.0f, true);
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    renderer->readPixels(rgba, size);
    auto red = [&](int x, int yFromTop) {
        return int(rgba[std::size_t((yFromTop * size.x + x) * 4)]);
    };
    const int middle = size.y / 2;
    const int titleRow = middle - int(backend::UiRenderer::kPauseTitleSize * float(size.y) * 0.5f);
    EXPECT_LT(red(2, titleRow), 40) << "the band beside the title";
    EXPECT_LT(red(2, middle + 4), 40) << "the band beside the hint";
    int brightest = 0;
    for (int x = 0; x < size.x; ++x) brightest = std::max(brightest, red(x, titleRow));
    EXPECT_GT(brightest, 200) << "the title's letters";
    const int veiled = red(2, size.y / 10);
    EXPECT_GT(veiled, 60) << "the screen shows through the veil away from the words";
    EXPECT_LT(veiled, 160);
}

TEST_F(WindowRenderer, LabelsWrapAtSpacesAndAlign) {
    backend::GlyphAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load({}, error)) << error;
    std::vector<backend::GlyphAtlas::Quad> quads;
    const float size = 40.0f;
    const float wordWidth =
        atlas.glyph(U'W', false).advance * size / backend::GlyphAtlas::kBakeSize * 3.0f;
    backend::GlyphAtlas::Label label{"WWW WWW WWW",
                                     size,
                                     1.0f,
                                     false,
                                     engine::TextAnchor::UpperLeft,
                                     true,
                                     {{0.0f, 0.0f}, {wordWidth * 2.5f, 500.0f}}};
    atlas.layout(label, quads);
    ASSERT_EQ(quads.size(), 9u);
    // Two words fit a line, the third goes below, starting at the left edge again.
    EXPECT_NEAR(quads[3].place.min.y, quads[0].place.min.y, 0.5f);
    EXPECT_NEAR(quads[6].place.min.y, quads[0].place.min.y - size, 0.5f);
    EXPECT_NEAR(quads[6].place.min.x, quads[0].place.min.x, 0.5f);
    // The first line hangs from the top (a glyph's quad holds its distance margin too).
    const float margin = backend::GlyphAtlas::kPadding * size / backend::GlyphAtlas::kBakeSize;
    EXPECT_GT(quads[0].place.max.y, 500.0f - size);
    EXPECT_LE(quads[0].place.max.y, 500.0f + margin);

    // Right and centred: the line's end meets the right edge, or its middle the middle.
    label.text = "WWW";
    label.alignment = engine::TextAnchor::LowerRight;
    atlas.layout(label, quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[2].place.max.x, label.rect.max.x, size * 0.2f);
    EXPECT_LT(quads[0].place.min.y, size * 0.5f);
    label.alignment = engine::TextAnchor::MiddleCenter;
    atlas.layout(label, quads);
    EXPECT_NEAR((quads[0].place.min.x + quads[2].place.max.x) * 0.5f, label.rect.center().x,
                size * 0.2f);
    EXPECT_NEAR((quads[0].place.min.y + quads[0].place.max.y) * 0.5f, label.rect.center().y,
                size * 0.3f);

    // Without wrapping a line runs over; an explicit break always breaks.
    label.text = "WWW WWW WWW";
    label.wrap = false;
    atlas.layout(label, quads);
    EXPECT_NEAR(quads[8].place.min.y, quads[0].place.min.y, 0.5f);
    label.text = "W\nW";
    atlas.layout(label, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[1].place.min.y, quads[0].place.min.y - size, 0.5f);
}

}  // namespace

namespace {

// Three pictures in a row, of textures A, B, A; the last one at `lastX` pixels from the centre.
void threePictures(engine::Engine& e, float lastX) {
    engine::GameObject& root = content::ui::canvas(e, "Canvas", 0);
    auto flat = [](engine::Vec4 colour) {
        auto t = std::make_shared<engine::Texture>(2, 2);
        for (int i = 0; i < 4; ++i) t->setPixel(i % 2, i / 2, colour);
        return t;
    };
    const auto red = flat({1, 0, 0, 1});
    content::ui::image(content::ui::element(e, "A", root, {-200, 0}, {80, 80}), content::ui::kWhite,
                       red);
    content::ui::image(content::ui::element(e, "B", root, {0, 0}, {80, 80}), content::ui::kWhite,
                       flat({0, 1, 0, 1}));
    content::ui::image(content::ui::element(e, "C", root, {lastX, 0}, {80, 80}),
                       content::ui::kWhite, red);
}

}  // namespace

// A white picture kept as its alpha alone draws as the whole one would: tinted, see-through
// where its alpha is low, filtered and mipmapped alike.
TEST_F(WindowRenderer, AWhitePictureKeptAsItsAlphaDrawsAsTheWholeOne) {
    auto frame = [&](bool alphaOnly) {
        engine::Engine e{engine::Engine::Config{}};
        e.createObject("camera").addComponent<engine::Camera>();  // its clear colour shows through
        engine::GameObject& root = content::ui::canvas(e, "Canvas", 0);
        auto ramp = std::make_shared<engine::Texture>(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ramp->setPixel(x, y, {1, 1, 1, static_cast<float>((x * 4 + y) % 256) / 255.0f});
        ramp->repeat = false;
        ramp->whiteWithAlpha = alphaOnly;
        // Drawn larger and smaller than its texels, so the first level and the smaller ones show.
        content::ui::image(content::ui::element(e, "big", root, {-100, 0}, {150, 150}),
                           {1.0f, 0.5f, 0.2f, 0.9f}, ramp);
        content::ui::image(content::ui::element(e, "small", root, {100, 0}, {20, 20}),
                           {0.3f, 1.0f, 0.6f, 1.0f}, ramp);
        draw(e);
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        renderer->readPixels(rgba, size);
        return rgba;
    };
    const auto whole = frame(false);
    EXPECT_EQ(frame(true), whole);
    EXPECT_NE(frame(false), std::vector<std::uint8_t>(whole.size(), whole[0])) << "nothing drawn";
}

// A picture kept as only its inked columns, on a sprite whose region reaches past them onto the
// texture's clear edges, draws as the whole picture would, larger and smaller than its texels.
TEST_F(WindowRenderer, ACroppedPictureOnAWiderRegionDrawsAsTheWholeOne) {
    constexpr int kWhole = 64, kLeft = 16, kCropped = 24, kHeight = 32;
    auto paint = [](engine::Texture& t, int left) {
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                const int at = left + x;  // the whole picture's column
                const bool inked = at >= kLeft + 4 && at < kLeft + kCropped - 4;
                t.setPixel(x, y,
                           inked ? engine::Vec4(at / 64.0f, y / 32.0f, 0.5f, 0.3f + y / 64.0f)
                                 : engine::Vec4(0.0f));
            }
    };
    auto whole = std::make_shared<engine::Texture>(kWhole, kHeight);
    auto cropped = std::make_shared<engine::Texture>(kCropped, kHeight);
    paint(*whole, 0);
    paint(*cropped, kLeft);
    for (auto* t : {whole.get(), cropped.get()}) t->repeat = false;
    const float u0 = -static_cast<float>(kLeft) / kCropped;
    const engine::Sprite shapes[] = {
        {whole}, {cropped, {{u0, 0.0f}, {u0 + static_cast<float>(kWhole) / kCropped, 1.0f}}}};
    std::vector<std::uint8_t> pictures[2];
    for (int i = 0; i < 2; ++i) {
        engine::Engine e{engine::Engine::Config{}};
        e.createObject("camera").addComponent<engine::Camera>();
        engine::GameObject& root = content::ui::canvas(e, "Canvas", 0);
        content::ui::image(content::ui::element(e, "big", root, {-100, 0}, {300, 150}),
                           content::ui::kWhite, shapes[i]);
        content::ui::image(content::ui::element(e, "small", root, {150, 0}, {40, 20}),
                           content::ui::kWhite, shapes[i]);
        draw(e);
        glm::ivec2 size;
        renderer->readPixels(pictures[i], size);
    }
    EXPECT_EQ(pictures[1], pictures[0]);
}

TEST_F(WindowRenderer, APictureJoinsAnEarlierDrawOfItsTextureOnlyWhenItOverlapsNothingBetween) {
    int apartCalls = 0;
    {
        engine::Engine apart{engine::Engine::Config{}};  // one engine at a time
        threePictures(apart, 200.0f);
        apartCalls = draw(apart).drawCalls;
    }
    engine::Engine over{engine::Engine::Config{}};
    threePictures(over, 40.0f);
    const int overCalls = draw(over).drawCalls;
    EXPECT_EQ(overCalls, apartCalls + 1);
    // Where the last picture lies over the middle one, it is drawn on top.
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    renderer->readPixels(rgba, size);
    const std::size_t at = (static_cast<std::size_t>(size.y / 2) * size.x + size.x / 2 + 20) * 4;
    EXPECT_GT(rgba[at], 200);
    EXPECT_LT(rgba[at + 1], 50);
}

// The baked glyphs are kept in the data folder and read back as they were baked; a cache that
// is stale or damaged is baked again and rewritten, with one line.
TEST_F(WindowRenderer, TheGlyphCacheReadsBackWhatWasBakedAndABadOneIsBakedAgain) {
    test::TempDir folder;
    const std::filesystem::path cache = folder.path() / backend::GlyphAtlas::kCacheFileName;
    auto glyphsOf = [&](std::vector<std::string>* lines) {
        engine::LogCapture capture;
        backend::GlyphAtlas atlas;
        std::string error;
        EXPECT_TRUE(atlas.load(folder.path(), error)) << error;
        if (lines) *lines = capture.lines();
        std::vector<float> figures;
        for (char32_t c : {U'W', U'g', U'\u00e9', U'\u2605', U'?'})
            for (bool bold : {false, true}) {
                const backend::GlyphAtlas::Glyph& g = atlas.glyph(c, bold);
                figures.insert(figures.end(), {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y,
                                               g.offset.x, g.offset.y, g.size.x, g.advance});
            }
        return figures;
    };
    std::vector<std::string> lines;
    const std::vector<float> baked = glyphsOf(&lines);
    EXPECT_TRUE(lines.empty()) << "a first start bakes without a word";
    const std::string written = engine::readFile(cache, engine::limits::kGlyphCacheBytes).bytes;
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(glyphsOf(&lines), baked);
    EXPECT_TRUE(lines.empty());

    const std::string stale = [&] {
        std::string s = written;
        s[s.find('\n') + 1] ^= 1;  // the key: another bake size, or another font
        return s;
    }();
    for (const std::string& bad : {written.substr(0, written.size() / 2), stale,
                                   std::string("not a cache at all"), std::string()}) {
        std::ofstream(cache, std::ios::binary | std::ios::trunc) << bad;
        EXPECT_EQ(glyphsOf(&lines), baked);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(engine::readFile(cache, engine::limits::kGlyphCacheBytes).bytes, written)
            << "the cache is written again as a fresh bake makes it";
    }

    // The right layout with a figure no bake makes: a float of the first face's first glyph
    // (after the magic and key lines, the ascent, the count and the glyph's code point), or
    // the face's ascent.
    using Glyph = backend::GlyphAtlas::Glyph;
    const std::size_t face = written.find('\n', written.find('\n') + 1) + 1;
    const std::size_t firstGlyph = face + sizeof(float) + sizeof(std::uint32_t) + sizeof(char32_t);
    auto withFigure = [&](std::size_t at, float figure) {
        std::string s = written;
        std::memcpy(s.data() + at, &figure, sizeof figure);
        return s;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Damage {
        const char* what;
        std::size_t at;
        float figure;
    };
    const Damage damages[] = {
        {"a NaN advance", firstGlyph + offsetof(Glyph, advance), nan},
        {"an infinite corner", firstGlyph + offsetof(Glyph, uvMin), inf},
        {"a corner outside the atlas", firstGlyph + offsetof(Glyph, uvMax) + sizeof(float), 2.0f},
        {"a huge size", firstGlyph + offsetof(Glyph, size), 1e30f},
        {"a negative size", firstGlyph + offsetof(Glyph, size) + sizeof(float), -5.0f},
        {"a huge offset", firstGlyph + offsetof(Glyph, offset), -1e9f},
        {"a NaN ascent", face, nan},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::ofstream(cache, std::ios::binary | std::ios::trunc) << withFigure(d.at, d.figure);
        EXPECT_EQ(glyphsOf(&lines), baked);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("is stale or broken; baking the glyphs again"), std::string::npos)
            << lines[0];
        EXPECT_EQ(engine::readFile(cache, engine::limits::kGlyphCacheBytes).bytes, written);
    }

    // A folder where the cache belongs is named as one.
    std::filesystem::remove(cache);
    std::filesystem::create_directory(cache);
    EXPECT_EQ(glyphsOf(&lines), baked);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("(it is a folder); baking the glyphs again"), std::string::npos)
        << lines[0];
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("stale or broken"), std::string::npos) << line;
}

// A second start loads the programs the first one compiled; a cache that is broken, made by
// another driver or holding a program the driver refuses is compiled again and written anew.
TEST_F(WindowRenderer, TheProgramCacheLoadsWhatWasCompiledAndCompilesAgainWhatItCannotLoad) {
    test::TempDir folder;
    const std::filesystem::path cache = folder.path() / backend::ProgramCache::kFileName;
    const std::string defines = backend::shaders::defines();
    // Builds the copy program (or the smoothing one) through a cache read from the folder.
    auto build = [&](const char* fragment, std::vector<std::string>* lines = nullptr) {
        engine::LogCapture capture;
        backend::ProgramCache programs(window->glslVersionLine(), folder.path());
        backend::GlProgram p;
        std::string error;
        EXPECT_TRUE(
            p.build(programs, defines, backend::shaders::kFullScreenVertex, fragment, {}, error))
            << error;
        EXPECT_GE(p.uniform("uScene"), 0);
        programs.save();
        if (lines) *lines = capture.lines();
        return programs.loaded();
    };
    const auto written = [&] {
        return engine::readFile(cache, engine::limits::kProgramCacheBytes).bytes;
    };
    std::vector<std::string> lines;
    EXPECT_EQ(build(backend::shaders::kCopyFragment, &lines), 0);
    EXPECT_TRUE(lines.empty()) << "a first start compiles without a word";
    const std::string first = written();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(build(backend::shaders::kCopyFragment, &lines), 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(written(), first) << "nothing new, nothing written";
    EXPECT_EQ(build(backend::shaders::kSmoothCopyFragment), 0) << "other sources, another program";
    EXPECT_EQ(build(backend::shaders::kSmoothCopyFragment), 1);
    EXPECT_EQ(build(backend::shaders::kCopyFragment), 1) << "the first one is kept beside it";

    auto with = [&](std::string s, std::size_t at) {
        s[at] ^= 1;
        return s;
    };
    const std::string refused = with(first, first.size() - 1);  // inside the driver's bytes
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << refused;
    EXPECT_EQ(build(backend::shaders::kCopyFragment, &lines), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(written(), first) << "the refused program is replaced";
    EXPECT_EQ(build(backend::shaders::kCopyFragment), 1);

    std::filesystem::remove(cache);
    std::filesystem::create_directory(cache);
    EXPECT_EQ(build(backend::shaders::kCopyFragment, &lines), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("(it is a folder); compiling the shaders again"), std::string::npos)
        << lines[0];
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("stale or broken"), std::string::npos) << line;
    std::filesystem::remove(cache);

    const std::string otherDriver = with(first, first.find('\n') + 1);
    for (const std::string& bad : {first.substr(0, first.size() / 2), otherDriver,
                                   std::string("not a cache at all"), std::string()}) {
        std::ofstream(cache, std::ios::binary | std::ios::trunc) << bad;
        EXPECT_EQ(build(backend::shaders::kCopyFragment, &lines), 0);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(written(), first);
    }
}

// The rain darkens the picture under it by its wet tint and lays its streaks over that, blurred
// or not: over a flat grey, the blurred and the sharp pictures are alike.
// A first start that never meets a local light still keeps the program that draws one, built
// with the scene's first frame: a second start that meets a lamp at once compiles nothing.
TEST_F(WindowRenderer, AFirstStartKeepsTheLocalLightProgramSoASecondStartCompilesNothing) {
    test::TempDir folder;
    auto start = [&](bool lamp) {
        backend::Renderer::Options options;
        options.cacheFolder = folder.path();
        backend::Renderer r(*window, options);
        std::string error;
        EXPECT_TRUE(r.init(error)) << error;
        engine::Engine e({});
        e.createObject("sun").addComponent<engine::Light>(engine::LightType::Directional,
                                                          engine::Vec4(1.0f), 1.0f);
        cubes(e, 2, 1, 0);
        if (lamp) lampOverTheLeftCube(e);
        e.system<engine::UiSystem>().setScreenSize(engine::Vec2(window->drawableSize()));
        e.runFrame(1.0 / 60.0);
        r.draw(e, nullptr, 0.0f, false);
        return std::pair(r.programs().compiled(), r.programs().loaded());
    };
    const auto [firstCompiled, firstLoaded] = start(false);
    EXPECT_GT(firstCompiled, 0);
    EXPECT_EQ(firstLoaded, 0);
    const auto [secondCompiled, secondLoaded] = start(true);
    EXPECT_EQ(secondCompiled, 0);
    EXPECT_EQ(secondLoaded, firstCompiled);
}

TEST_F(WindowRenderer, TheRainWetsThePictureUnderItAndLaysItsStreaksOnTopWithOrWithoutTheBlur) {
    auto frame = [&](bool blur) {
        engine::Engine e({});
        engine::GameObject& eye = e.createObject("camera");
        auto& camera = eye.addComponent<engine::Camera>();
        camera.clear = engine::CameraClear::SolidColor;
        camera.clearColor = {0.5f, 0.5f, 0.5f, 1.0f};
        eye.addComponent<engine::RainFilter>().intensity = 1.0f;
        if (blur) eye.addComponent<engine::FocusBlurFilter>();
        draw(e);
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        renderer->readPixels(rgba, size);
        return rgba;
    };
    const std::vector<std::uint8_t> sharp = frame(false);
    // The wet tint of the grey, channel by channel; the streaks are lighter, nothing darker.
    const int wet[3] = {100, 107, 119};  // 0.5 x (0.78, 0.84, 0.93) x 255
    int streaks = 0, other = 0, tinted = 0;
    for (std::size_t i = 0; i < sharp.size(); i += 4) {
        bool darker = false, lighter = false;
        for (int c = 0; c < 3; ++c) {
            darker = darker || sharp[i + c] < wet[c] - 1;
            lighter = lighter || sharp[i + c] > wet[c] + 1;
        }
        streaks += lighter && !darker;
        other += darker;
        tinted += !lighter && !darker;
    }
    EXPECT_EQ(other, 0);
    EXPECT_GT(tinted, static_cast<int>(sharp.size() / 4 / 2));
    EXPECT_GT(streaks, static_cast<int>(sharp.size() / 4 / 200)) << "no streaks drawn";
    const std::vector<std::uint8_t> blurred = frame(true);
    int far = 0;
    for (std::size_t i = 0; i < sharp.size(); ++i) far += std::abs(blurred[i] - sharp[i]) > 1;
    EXPECT_EQ(far, 0);
}

// The blur's depth picture exists only while the blur wants it; without samples the scene is
// drawn straight into the resolved picture, which then keeps a depth of its own.
TEST_F(WindowRenderer, TheFiltersPicturesExistOnlyWhileAFilterIsOn) {
    backend::RenderTargets targets;
    const glm::ivec2 size(64, 32);
    using Needs = backend::RenderTargets::Needs;
    targets.prepare(size, 4, Needs{});
    EXPECT_EQ(targets.samples(), 4);
    EXPECT_NE(targets.sceneColor(), 0u);
    EXPECT_EQ(targets.sceneDepth(), 0u);
    targets.prepare(size, 4, Needs{.sceneDepth = true});
    EXPECT_NE(targets.sceneDepth(), 0u);
    targets.prepare(size, 4, Needs{});
    EXPECT_EQ(targets.sceneDepth(), 0u);
    targets.prepare(size, 0, Needs{});
    EXPECT_EQ(targets.samples(), 0);
    EXPECT_NE(targets.sceneDepth(), 0u) << "the unsampled scene's own depth";
    targets.prepare(size, 0, Needs{.sceneDepth = true});
    EXPECT_NE(targets.sceneDepth(), 0u);
}

// Under a sky the scene's pass starts from a cleared picture, not from the last frame's: what
// the scene holds once its opaque meshes are drawn, before the sky, is the camera's colour.
TEST_F(WindowRenderer, TheScenePassStartsFromAClearedPictureUnderASky) {
    struct ScenePixel : backend::PassProbe {
        std::array<std::uint8_t, 4> rgba{};
        void begin(backend::Pass, const backend::FrameStats&) override {}
        void end(backend::Pass pass, const backend::FrameStats&) override {
            if (pass == backend::Pass::Opaque)
                glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
    };
    renderer = std::make_unique<backend::Renderer>(
        *window, backend::Renderer::Options{
                     .cacheFolder = {}, .msaaSamples = 0, .renderScale = -1.0f, .driverName = {}});
    std::string error;
    ASSERT_TRUE(renderer->init(error)) << error;
    engine::Engine e({});
    auto& camera = e.createObject("camera").addComponent<engine::Camera>();
    camera.clear = engine::CameraClear::Sky;
    camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    e.system<engine::Rendering>().settings.skybox = std::make_shared<engine::Material>(
        engine::ShaderKind::Sky, engine::Vec4(1.0f, 1.0f, 0.0f, 1.0f));
    draw(e);
    ScenePixel probe;
    renderer->setProbe(&probe);
    draw(e);
    renderer->setProbe(nullptr);
    EXPECT_EQ(probe.rgba, (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

// The focus blur leaves what stands in its sharp band as it is and softens what lies far past
// it: a cube at the focus distance before a far row of red and green stripes.
TEST_F(WindowRenderer, TheFocusBlurKeepsTheBandSharpAndSoftensWhatLiesPastIt) {
    auto frame = [&](bool blur) {
        engine::Engine e({});
        engine::GameObject& eye = e.createObject("camera");
        eye.addComponent<engine::Camera>().clear = engine::CameraClear::SolidColor;
        if (blur) {
            auto& focus = eye.addComponent<engine::FocusBlurFilter>();
            focus.focusDistance = 10.0f;
            focus.focusRange = 4.0f;
            focus.strength = 24.0f;
        }
        auto mesh = cube();
        auto place = [&](engine::Vec3 at, float size, engine::Vec4 color) {
            engine::GameObject& o = e.createObject("cube");
            o.transform().localPosition = at;
            o.transform().localScale = engine::Vec3(size);
            o.addComponent<engine::MeshRenderer>(
                mesh, std::make_shared<engine::Material>(engine::ShaderKind::Unlit, color));
        };
        place({0.0f, 0.0f, 10.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f});
        for (int i = -20; i <= 20; ++i)
            place({static_cast<float>(i), 0.0f, 60.0f}, 1.0f,
                  i % 2 ? engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f)
                        : engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
        draw(e);
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        renderer->readPixels(rgba, size);
        const int row = size.y / 2;
        auto red = [&](int x) { return int(rgba[std::size_t((row * size.x + x) * 4)]); };
        int lo = 255, hi = 0;
        for (int x = size.x / 16; x < size.x / 4; ++x) {
            lo = std::min(lo, red(x));
            hi = std::max(hi, red(x));
        }
        return std::pair<int, int>{red(size.x / 2), hi - lo};
    };
    const auto [sharpMiddle, sharpStripes] = frame(false);
    const auto [blurredMiddle, blurredStripes] = frame(true);
    EXPECT_EQ(blurredMiddle, sharpMiddle);
    EXPECT_GT(sharpStripes, 200);
    EXPECT_LT(blurredStripes, sharpStripes * 2 / 3);
}

// The scene is drawn smaller only on a phone-sized dense screen on a GPU.
TEST(RenderScale, APhonesDenseScreenOnAGpuDrawsTheSceneSmaller) {
    struct Case {
        glm::ivec2 drawable;
        const char* renderer;
        float scale;
    };
    const Case cases[] = {
        {{1080, 2340}, "Mali-G57", backend::Renderer::kPhoneRenderScale},
        {{1440, 3200}, "Adreno (TM) 650", backend::Renderer::kPhoneRenderScale},
        {{1080, 2340}, "llvmpipe (LLVM 15.0.6, 256 bits)", 1.0f},
        {{1080, 2340}, "Google SwiftShader", 1.0f},
        {{540, 960}, "Mali-G57", 1.0f},
        {{2340, 1080}, "Mali-G57", 1.0f},
        {{1920, 1080}, "NVIDIA GeForce", 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(backend::Renderer::scaleFor(c.drawable, c.renderer), c.scale)
            << c.drawable.x << "x" << c.drawable.y << " " << c.renderer;
}

// At half scale the scene's pictures are half the window's, and the filters and the copy bring
// it back over the whole window: a sky fills it to its last row and column, blurred or not.
TEST_F(WindowRenderer, AtHalfScaleTheSceneFillsTheWholeWindow) {
    for (const bool blur : {false, true}) {
        SCOPED_TRACE(blur);
        renderer = std::make_unique<backend::Renderer>(
            *window,
            backend::Renderer::Options{
                .cacheFolder = {}, .msaaSamples = 0, .renderScale = 0.5f, .driverName = {}});
        std::string error;
        ASSERT_TRUE(renderer->init(error)) << error;
        engine::Engine e({});
        engine::GameObject& eye = e.createObject("camera");
        eye.addComponent<engine::Camera>().clear = engine::CameraClear::Sky;
        if (blur) eye.addComponent<engine::FocusBlurFilter>();
        e.system<engine::Rendering>().settings.skybox = std::make_shared<engine::Material>(
            engine::ShaderKind::Sky, engine::Vec4(1.0f, 1.0f, 0.0f, 1.0f));
        draw(e);
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        renderer->readPixels(rgba, size);
        EXPECT_EQ(size, window->drawableSize());
        EXPECT_EQ(renderer->targets().size(), (size + 1) / 2);
        for (const glm::ivec2 p : {glm::ivec2(0, 0), size - 1, glm::ivec2(size.x - 1, 0)}) {
            const std::uint8_t* px = &rgba[std::size_t((p.y * size.x + p.x) * 4)];
            EXPECT_GT(px[0], 64) << p.x << "," << p.y;
            EXPECT_GT(px[1], 64) << p.x << "," << p.y;
        }
    }
}
