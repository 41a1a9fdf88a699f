// The window build end to end: the showcase drawn on SDL's offscreen driver (real GL, no
// display) and checked for what must be on the pictures, and what a player without a display
// is told. Regions and colour ranges, not exact bytes, so a driver update does not break them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "TempDir.h"
#include "app/CommandLine.h"
#include "content/showcase/ShowcaseMover.h"
#include "content/showcase/ShowcaseScene.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using test::Picture;

constexpr int kWidth = 540;  // the window's default size
constexpr int kHeight = 960;
constexpr int kSample = 4;  // a region is the square this many pixels either side of its centre

// The mean colour of the square around a point (pixels, from the top left), which must lie
// on the picture.
Vec3 mean(const Picture& p, const Vec2& at) {
    const int x0 = int(at.x) - kSample, y0 = int(at.y) - kSample;
    const int x1 = int(at.x) + kSample, y1 = int(at.y) + kSample;
    if (x0 < 0 || y0 < 0 || x1 >= p.width || y1 >= p.height) {
        ADD_FAILURE() << "(" << at.x << ", " << at.y << ") is not on the picture";
        return Vec3(0.0f);
    }
    Vec3 sum(0.0f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) sum += p.pixel(x, y);
    return sum / float((x1 - x0 + 1) * (y1 - y0 + 1));
}

// Where the showcase's things land on the picture, from the scene itself: its camera's view of
// the stage and its interface laid out for the window's size.
struct Layout {
    Vec2 sky;
    Vec2 litBox;
    Vec2 glow;           // ground just in front of the lamp
    Vec2 glowReference;  // a ground square of the same colour, out of the lamp's reach
    Vec2 ballAt1;        // the ball at game time 1 and 2
    Vec2 ballAt2;
    engine::Rect title;  // from the top left, like the pictures
};

Layout showcaseLayout() {
    engine::Engine e({});
    e.scenes().add(content::kShowcaseScene, content::buildShowcaseScene);
    e.scenes().load(0);
    e.applySceneRequests();
    e.system<engine::UiSystem>().setScreenSize({kWidth, kHeight});
    e.runFrame(1.0 / 60.0);  // the interface fits itself to the screen
    const auto* camera = e.find(content::kShowcaseCamera)->getComponent<engine::Camera>();
    auto onPicture = [&](const Vec3& world) {
        const Vec3 v = camera->worldToViewport(world, float(kWidth) / float(kHeight));
        return Vec2(v.x * kWidth, (1.0f - v.y) * kHeight);
    };
    const Vec3 lamp = e.find(content::kShowcaseLamp)->transform().position();
    const auto* mover = e.find(content::kShowcaseBall)->getComponent<content::ShowcaseMover>();
    const engine::Rect t =
        e.find(content::kShowcaseTitle)->getComponent<engine::RectTransform>()->screenRect();
    Layout l;
    l.sky = {kWidth * 0.5f, kHeight * 0.3f};  // between the lowest clouds and the horizon
    l.litBox = onPicture(e.find(content::kShowcaseLitBox)->transform().position());
    l.glow = onPicture({lamp.x, 0.0f, lamp.z - 0.7f});
    // Two checker squares further on: the same colour, far beyond the lamp's range.
    l.glowReference = onPicture({lamp.x, 0.0f, lamp.z - 0.7f + 2.0f * content::kShowcaseTile});
    l.ballAt1 = onPicture(mover->positionAt(1.0));
    l.ballAt2 = onPicture(mover->positionAt(2.0));
    l.title = {{t.min.x, kHeight - t.max.y}, {t.max.x, kHeight - t.min.y}};
    return l;
}

bool blue(const Vec3& c) {
    return c.b > c.r + 0.25f && c.b > c.g + 0.15f;
}

TEST(WindowEndToEnd, ShowcaseOnTheOffscreenDriverShowsWhatMustBeThere) {
    test::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const std::string a = (dir.path() / "a.png").string();
    const std::string b = (dir.path() / "b.png").string();
    const test::Outcome run =
        test::runBinary({"--showcase", "--seconds", "3", "--screenshot", "1:" + a, "--screenshot",
                         "2:" + b, "--data-dir", data},
                        test::kOffscreen);
    // A machine without a working GL fails here, with the reason on standard error.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture first = Picture::load(a);
    const Picture second = Picture::load(b);
    ASSERT_EQ(first.width, kWidth);
    ASSERT_EQ(first.height, kHeight);
    ASSERT_EQ(second.width, kWidth);
    ASSERT_EQ(second.height, kHeight);
    const Layout l = showcaseLayout();

    for (const Picture* p : {&first, &second}) {
        SCOPED_TRACE(p == &first ? "at 1 s" : "at 2 s");
        const Vec3 sky = mean(*p, l.sky);
        EXPECT_GT(sky.b, 0.6f);
        EXPECT_GT(sky.b, sky.r + 0.1f);

        const Vec3 box = mean(*p, l.litBox);
        EXPECT_GT(box.r, 0.45f);
        EXPECT_LT(box.g, box.r * 0.5f);
        EXPECT_LT(box.b, box.r * 0.5f);

        // The lamp's orange light on the ground: much redder than the same square out of reach.
        const Vec3 glow = mean(*p, l.glow);
        const Vec3 unlit = mean(*p, l.glowReference);
        EXPECT_GT(glow.r, unlit.r + 0.15f);
        EXPECT_GT(glow.r, glow.b + 0.2f);

        // The title: white letters with a dark outline inside the label's rectangle.
        int white = 0, dark = 0, all = 0;
        for (int y = int(l.title.min.y); y < int(l.title.max.y); ++y)
            for (int x = int(l.title.min.x); x < int(l.title.max.x); ++x, ++all) {
                const Vec3 c = p->pixel(x, y);
                white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
                dark += c.r < 0.2f && c.g < 0.2f && c.b < 0.2f;
            }
        ASSERT_GT(all, 0);
        EXPECT_GT(white, all / 20);
        EXPECT_GT(dark, all / 100);
    }

    // +x is drawn to the right: at 1 s the ball is right of the middle, at 2 s in the middle.
    ASSERT_GT(l.ballAt1.x, kWidth * 0.6f);
    EXPECT_TRUE(blue(mean(first, l.ballAt1)));
    EXPECT_FALSE(blue(mean(second, l.ballAt1)));
    EXPECT_TRUE(blue(mean(second, l.ballAt2)));
    EXPECT_FALSE(blue(mean(first, l.ballAt2)));
}

TEST(WindowEndToEnd, WithoutADisplayThePlayerIsToldToUseHeadless) {
    // No display at all, and a display driver asked for that has nothing to open.
    const test::Args noDisplay{"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"};
    const test::Args noX{"-DISPLAY", "-WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"};
    for (const test::Args& environment : {noDisplay, noX}) {
        SCOPED_TRACE(testing::PrintToString(environment));
        test::TempDir dir;
        const test::Outcome run = test::runBinary(
            {"--seconds", "1", "--data-dir", (dir.path() / "data").string()}, environment);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(WindowCommandLine, ScreenshotsDebugAndShowcase) {
    const app::ParseResult r =
        app::parseCommandLine({"--screenshot", "2:late.png", "--debug", "--screenshot",
                               "0.5:dir/early.png", "--showcase"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.options.screenshots.size(), 2u);
    EXPECT_EQ(r.options.screenshots[0].time, 2.0);
    EXPECT_EQ(r.options.screenshots[0].file, "late.png");
    EXPECT_EQ(r.options.screenshots[1].time, 0.5);
    EXPECT_EQ(r.options.screenshots[1].file, "dir/early.png");
    EXPECT_TRUE(r.options.debug);
    EXPECT_TRUE(r.options.showcase);
    // A file name may hold colons of its own: the time ends at the first one.
    EXPECT_EQ(app::parseCommandLine({"--screenshot", "1:a:b.png"}).options.screenshots.at(0).file,
              "a:b.png");

    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--screenshot"},
                                               {"--screenshot", "1"},
                                               {"--screenshot", "1:"},
                                               {"--screenshot", ":a.png"},
                                               {"--screenshot", "-1:a.png"},
                                               {"--screenshot", "x:a.png"},
                                               {"--headless", "--screenshot", "1:a.png"}}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        const std::string error = app::parseCommandLine(bad).error;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
