#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <limits>

#include "engine/GameActions.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr std::size_t kControlReserve = 64;

Vec2 centreOf(const Selectable& s) {
    return s.gameObject().getComponent<RectTransform>()->screenRect().center();
}
}  // namespace

UiFocus::UiFocus(UiSystem& ui) : ui_(ui) {
    controls_.reserve(kControlReserve);
}

void UiFocus::gather() {
    controls_.clear();
    for (Graphic* g : ui_.drawList()) {
        auto* s = g->gameObject().getComponent<Selectable>();
        if (!s || s->targetGraphic.get() != g || !s->interactable() || !s->isActiveAndEnabled())
            continue;
        if (!ui_.reaches(s->gameObject(), centreOf(*s))) continue;
        if (std::find(controls_.begin(), controls_.end(), s) == controls_.end())
            controls_.push_back(s);
    }
    std::stable_sort(controls_.begin(), controls_.end(), [](Selectable* a, Selectable* b) {
        const Vec2 pa = centreOf(*a), pb = centreOf(*b);
        return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
    });
}

void UiFocus::refocus() {
    if (std::find(controls_.begin(), controls_.end(), focused_.get()) != controls_.end()) return;
    const auto first = std::find_if(controls_.begin(), controls_.end(),
                                    [](const Selectable* s) { return s->focusFirst; });
    focused_ = first != controls_.end() ? *first : controls_.empty() ? nullptr : controls_.front();
}

Selectable* UiFocus::focused() {
    gather();
    refocus();
    return focused_.get();
}

bool UiFocus::ring(Rect& screen) {
    const Selectable* s = shown_ ? focused() : nullptr;
    if (!s) return false;
    screen = s->gameObject().getComponent<RectTransform>()->screenRect();
    return true;
}

void UiFocus::move(const Vec2& direction) {
    const Selectable* from = focused_.get();
    if (!from) return;
    const Vec2 origin = centreOf(*from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : controls_) {
        const Vec2 d = centreOf(*s) - origin;
        const float along = glm::dot(d, direction);
        if (s == from || along <= 0.0f) continue;
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = along + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) focused_ = best;
}

void UiFocus::next() {
    if (controls_.empty()) return;
    const auto at = std::find(controls_.begin(), controls_.end(), focused_.get());
    focused_ = at == controls_.end() || at + 1 == controls_.end() ? controls_.front() : *(at + 1);
}

bool UiFocus::nudgeSlider(float sign) {
    auto* slider = dynamic_cast<Slider*>(focused_.get());
    if (!slider) return false;
    const float range = slider->maxValue() - slider->minValue();
    const float step = slider->wholeNumbers() ? std::max(1.0f, std::round(range * kSliderStep))
                                              : range * kSliderStep;
    slider->setValue(slider->value() + sign * step);
    return true;
}

void UiFocus::press(Selectable& control) {
    const Vec2 at = centreOf(control);
    ui_.pointerDown(kPointerId, at);
    ui_.pointerUp(kPointerId, at);
}

void UiFocus::step(const GameActions& actions, bool pointerPressed) {
    if (pointerPressed) shown_ = false;
    gather();
    refocus();
    if (!focused_) return;
    const auto pressed = [&](GameAction a) { return actions.pressed(a); };
    const bool any =
        pressed(GameAction::NavUp) || pressed(GameAction::NavDown) || pressed(GameAction::Next) ||
        pressed(GameAction::Primary) || pressed(GameAction::Back) ||
        (!steering && (pressed(GameAction::SteerLeft) || pressed(GameAction::SteerRight)));
    if (!any) return;
    shown_ = true;
    if (pressed(GameAction::NavUp)) move({0.0f, 1.0f});
    if (pressed(GameAction::NavDown)) move({0.0f, -1.0f});
    if (!steering) {
        if (pressed(GameAction::SteerLeft) && !nudgeSlider(-1.0f)) move({-1.0f, 0.0f});
        if (pressed(GameAction::SteerRight) && !nudgeSlider(1.0f)) move({1.0f, 0.0f});
    }
    if (pressed(GameAction::Next)) next();
    if (pressed(GameAction::Primary)) press(*focused_);
    if (pressed(GameAction::Back)) {
        const auto back = std::find_if(controls_.begin(), controls_.end(),
                                       [](const Selectable* s) { return s->backControl; });
        if (back != controls_.end()) press(**back);
    }
}

}  // namespace engine
