// Interface layout and pointer events on the headless engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameActions.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenResizeHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// Hears every pointer event: D down, U up, B begin-drag, d drag, E end-drag.
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    std::string kinds;
    // Runs parallel to `kinds`: the event at kinds[i] came from pointers[i].
    std::vector<int> pointers;  // the pointer of each event
    // The sum of the drag deltas of all pointers together. If no movement is lost or counted
    // twice, it equals the way from press to release.
    Vec2 dragSum{0.0f};

    void OnPointerDown(const PointerEvent& e) override { add('D', e); }
    void OnPointerUp(const PointerEvent& e) override { add('U', e); }
    void OnBeginDrag(const PointerEvent& e) override { add('B', e); }
    void OnDrag(const PointerEvent& e) override {
        add('d', e);
        dragSum += e.delta;
    }
    void OnEndDrag(const PointerEvent& e) override { add('E', e); }

    // Picks one pointer's events out of the mixed log, in the order they came. Tests with several
    // fingers use it, as the events of different pointers interleave in `kinds`.
    std::string kindsOf(int pointer) const {
        std::string out;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (pointers[i] == pointer) out += kinds[i];
        return out;
    }

private:
    // The one place that writes the log, so that both lists grow together and kindsOf can index
    // them alike.
    void add(char kind, const PointerEvent& e) {
        kinds += kind;
        pointers.push_back(e.pointerId);
    }
};

// An engine with a canvas on a 1000 x 2000 screen (the screen's centre is (500, 1000)).
struct Ui {
    // Must stay the first member: members are initialised in the order of their declaration, and
    // both `ui` and `canvas` are made from the engine.
    Engine engine{{1, {}, 0.02f}};
    UiSystem& ui = engine.system<UiSystem>();
    GameObject& canvas = makeCanvas(0);

    // Runs after the canvas has been made, so the canvas has to follow a size that is set later.
    Ui() { ui.setScreenSize({1000.0f, 2000.0f}); }

    // Makes a canvas at the root of the scene. Adding a Canvas also gives the object a
    // RectTransform, which the screen size test reads.
    GameObject& makeCanvas(int sortOrder) {
        GameObject& o = engine.createObject("canvas");
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A rectangle centred `pos` from its parent's centre.
    GameObject& rect(const char* name, GameObject& parent, Vec2 pos, Vec2 size) {
        // Has no graphic, so it takes no pointer by itself. Tests that need a hit add an Image or
        // a Text.
        GameObject& o = engine.createObject(name, &parent);
        RectTransform& r = o.addComponent<RectTransform>();
        r.setAnchoredPosition(pos);
        r.sizeDelta = size;
        return o;
    }
    // A rectangle that can be hit: the Image on it is what the pointer finds.
    GameObject& picture(const char* name, GameObject& parent, Vec2 pos, Vec2 size) {
        GameObject& o = rect(name, parent, pos, size);
        o.addComponent<Image>();
        return o;
    }
    void frame() { engine.runFrame(kFrame); }
    // Queues the press and the release for the same frame. Both are handled in that one frame, so
    // a state between them, such as a pressed tint, can't be seen with this helper.
    void tap(Vec2 at) {
        ui.pointerDown(0, at);
        ui.pointerUp(0, at);
        frame();
    }
};

// The anchors pick a part of the parent, the size is added to that part's extent, and the pivot is
// the point that sits at the position. In "stretched across" the anchors span 1000 px and the size
// of -100 leaves 900, from 50 to 950.
TEST(EngineUi, RectanglesFollowAnchorsPivotAndParents) {
    struct Layout {
        // The defaults describe a 100 x 100 rectangle in the middle of its parent, so each case
        // names just the values that it changes.
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, pos{0.0f}, size{100.0f};
        Vec2 scale{1.0f};
        float angle = 0.0f;  // about z
    };
    struct Case {
        const char* name;
        bool nested;
        Layout parent;
        Layout child;
        Rect expected;
    };
    // In "stretched in a pivoted parent" the parent hangs from its upper-left corner at (500,
    // 1000) and covers (500, 800) to (900, 1000). The child is 10 smaller each way and starts 5 in
    // from the lower-left corner, which gives (505, 805) to (895, 995).
    const Case cases[] = {
        {"centred", false, {}, {.size = {100, 50}}, {{450, 975}, {550, 1025}}},
        {"lower-left corner",
         false,
         {},
         {.anchorMin = {0, 0},
          .anchorMax = {0, 0},
          .pivot = {0, 0},
          .pos = {10, 20},
          .size = {100, 50}},
         {{10, 20}, {110, 70}}},
        {"upper-right corner",
         false,
         {},
         {.anchorMin = {1, 1},
          .anchorMax = {1, 1},
          .pivot = {1, 1},
          .pos = {-10, -20},
          .size = {100, 50}},
         {{890, 1930}, {990, 1980}}},
        {"stretched across",
         false,
         {},
         {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {-100, 40}},
         {{50, 980}, {950, 1020}}},
        {"at the parent's upper-right corner",
         true,
         {.anchorMin = {0, 0},
          .anchorMax = {0, 0},
          .pivot = {0, 0},
          .pos = {100, 100},
          .size = {400, 200}},
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {20, 20}},
         {{490, 290}, {510, 310}}},
        {"stretched in a pivoted parent",
         true,
         {.pivot = {0, 1}, .size = {400, 200}},
         {.anchorMin = {0, 0},
          .anchorMax = {1, 1},
          .pivot = {0, 0},
          .pos = {5, 5},
          .size = {-10, -10}},
         {{505, 805}, {895, 995}}},
        {"parent's scale carries over",
         true,
         {.scale = {2, 2}},
         {.pos = {10, 0}, .size = {10, 10}},
         {{510, 990}, {530, 1010}}},
        {"turned a quarter about its pivot",
         false,
         {},
         {.pivot = {0, 0}, .size = {100, 50}, .angle = 90},
         {{450, 1000}, {500, 1100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui u;
        // Makes a rectangle and gives it the whole layout. The position is written before the
        // anchors and the pivot, and changing those afterwards must not alter it, as the check of
        // anchoredPosition below shows.
        auto place = [&](GameObject& parent, const Layout& l) -> RectTransform& {
            GameObject& o = u.rect("r", parent, l.pos, l.size);
            RectTransform& r = *o.getComponent<RectTransform>();
            r.anchorMin = l.anchorMin;
            r.anchorMax = l.anchorMax;
            r.pivot = l.pivot;
            o.transform().localScale = Vec3(l.scale, 1.0f);
            o.transform().setLocalEulerAngles({0, 0, l.angle});
            return r;
        };
        // The inner call places the parent first, as the child is created under it.
        RectTransform& child =
            place(c.nested ? place(u.canvas, c.parent).gameObject() : u.canvas, c.child);
        // Read without running a frame, so the rectangle has to come from the values as they are
        // now. For the turned case it is the upright box around the corners: 100 x 50 turned a
        // quarter about its lower-left corner reaches 50 to the left and 100 up.
        const Rect got = child.screenRect();
        EXPECT_NEAR(got.min.x, c.expected.min.x, 1e-3f);
        EXPECT_NEAR(got.min.y, c.expected.min.y, 1e-3f);
        EXPECT_NEAR(got.max.x, c.expected.max.x, 1e-3f);
        EXPECT_NEAR(got.max.y, c.expected.max.y, 1e-3f);
        // The anchored position is the local position, which tweens move.
        EXPECT_EQ(child.anchoredPosition(), Vec2(child.transform().localPosition));
        EXPECT_TRUE(child.containsScreenPoint(got.center()));
        // One pixel beyond the upper-right corner on both axes.
        EXPECT_FALSE(child.containsScreenPoint(got.max + Vec2(1.0f)));
    }
}

// The bar is anchored across the bottom with a width of 0 added, so it takes the canvas's new
// width of 720 and keeps its own height of 100. No frame runs between the change and the reads.
TEST(EngineUi, ScreenSizeChangesTheCanvas) {
    Ui u;
    RectTransform& bar = *u.rect("bar", u.canvas, {0, 0}, {0, 100}).getComponent<RectTransform>();
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    u.ui.setScreenSize({720, 1280});
    EXPECT_EQ(bar.screenRect(), (Rect{{0, 0}, {720, 100}}));
    EXPECT_EQ(u.canvas.getComponent<RectTransform>()->screenRect(), (Rect{{0, 0}, {720, 1280}}));
}

// A screen that never changes size (a phone held still, a headless soak) still lets go of the
// resize handlers of the interface elements each race frees, at the end of their frame.
class Relayout : public Component, public ScreenResizeHandler {
public:
    int heard = 0;
    void OnScreenResized() override { ++heard; }

protected:
    void onCreate() override { engine().system<UiSystem>().addResizeHandler(*this, *this); }
};

TEST(EngineUi, AFreedElementsResizeHandlerGoesAtTheEndOfItsFrame) {
    Ui u;
    Relayout& kept = u.engine.createObject("kept").addComponent<Relayout>();
    for (int race = 0; race < 50; ++race) {
        GameObject& screen = u.engine.createObject("race screen");
        screen.addComponent<Relayout>();
        u.frame();
        EXPECT_EQ(u.ui.resizeHandlerCount(), 2u);
        u.engine.destroy(screen);
        u.frame();
        EXPECT_EQ(u.ui.resizeHandlerCount(), 1u);
    }
    u.ui.setScreenSize({720, 1280});
    EXPECT_EQ(kept.heard, 1);
}

TEST(EngineUi, DragGoesToTheTopmostHandlerAndSumsToThePath) {
    Ui u;
    // The second overlaps the first and draws after it, so it is on top.
    auto& below = u.picture("below", u.canvas, {-100, 0}, {400, 400}).addComponent<PointerLog>();
    // Covers x 300 to 700 while `below` covers 200 to 600, so the press at x 400 hits both.
    auto& above = u.picture("above", u.canvas, {0, 0}, {400, 400}).addComponent<PointerLog>();
    const Vec2 press{400, 1000};  // inside both

    u.ui.pointerDown(0, press);
    EXPECT_EQ(above.kinds, "") << "raw input waits for the frame's input step";
    u.frame();
    EXPECT_EQ(above.kinds, "D");

    // Only 5 px from the press, as 4 and 3 are the sides of a 3-4-5 triangle. A movement this
    // small must not begin a drag.
    u.ui.pointerMove(0, press + Vec2(4, 3));  // inside the threshold
    u.frame();
    EXPECT_EQ(above.kinds, "D");

    // Two moves in one frame make one drag, measured from the press.
    u.ui.pointerMove(0, {420, 1000});
    u.ui.pointerMove(0, {450, 1020});
    // The first drag event includes the way covered before the drag began: (450, 1020) less the
    // press at (400, 1000) is (50, 20).
    u.frame();
    EXPECT_EQ(above.kinds, "DBd");
    EXPECT_EQ(above.dragSum, Vec2(50, 20));

    u.frame();                        // no movement, no drag
    u.ui.pointerMove(0, {950, 300});  // far outside it: the drag stays
    u.frame();
    u.ui.pointerMove(0, {940, 300});
    // The move to 940 and the release at 930 fall into one frame and make a single drag event,
    // followed by the up and then the end of the drag.
    u.ui.pointerUp(0, {930, 310});  // the last movement comes before the release
    u.frame();

    // The three drags are the first movement, the jump to (950, 300) and the last movement with
    // the release. The frame without movement added none.
    EXPECT_EQ(above.kinds, "DBdddUE");
    // The way from press to release is (530, -690), whatever the number of drag events it was
    // split into.
    EXPECT_EQ(above.dragSum, Vec2(930, 310) - press);
    EXPECT_EQ(below.kinds, "");
    EXPECT_FALSE(u.ui.isPointerDown(0));
}

TEST(EngineUi, WhatTakesThePointer) {
    // `below` hears the pointer; each case puts something at the same place on top of it.
    struct Case {
        const char* name;
        // Adds the thing on top. It gets the canvas as parent and not `below`, because an event
        // rises through parents and a child of `below` would hand it on instead of blocking it.
        std::function<void(Ui&, GameObject& topParent)> build;
        const char* belowHears;
    };
    const Case cases[] = {
        {"a picture on top blocks what lies below",
         [](Ui& u, GameObject& p) {
             u.picture("top", p, {0, 0}, {100, 100});
         },
         ""},
        {"a picture that is not a raycast target lets it through",
         [](Ui& u, GameObject& p) {
             // Still drawn, but the search for the pointer's target passes over it.
             u.picture("top", p, {0, 0}, {100, 100}).getComponent<Image>()->raycastTarget = false;
         },
         "DU"},
        {"an inactive element gets nothing",
         [](Ui& u, GameObject& p) {
             GameObject& top = u.picture("top", p, {0, 0}, {100, 100});
             // The log would take the press if an inactive object could still be hit.
             top.addComponent<PointerLog>();
             top.setActive(false);
         },
         "DU"},
        {"a disabled picture takes nothing",
         [](Ui& u, GameObject& p) {
             u.picture("top", p, {0, 0}, {100, 100}).getComponent<Image>()->setEnabled(false);
         },
         "DU"},
        {"a handler without a picture takes nothing",
         [](Ui& u, GameObject& p) {
             // The search finds graphics, not handlers, so a handler on a bare rectangle is never
             // reached.
             u.rect("top", p, {0, 0}, {100, 100}).addComponent<PointerLog>();
         },
         "DU"},
        {"a text on top blocks too",
         [](Ui& u, GameObject& p) {
             u.rect("top", p, {0, 0}, {100, 100}).addComponent<Text>();
         },
         ""},
        {"a later canvas with a lower sort order is below",
         [](Ui& u, GameObject&) {
             // Raises the first canvas above the one made next, so the sort order must win over
             // the order of creation.
             u.canvas.getComponent<Canvas>()->sortOrder = 1;
             u.picture("top", u.makeCanvas(0), {0, 0}, {100, 100});
         },
         "DU"},
        {"of canvases with equal sort orders the later is on top",
         [](Ui& u, GameObject&) {
             u.picture("top", u.makeCanvas(0), {0, 0}, {100, 100});
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui u;
        auto& below = u.picture("below", u.canvas, {0, 0}, {300, 300}).addComponent<PointerLog>();
        // Built after `below`, which puts it later among the canvas's children and so on top.
        c.build(u, u.canvas);
        u.tap({500, 1000});
        EXPECT_EQ(below.kinds, c.belowHears);
    }
}

// The pointer hits the topmost graphic, here the text, and the event then climbs from there to the
// first object with a handler for it.
TEST(EngineUi, EventsRiseToTheNearestParentThatHandlesThem) {
    Ui u;
    GameObject& card = u.picture("card", u.canvas, {0, 0}, {300, 300});
    auto& cardLog = card.addComponent<PointerLog>();
    GameObject& label = u.rect("label", card, {0, 0}, {100, 40});
    label.addComponent<Text>().text = "GO";
    u.tap({500, 1000});  // on the label
    EXPECT_EQ(cardLog.kinds, "DU");
    // A handler on the label itself is nearer.
    auto& labelLog = label.addComponent<PointerLog>();
    u.tap({500, 1000});
    EXPECT_EQ(labelLog.kinds, "DU");
    // Unchanged since the first tap: the event stops at the nearest handler and does not go on to
    // the card.
    EXPECT_EQ(cardLog.kinds, "DU");
}

TEST(EngineUi, AClickIsAPressAndAReleaseOnTheSameButton) {
    Ui u;
    int clicksA = 0, clicksB = 0;
    // Button A covers x 200 to 400 and button B, made below, 600 to 800, so `onA` and `onB` are
    // their centres.
    GameObject& a = u.picture("a", u.canvas, {-200, 0}, {200, 100});
    Button& buttonA = a.addComponent<Button>();
    buttonA.onClick.addListener([&] { ++clicksA; });
    u.rect("label", a, {0, 0}, {150, 50}).addComponent<Text>().text = "A";
    u.picture("b", u.canvas, {200, 0}, {200, 100}).addComponent<Button>().onClick.addListener([&] {
        ++clicksB;
    });
    const Vec2 onA{300, 1000}, onB{700, 1000};
    Image& faceA = *a.getComponent<Image>();

    u.tap(onA);  // on A's label: the label passes it to A
    EXPECT_EQ(clicksA, 1);

    // The press gets a frame of its own here, so that the pressed colour can be read before the
    // release.
    u.ui.pointerDown(0, onA);
    u.frame();
    EXPECT_EQ(faceA.tint, buttonA.pressedColor);
    // The release belongs to the button that was pressed: A sees that it came from outside and
    // does not click, and B never had a press to complete.
    u.ui.pointerUp(0, onB);
    u.frame();
    EXPECT_EQ(faceA.tint, buttonA.normalColor);
    EXPECT_EQ(clicksA, 1) << "pressed on A, released on B";
    EXPECT_EQ(clicksB, 0);

    // Leaving and coming back: still a click, as a button does not drag.
    u.ui.pointerDown(0, onA);
    u.frame();
    u.ui.pointerMove(0, onB);
    u.frame();
    u.ui.pointerUp(0, onA);
    u.frame();
    EXPECT_EQ(clicksA, 2);

    // The colour changes at once, without a frame, and the tap that follows must not count as a
    // click.
    buttonA.setInteractable(false);
    EXPECT_EQ(faceA.tint, buttonA.disabledColor);
    u.tap(onA);
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 0);
}

// The button handles the press but not the drag, so the drag looks further up and finds the strip.
// Once it begins there, the button has lost its press, even though the release comes back onto it.
TEST(EngineUi, ADragThatBeginsElsewhereTakesThePressFromAButton) {
    Ui u;
    GameObject& strip = u.picture("strip", u.canvas, {0, 0}, {800, 200});
    auto& stripLog = strip.addComponent<PointerLog>();
    int clicks = 0;
    u.picture("button", strip, {0, 0}, {200, 100}).addComponent<Button>().onClick.addListener([&] {
        ++clicks;
    });
    u.ui.pointerDown(0, {500, 1000});
    u.frame();
    // A move of 60 px, enough to begin a drag.
    u.ui.pointerMove(0, {560, 1000});
    u.frame();
    u.ui.pointerUp(0, {500, 1000});
    u.frame();
    EXPECT_EQ(clicks, 0);
    // The second drag event is the way back from 560 to 500, delivered before the end. The strip
    // hears neither down nor up, because those went to the button.
    EXPECT_EQ(stripLog.kinds, "BddE") << "the button took the press, the strip the drag";
}

// Each pointer keeps its own press, target and drag. Pointer 0 drags on `left` throughout, pointer
// 1 comes and goes on `right`, and pointer 2 drags on `left` at the same time.
TEST(EngineUi, ASecondPointerDoesNotDisturbTheFirstOnesDrag) {
    Ui u;
    auto& left = u.picture("left", u.canvas, {-250, 0}, {400, 400}).addComponent<PointerLog>();
    auto& right = u.picture("right", u.canvas, {250, 0}, {400, 400}).addComponent<PointerLog>();
    const Vec2 first{250, 1000}, second{750, 1000};

    u.ui.pointerDown(0, first);
    u.frame();
    u.ui.pointerMove(0, first + Vec2(30, 0));
    u.frame();
    // The second finger lands on the other element, then on the same one, while the first drags.
    u.ui.pointerDown(1, second);
    u.ui.pointerMove(0, first + Vec2(60, 5));
    u.frame();
    // Begins, drags and ends within one frame: the way of -40 is still delivered before the
    // release.
    u.ui.pointerMove(1, second + Vec2(-40, 0));
    u.ui.pointerUp(1, second + Vec2(-40, 0));
    u.ui.pointerDown(2, first + Vec2(0, 100));
    u.frame();
    u.ui.pointerMove(2, first + Vec2(0, 150));
    u.ui.pointerMove(0, first + Vec2(100, 5));
    u.frame();
    // Released where it was last moved to, so no further drag event comes before the up.
    u.ui.pointerUp(2, first + Vec2(0, 150));
    u.frame();
    EXPECT_TRUE(u.ui.isPointerDown(0));
    u.ui.pointerUp(0, first + Vec2(120, 0));
    u.frame();

    // Four drags for pointer 0, at 30, 60, 100 and 120 px from its press. The frames in which only
    // the other pointers moved add none.
    EXPECT_EQ(left.kindsOf(0), "DBddddUE");
    EXPECT_EQ(left.kindsOf(2), "DBdUE");
    EXPECT_EQ(right.kindsOf(1), "DBdUE");
    EXPECT_EQ(right.kindsOf(0), "");
    // The log adds up both pointers on this element: 120 px across from pointer 0 and 50 px up
    // from pointer 2.
    EXPECT_EQ(left.dragSum, Vec2(120, 0) + Vec2(0, 50));
    EXPECT_EQ(right.dragSum, Vec2(-40, 0));
}

// Switching the object off in the middle of a drag ends its events silently: it gets no further
// drag, no up and no end. A component that keeps drag state can't count on OnEndDrag to clear it
// when its object is switched off.
TEST(EngineUi, ADeactivatedDragHearsNoMore) {
    Ui u;
    GameObject& pad = u.picture("pad", u.canvas, {0, 0}, {400, 400});
    auto& log = pad.addComponent<PointerLog>();
    u.ui.pointerDown(0, {500, 1000});
    u.frame();
    u.ui.pointerMove(0, {550, 1000});
    u.frame();
    pad.setActive(false);
    u.ui.pointerMove(0, {600, 1000});
    u.frame();
    u.ui.pointerUp(0, {600, 1000});
    u.frame();
    EXPECT_EQ(log.kinds, "DBd");
}

TEST(EngineUi, SliderFollowsThePointerWithinItsRange) {
    // The track runs from x 300 to x 700; the range is [10, 20].
    struct Case {
        const char* name;
        Slider::Direction direction;
        bool whole;
        float pressX, dragX;
        float afterPress, afterDrag;
    };
    // The value is the share of the track times the range, plus its start: a press at 400 is 100 /
    // 400 of the way, so 10 + 0.25 * 10 = 12.5, or 17.5 from right to left. With whole numbers 412
    // gives 12.8, rounded to 13, and 588 gives 17.2, rounded to 17.
    const Case cases[] = {
        {"a quarter in", Slider::Direction::LeftToRight, false, 400, 500, 12.5f, 15},
        {"dragged past the ends", Slider::Direction::LeftToRight, false, 680, 990, 19.5f, 20},
        {"dragged below the start", Slider::Direction::LeftToRight, false, 310, 0, 10.25f, 10},
        {"right to left", Slider::Direction::RightToLeft, false, 400, 700, 17.5f, 10},
        {"whole numbers", Slider::Direction::LeftToRight, true, 412, 588, 13, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui u;
        GameObject& o = u.picture("slider", u.canvas, {0, 0}, {400, 40});
        Slider& s = o.addComponent<Slider>();
        s.direction = c.direction;
        s.setMinValue(10);
        s.setMaxValue(20);
        s.setWholeNumbers(c.whole);
        std::vector<float> heard;
        // Added after the range is set, so a change of value caused by the set-up is not among
        // those heard.
        s.onValueChanged.addListener([&](float v) { heard.push_back(v); });

        u.ui.pointerDown(0, {c.pressX, 1000});
        u.frame();
        EXPECT_FLOAT_EQ(s.value(), c.afterPress);
        u.ui.pointerMove(0, {c.dragX, 1100});  // off the slider: it still follows
        u.frame();
        EXPECT_FLOAT_EQ(s.value(), c.afterDrag);
        u.ui.pointerUp(0, {c.dragX, 1100});
        u.frame();
        // One call for the press and one for the drag. The release at the same place changes
        // nothing and so tells nobody.
        EXPECT_EQ(heard, (std::vector<float>{c.afterPress, c.afterDrag}));
    }
}

TEST(EngineUi, SliderMovesItsFillAndHandleAndKeepsTheGrip) {
    Ui u;
    GameObject& o = u.picture("slider", u.canvas, {0, 0}, {400, 40});
    Slider& s = o.addComponent<Slider>();
    GameObject& area = u.rect("area", o, {0, 0}, {0, 0});
    // The area fills the slider, so the handle moves along the same 400 px, from x 300 to 700, as
    // the track.
    area.getComponent<RectTransform>()->stretchToParent();
    RectTransform& handle =
        *u.picture("handle", area, {0, 0}, {20, 40}).getComponent<RectTransform>();
    RectTransform& fill = *u.picture("fill", o, {0, 0}, {0, 0}).getComponent<RectTransform>();
    fill.stretchToParent();
    s.handleRect = &handle;
    s.fillRect = &fill;
    s.setMaxValue(100);
    int changes = 0;
    s.onValueChanged.addListener([&](float) { ++changes; });

    // Held to the maximum of 100, which counts as the first change. Setting 50 is the second.
    s.setValue(250);
    EXPECT_EQ(s.value(), 100);
    s.setValue(50);
    // The fill shows the value through its anchor: 50 of 100 puts its right edge halfway along the
    // slider.
    EXPECT_EQ(fill.anchorMax.x, 0.5f);
    EXPECT_EQ(handle.screenRect().center(), Vec2(500, 1000));
    s.setValue(50);
    EXPECT_EQ(changes, 2) << "setting the same value again tells nobody";

    // Taken 5 px right of the handle's centre: the value does not jump, the handle follows.
    u.ui.pointerDown(0, {505, 1000});
    u.frame();
    EXPECT_EQ(s.value(), 50);
    // The grip 5 px right of the centre is kept, so the pointer at 605 puts the handle at 600, and
    // (600 - 300) / 400 of the range is 75.
    u.ui.pointerMove(0, {605, 1000});
    u.frame();
    EXPECT_FLOAT_EQ(s.value(), 75);
    EXPECT_FLOAT_EQ(handle.screenRect().center().x, 600);
    u.ui.pointerUp(0, {605, 1000});
    u.frame();

    // Stops the pointer but not the code: the tap at the track's start changes nothing, while the
    // new maximum below still moves the value.
    s.setInteractable(false);
    u.tap({300, 1000});
    EXPECT_FLOAT_EQ(s.value(), 75);
    s.setMaxValue(60);
    EXPECT_EQ(s.value(), 60) << "a narrower range takes the value with it";
    // The changes were to 100, 50, 75 and 60. The press on the handle and the refused tap added
    // none.
    EXPECT_EQ(changes, 4);
}

// The toggle starts switched on, so the first tap turns it off and the second turns it on again.
TEST(EngineUi, ToggleFlipsOnAClickAndShowsItsMark) {
    Ui u;
    GameObject& o = u.picture("switch", u.canvas, {0, 0}, {100, 100});
    Toggle& t = o.addComponent<Toggle>();
    GameObject& mark = u.picture("mark", o, {0, 0}, {50, 50});
    mark.getComponent<Image>()->raycastTarget = false;
    // The toggle shows its state by switching this graphic's whole object on and off, which is why
    // the test reads activeSelf.
    t.graphic = mark.getComponent<Image>();
    std::vector<bool> heard;
    t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });

    u.tap({500, 1000});
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(mark.activeSelf());
    u.tap({500, 1000});
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(mark.activeSelf());
    t.setIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.activeSelf());
    // Two entries for the two taps. The last change was made without notifying, though the mark
    // still followed it.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// visibleQuad gives the part of the rectangle to draw, relative to the pivot, and the matching
// part of the picture. With the aspect kept, the 2:1 picture takes the full width of 100 and a
// height of 50, so y runs from -25 to 25.
TEST(EngineUi, ImageShowsThePartItsFillAndAspectLeave) {
    struct Case {
        const char* name;
        bool preserveAspect;
        Image::Type type;
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        // `local` has y going up while `uv` counts v down from the picture's top row. The bottom
        // half is therefore y -50 to 0 with v 0.5 to 1.
        Rect local, uv;
    };
    using T = Image::Type;
    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    // A 200 x 100 picture on a 100 x 100 rectangle with its pivot at the centre.
    const Case cases[] = {
        {"whole",
         false,
         T::Simple,
         M::Horizontal,
         O::LowEdge,
         1,
         {{-50, -50}, {50, 50}},
         {{0, 0}, {1, 1}}},
        {"aspect kept",
         true,
         T::Simple,
         M::Horizontal,
         O::LowEdge,
         1,
         {{-50, -25}, {50, 25}},
         {{0, 0}, {1, 1}}},
        {"left quarter",
         false,
         T::Filled,
         M::Horizontal,
         O::LowEdge,
         0.25f,
         {{-50, -50}, {-25, 50}},
         {{0, 0}, {0.25f, 1}}},
        {"right quarter",
         false,
         T::Filled,
         M::Horizontal,
         O::HighEdge,
         0.25f,
         {{25, -50}, {50, 50}},
         {{0.75f, 0}, {1, 1}}},
        {"bottom half (the picture's lower rows)",
         false,
         T::Filled,
         M::Vertical,
         O::LowEdge,
         0.5f,
         {{-50, -50}, {50, 0}},
         {{0, 0.5f}, {1, 1}}},
        {"top half",
         false,
         T::Filled,
         M::Vertical,
         O::HighEdge,
         0.5f,
         {{-50, 0}, {50, 50}},
         {{0, 0}, {1, 0.5f}}},
    };
    // Just its size of 200 x 100 matters here, so one texture serves all the cases.
    auto texture = std::make_shared<Texture>(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui u;
        Image& img = *u.picture("img", u.canvas, {0, 0}, {100, 100}).getComponent<Image>();
        img.setTexture(texture);
        img.preserveAspect = c.preserveAspect;
        img.type = c.type;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        Rect local, uv;
        ASSERT_TRUE(img.visibleQuad(local, uv));
        // Compared exactly: the expected numbers are halves, quarters and whole numbers, which
        // floats hold without rounding.
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(uv, c.uv);
        img.type = T::Filled;
        img.fillAmount = 0;
        // A fill of nothing leaves no quad, which is reported by the return value, so callers must
        // check it before using the two rectangles.
        EXPECT_FALSE(img.visibleQuad(local, uv));
    }
}

// Canvases are drawn by sort order, and within a canvas a parent comes before its children and
// siblings follow in the order they were made. Objects without a graphic, like `inner`, have no
// entry, but their children do.
TEST(EngineUi, DrawListFollowsSortOrderAndTheTree) {
    Ui u;
    GameObject& front = u.makeCanvas(2);
    u.picture("front", front, {0, 0}, {10, 10});
    GameObject& panel = u.picture("panel", u.canvas, {0, 0}, {10, 10});
    u.picture("panel.child", panel, {0, 0}, {10, 10});
    GameObject& inner = u.rect("inner", panel, {0, 0}, {10, 10});
    inner.addComponent<Canvas>();  // a nested canvas draws with the outer one
    u.picture("inner.child", inner, {0, 0}, {10, 10});
    // Switched off, so it must be missing from the list.
    u.picture("hidden", u.canvas, {0, 0}, {10, 10}).setActive(false);
    u.picture("last", u.canvas, {0, 0}, {10, 10});
    std::string order;
    for (Graphic* g : u.ui.drawList()) order += g->gameObject().name + " ";
    EXPECT_EQ(order, "panel panel.child inner.child last front ");
    // The pictures all lie over the screen's centre, and the hit goes to the one drawn last.
    EXPECT_EQ(u.ui.raycast({500, 1000})->gameObject().name, "front");
}

}  // namespace

namespace {

// A press of an action for one frame, as the backend sets it.
void pressAction(Ui& u, GameAction a) {
    u.engine.system<GameActions>().set(a, true);
    u.frame();
    u.engine.system<GameActions>().set(a, false);
}

std::string focusedName(Ui& u) {
    const Selectable* s = u.ui.focus().focused();
    return s ? s->gameObject().name : "";
}

}  // namespace

// Keys and pads: the focus goes between the controls a pointer could press, the main one first,
// nearest first the way of the key, Tab in reading order and round; a slider takes left and
// right; a panel over the controls takes the focus to its own.
TEST(EngineUi, TheFocusMovesBetweenTheControlsAPointerCouldPress) {
    Ui u;
    int clicks = 0;
    GameObject& top = u.picture("top", u.canvas, {0, 600}, {200, 100});
    top.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    GameObject& left = u.picture("left", u.canvas, {-300, 0}, {200, 100});
    left.addComponent<Button>();
    GameObject& main = u.picture("main", u.canvas, {100, 0}, {200, 100});
    main.addComponent<Button>().focusFirst = true;
    GameObject& volume = u.picture("volume", u.canvas, {100, -600}, {400, 60});
    Slider& slider = volume.addComponent<Slider>();
    slider.setValueWithoutNotify(0.5f);
    u.frame();
    EXPECT_EQ(focusedName(u), "main");
    Rect ring;
    EXPECT_FALSE(u.ui.focus().ring(ring)) << "no ring before a key";

    struct Step {
        GameAction action;
        const char* focused;
    };
    const Step steps[] = {
        {GameAction::SteerLeft, "left"},  {GameAction::NavUp, "top"},
        {GameAction::NavUp, "top"},       {GameAction::NavDown, "main"},
        {GameAction::NavDown, "volume"},  {GameAction::Next, "top"},
        {GameAction::Next, "left"},       {GameAction::Next, "main"},
        {GameAction::SteerRight, "main"},
    };
    for (const Step& s : steps) {
        pressAction(u, s.action);
        EXPECT_EQ(focusedName(u), s.focused);
    }
    EXPECT_TRUE(u.ui.focus().ring(ring));
    EXPECT_EQ(ring.center(), main.getComponent<RectTransform>()->screenRect().center());

    pressAction(u, GameAction::Next);  // to the slider, last in reading order
    ASSERT_EQ(focusedName(u), "volume");
    pressAction(u, GameAction::SteerRight);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    u.ui.focus().steering = true;  // the game steers with them: the slider stays
    pressAction(u, GameAction::SteerLeft);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    u.ui.focus().steering = false;

    // The primary action clicks the focused control; a pointer hides the ring.
    pressAction(u, GameAction::NavUp);
    pressAction(u, GameAction::NavUp);
    ASSERT_EQ(focusedName(u), "top");
    pressAction(u, GameAction::Primary);
    u.frame();
    EXPECT_EQ(clicks, 1);
    u.tap({0.0f, 0.0f});
    EXPECT_FALSE(u.ui.focus().ring(ring));

    // A modal panel on top: only its controls, its way back pressed by Back.
    GameObject& panel = u.makeCanvas(1);
    u.picture("veil", panel, {0, 0}, {1000, 2000});
    int closed = 0;
    GameObject& done = u.picture("done", panel, {0, -300}, {200, 100});
    auto& back = done.addComponent<Button>();
    back.backControl = true;
    back.onClick.addListener([&] { ++closed; });
    u.frame();
    EXPECT_EQ(focusedName(u), "done");
    pressAction(u, GameAction::NavUp);
    EXPECT_EQ(focusedName(u), "done") << "nothing under the veil takes the focus";
    pressAction(u, GameAction::Back);
    u.frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 1);
}
