#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameActions.h"
#include "engine/GameObject.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenResizeHandler.h"

namespace engine {

namespace {
// Room for a busy frame of raw input and a full interface, so that frames do not allocate.
constexpr std::size_t kInputReserve = 256;
constexpr std::size_t kCanvasReserve = 32;
constexpr std::size_t kDrawReserve = 1024;

// Accepts null, so callers can pass an empty handle's result or a failed hit test straight in.
bool live(const GameObject* o) {
    return o && !o->isDestroyed();
}

// Calls `fn` on every active and enabled H on the object, in component order.
template <class H, class Fn>
void send(GameObject* o, Fn fn) {
    if (!live(o)) return;
    const auto& cs = o->components();
    // The size is read on every pass and the list is indexed, so a component added by a handler is
    // reached in this same delivery.
    for (std::size_t i = 0; i < cs.size(); ++i) {  // a handler may add components
        Component* c = cs[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) fn(*h);
    }
}

template <class H>
bool handles(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The object itself or its nearest parent that has an H to hear the event, or null.
template <class H>
GameObject* handlerOf(GameObject* o) {
    if (!live(o)) return nullptr;
    // The starting object is tried first, so a handler on a button wins over one on the panel
    // around it.
    for (Transform* t = &o->transform(); t; t = t->parent())
        if (handles<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    queued_.reserve(kInputReserve);
    delivering_.reserve(kInputReserve);
    canvases_.reserve(kCanvasReserve);
    sorted_.reserve(kCanvasReserve);
    drawList_.reserve(kDrawReserve);
}

void UiSystem::setScreenSize(const Vec2& pixels) {
    const Vec2 size = glm::max(pixels, Vec2(1.0f));
    if (size == screen_) return;
    screen_ = size;
    for (std::size_t i = 0; i < resizeHandlers_.size(); ++i) {  // a handler may add handlers
        const ResizeHandler h = resizeHandlers_[i];
        if (Component* c = h.component.get(); c && !c->gameObject().isDestroyed())
            h.handler->OnScreenResized();
    }
}

void UiSystem::addResizeHandler(Component& component, ScreenResizeHandler& handler) {
    resizeHandlers_.push_back({&component, &handler});
}

void UiSystem::endOfFrame() {
    std::erase_if(resizeHandlers_, [](const ResizeHandler& h) { return !h.component; });
}

// ---------------------------------------------------------------- canvases and drawing

void UiSystem::addCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps one entry, so its graphics are not listed twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

// Parents come before their children and earlier siblings before later ones, so children are drawn
// on top. An inactive object cuts off its whole subtree.
void UiSystem::collect(GameObject& o) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    const auto& cs = o.components();
    for (const auto& c : cs)
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            drawList_.push_back(g);
    for (Transform* child : o.transform().children()) collect(child->gameObject());
}

const std::vector<Graphic*>& UiSystem::drawList() {
    // An insertion sort: stable, and unlike std::stable_sort it never allocates.
    sorted_.assign(canvases_.begin(), canvases_.end());
    // Only a strictly greater order moves a canvas back, so equal ones keep the order they were
    // shown in: orders 1, 0, 1 become 0, 1, 1.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j - 1]->sortOrder > sorted_[j]->sortOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    drawList_.clear();
    for (Canvas* c : sorted_)
        if (c->isActiveAndEnabled() && c->isRoot()) collect(c->gameObject());
    return drawList_;
}

Graphic* UiSystem::raycast(const Vec2& position) {
    // The list is rebuilt for each hit test, so a graphic hidden by an earlier handler in the same
    // step is no longer hit.
    const std::vector<Graphic*>& list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = *it;
        if (g->raycastTarget && g->rectTransform().containsScreenPoint(position)) return g;
    }
    return nullptr;
}

bool UiSystem::reaches(const GameObject& element, const Vec2& position) {
    const Graphic* top = raycast(position);
    for (const Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &element) return true;
    return false;
}

GameObject* UiSystem::objectUnder(const Vec2& position) {
    Graphic* g = raycast(position);
    return g ? &g->gameObject() : nullptr;
}

// ---------------------------------------------------------------- raw input

void UiSystem::queue(RawKind kind, int pointerId, const Vec2& position) {
    queued_.push_back({kind, pointerId, position});
}

void UiSystem::pointerDown(int pointerId, const Vec2& position) {
    queue(RawKind::Down, pointerId, position);
}

void UiSystem::pointerMove(int pointerId, const Vec2& position) {
    queue(RawKind::Move, pointerId, position);
}

void UiSystem::pointerUp(int pointerId, const Vec2& position) {
    queue(RawKind::Up, pointerId, position);
}

UiSystem::Pointer* UiSystem::find(int pointerId) {
    // The down flag is tested too, because a free slot has id 0, which a real pointer may also
    // use.
    for (Pointer& p : pointers_)
        if (p.down && p.id == pointerId) return &p;
    return nullptr;
}

const UiSystem::Pointer* UiSystem::find(int pointerId) const {
    return const_cast<UiSystem*>(this)->find(pointerId);
}

bool UiSystem::isPointerDown(int pointerId) const {
    return find(pointerId) != nullptr;
}

// ---------------------------------------------------------------- delivery

void UiSystem::input() {
    const bool pointerPressed = std::any_of(queued_.begin(), queued_.end(), [](const RawInput& in) {
        return in.kind == RawKind::Down && in.pointerId != UiFocus::kPointerId;
    });
    focus_.step(engine_.system<GameActions>(), pointerPressed);
    // Input queued by the handlers themselves waits for the next frame.
    delivering_.swap(queued_);
    for (const RawInput& in : delivering_) {
        Pointer* p = find(in.pointerId);
        switch (in.kind) {
            case RawKind::Down:
                if (p) {  // a second down without an up: only a move
                    p->position = in.position;
                    p->moved = true;
                    break;
                }
                for (Pointer& slot : pointers_)
                    if (!slot.down) {
                        slot = Pointer{};
                        slot.down = true;
                        slot.id = in.pointerId;
                        slot.position = slot.pressPosition = slot.lastDragPosition = in.position;
                        press(slot);
                        break;
                    }
                break;
            case RawKind::Move:
                if (p) {
                    p->position = in.position;
                    p->moved = true;
                }
                break;
            case RawKind::Up:
                if (p) {
                    p->position = in.position;
                    move(*p);
                    release(*p);
                }
                break;
        }
    }
    delivering_.clear();
    for (Pointer& p : pointers_)
        if (p.down && p.moved) move(p);
}

PointerEvent UiSystem::eventOf(const Pointer& p) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    return e;
}

void UiSystem::press(Pointer& p) {
    GameObject* hit = objectUnder(p.position);
    const PointerEvent e = eventOf(p);
    GameObject* pressed = handlerOf<PointerDownHandler>(hit);
    send<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    // An object chosen this way has no active down handler; it is remembered only so that the
    // release can click it.
    if (!pressed) pressed = handlerOf<PointerClickHandler>(hit);
    p.pressed = pressed;
    p.eligibleForClick = pressed != nullptr;
    GameObject* dragged = handlerOf<DragHandler>(hit);
    p.dragged = dragged;
    if (dragged)
        send<DragHandler>(dragged, [&](DragHandler& h) {
            // One handler that wants no threshold switches it off for the whole drag object.
            p.useThreshold = p.useThreshold && h.useDragThreshold();
        });
}

void UiSystem::move(Pointer& p) {
    p.moved = false;
    GameObject* dragged = p.dragged.get();
    // Moving away and back within one frame leaves the position unchanged and sends nothing.
    if (!live(dragged) || p.position == p.lastDragPosition) return;
    PointerEvent e = eventOf(p);
    if (!p.dragging) {
        const Vec2 travel = p.position - p.pressPosition;
        // Squared lengths save a square root. With a threshold of 10, a travel of (6, 8) gives 100
        // against 100 and starts the drag.
        if (p.useThreshold && glm::dot(travel, travel) < dragThreshold * dragThreshold) return;
        p.dragging = e.dragging = true;
        send<BeginDragHandler>(dragged, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        // When the pressed object is also the drag object it stays pressed, so a release over it
        // can still click it.
        if (GameObject* pressed = p.pressed.get(); pressed != dragged) {
            // The drag takes the pointer from what was pressed: it is let go, not clicked.
            send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            p.pressed.reset();
            p.eligibleForClick = false;
        }
    }
    // The path covered below the threshold is included: pressed at x 100, moved to 104, then to
    // 115, the first delta is 15.
    e.delta = p.position - p.lastDragPosition;
    p.lastDragPosition = p.position;
    send<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(e); });
}

void UiSystem::release(Pointer& p) {
    const PointerEvent e = eventOf(p);
    GameObject* pressed = p.pressed.get();
    send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // Checked after OnPointerUp, whose handlers may have destroyed the object. The hit test runs
    // again at the release point and must lead to the same object.
    if (p.eligibleForClick && live(pressed) &&
        handlerOf<PointerClickHandler>(objectUnder(p.position)) == pressed)
        send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (p.dragging)
        send<EndDragHandler>(p.dragged.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    // Frees the slot last, so isPointerDown still answers true inside the handlers called above.
    p = Pointer{};
}

}  // namespace engine
