#pragma once
// The interface service: the screen size, the draw order of the interface and the pointer
// events. Reach it with engine.system<UiSystem>().
//
// Screen points are pixels with the origin at the lower-left corner of the screen, y up (the
// backend turns window coordinates into these). The headless screen is the portrait
// reference 1080 x 1920; the window backend sets the drawable's size.
//
// Pointer events. The backend (or a test, or a script) queues raw input with pointerDown,
// pointerMove and pointerUp; the events reach the components in the input step of the frame
// (after the physics steps, before the per-frame steps). Each pointer has an id and its own
// state, so fingers do not disturb each other. For each pointer:
//   - down: the topmost Graphic under it that is active, enabled and a raycast target takes
//     it; whatever lies below gets nothing. From that Graphic's object up through its parents,
//     the first object with an active and enabled PointerDownHandler hears OnPointerDown
//     (every such handler on that object, in component order) and becomes the pressed object
//     (failing that, the first with a PointerClickHandler does). The first with a DragHandler
//     becomes the drag object.
//   - movement: the moves of one frame make one step. Once the pointer is past dragThreshold
//     pixels from where it went down (or at once for handlers that want no threshold), the
//     drag object hears OnBeginDrag, then OnDrag once per frame in which the pointer moved,
//     with the movement since its previous OnDrag (since the press for the first), even when
//     the pointer has left it. When the drag begins on another object than the pressed one,
//     the pressed object hears OnPointerUp then and can no longer be clicked.
//   - up: the pressed object hears OnPointerUp; it hears OnPointerClick if the release is on
//     it too (the first object with a click handler from the Graphic under the release point
//     up); then the drag object hears OnEndDrag if a drag had begun. Movement queued before
//     the release is delivered first, so the drags sum to the whole path.
// Events go only to components that are active and enabled at the moment of delivery; a
// destroyed or deactivated object hears nothing more.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFocus.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class Graphic;
class ScreenResizeHandler;

class UiSystem : public EngineSystem {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    static constexpr float kDefaultDragThreshold = 10.0f;  // pixels
    static constexpr std::size_t kMaxPointers = 10;        // more fingers are ignored

    explicit UiSystem(Engine& engine);

    Vec2 screenSize() const { return screen_; }
    // A new size tells every registered resize handler at once; the same size does nothing.
    void setScreenSize(const Vec2& pixels);
    // `component` hears of every change of the screen's size through `handler` for as long as
    // it lives.
    void addResizeHandler(Component& component, ScreenResizeHandler& handler);
    // The handlers held: those of live components and of any freed in the frame under way.
    std::size_t resizeHandlerCount() const { return resizeHandlers_.size(); }
    Rect screenRect() const { return {Vec2(0.0f), screen_}; }

    float dragThreshold = kDefaultDragThreshold;
    // Every text's size is drawn this many times its font size (the player's text size).
    float textScale = 1.0f;

    // Raw pointer input, in screen points; delivered in the next input step.
    void pointerDown(int pointerId, const Vec2& position);
    void pointerMove(int pointerId, const Vec2& position);
    void pointerUp(int pointerId, const Vec2& position);
    // The pointer went down and its release has not been delivered yet.
    bool isPointerDown(int pointerId) const;

    // Every Graphic that draws, in draw order (the last one on top); valid until the next call.
    const std::vector<Graphic*>& drawList();
    // The topmost Graphic at the screen point that takes the pointer, or null.
    Graphic* raycast(const Vec2& position);
    // Whether a press at the screen point goes to `element`: the topmost Graphic there that
    // takes the pointer is the element's own or one of its children's.
    bool reaches(const GameObject& element, const Vec2& position);

    // Called by Canvas when it is enabled and disabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    // Keys and pads working the controls (see UiFocus); steps at the start of each input step.
    UiFocus& focus() { return focus_; }

    void input() override;
    // The handlers of components freed this frame go with them.
    void endOfFrame() override;

private:
    enum class RawKind { Down, Move, Up };
    struct RawInput {
        RawKind kind;
        int pointerId;
        Vec2 position;
    };
    struct Pointer {
        bool down = false;
        int id = 0;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Vec2 lastDragPosition{0.0f};
        bool moved = false;  // moved since its last movement step
        bool dragging = false;
        bool useThreshold = true;
        bool eligibleForClick = false;
        Ref<GameObject> pressed;
        Ref<GameObject> dragged;
    };

    void queue(RawKind kind, int pointerId, const Vec2& position);
    Pointer* find(int pointerId);
    const Pointer* find(int pointerId) const;
    void press(Pointer& p);
    void move(Pointer& p);
    void release(Pointer& p);
    PointerEvent eventOf(const Pointer& p) const;
    GameObject* objectUnder(const Vec2& position);
    void collect(GameObject& object);

    Vec2 screen_{kReferenceWidth, kReferenceHeight};
    Engine& engine_;  // whose actions work the focus
    std::vector<RawInput> queued_;
    std::vector<RawInput> delivering_;
    std::array<Pointer, kMaxPointers> pointers_;
    std::vector<Canvas*> canvases_;  // in the order they were shown
    std::vector<Canvas*> sorted_;
    std::vector<Graphic*> drawList_;
    struct ResizeHandler {
        Ref<Component> component;
        ScreenResizeHandler* handler;
    };
    std::vector<ResizeHandler> resizeHandlers_;
    UiFocus focus_{*this};
};

}  // namespace engine
