// The layout scaler: factors per mode and the push of the outer groups toward the edges.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/ZelcanvasScaler.h"

namespace {

// One element of the layout under test. y is its centre measured from the middle of the screen,
// upward positive, so its top edge lies at y + height / 2.
struct Child {
    float y;
    float height;
    bool active = true;
};

struct Layout {
    engine::Engine e{{}};
    std::vector<engine::RectTransform*> children;
    ZelcanvasScaler* scaler = nullptr;

    // The screen size is set before the build and the mode before endBuild(), so the scaler finds
    // both when it starts. The tests read its results right after construction, without running a
    // frame.
    Layout(engine::Vec2 screen, ZelcanvasScaler::UiScaleMode mode,
           std::initializer_list<Child> kids) {
        e.system<engine::UiSystem>().setScreenSize(screen);
        e.beginBuild(0);
        engine::GameObject& root = e.createObject("Layout");
        for (const Child& c : kids) {
            engine::GameObject& o = e.createObject("child", &root);
            auto& rect = engine::RectTransform::require(o);
            rect.sizeDelta = {300, c.height};
            rect.setAnchoredPosition({100, c.y});
            o.setActive(c.active);
            children.push_back(&rect);
        }
        scaler = &root.addComponent<ZelcanvasScaler>();
        scaler->UI_SCALE_MODE = mode;
        e.endBuild();
    }
    float y(int i) const { return children[i]->anchoredPosition().y; }
};

// The numbers come from a 1080 x 1920 design. The top edge is 800 + 100 = 900, or 0.9375 of the
// half height 960. On the new half height of 1170 that share is 1096.875, so the group moves up by
// 196.875. The bottom mirrors it.
TEST(Scaler, TallerScreenPushesTheOuterElementsToTheSameShareOfTheEdges) {
    Layout l({1080, 2340}, ZelcanvasScaler::UiScaleMode::MatchWidth,
             {{800, 200}, {-800, 200}, {0, 100}});
    EXPECT_FLOAT_EQ(l.scaler->wmult, 1.0f);
    EXPECT_FLOAT_EQ(l.scaler->hmult, 1.0f);
    EXPECT_FLOAT_EQ(l.scaler->oldHighest, 900.0f);
    EXPECT_FLOAT_EQ(l.scaler->newHighest, 900.0f);
    EXPECT_FLOAT_EQ(l.scaler->highGapPercent, 0.9375f);
    EXPECT_FLOAT_EQ(l.scaler->topVar, 196.875f);
    EXPECT_FLOAT_EQ(l.y(0), 996.875f);
    EXPECT_FLOAT_EQ((l.y(0) + 100) / 1170.0f, 0.9375f);
    EXPECT_FLOAT_EQ(l.y(1), -996.875f);
    EXPECT_FLOAT_EQ(l.y(2), 0.0f) << "an element at the centre stays";
}

TEST(Scaler, StretchScalesPerAxisAndShiftsNothing) {
    // 540 of 1080 gives 0.5 and 1440 of 1920 gives 0.75, so the position (100, 800) becomes (50,
    // 600).
    Layout l({540, 960 * 1.5f}, ZelcanvasScaler::UiScaleMode::Stretch, {{800, 200}});
    EXPECT_FLOAT_EQ(l.scaler->wmult, 0.5f);
    EXPECT_FLOAT_EQ(l.scaler->hmult, 0.75f);
    EXPECT_EQ(l.children[0]->anchoredPosition(), engine::Vec2(50, 600));
    EXPECT_EQ(engine::Vec2(l.children[0]->transform().localScale), engine::Vec2(0.5f, 0.75f));
    EXPECT_EQ(l.scaler->topVar, 0.0f);
}

TEST(Scaler, InactiveChildrenMoveButDoNotCountForTheEdges) {
    Layout l({1080, 2340}, ZelcanvasScaler::UiScaleMode::MatchWidth,
             {{800, 200}, {900, 400, false}});
    // The hidden child's top edge is 1100 and would win if it counted. It still gets the same
    // shift, so it is in place when shown later.
    EXPECT_FLOAT_EQ(l.scaler->oldHighest, 900.0f);
    EXPECT_FLOAT_EQ(l.y(1), 900 + 196.875f);
}

TEST(Scaler, ALayoutAllBelowTheCentreGetsNoTopShift) {
    Layout l({1080, 2340}, ZelcanvasScaler::UiScaleMode::MatchWidth, {{-800, 200}, {-300, 100}});
    // With no edge above the centre there is no share to keep, so the top shift stays 0 while the
    // bottom edge at -900 is pushed as usual.
    EXPECT_EQ(l.scaler->topVar, 0.0f);
    EXPECT_FLOAT_EQ(l.scaler->bottomVar, -196.875f);
}

}  // namespace
