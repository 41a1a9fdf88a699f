#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/ControlOnScreen.h"
#include "backend/GameLoop.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"
#include "race/Links.h"
#include "race/OpponentController.h"
#include "race/OpponentController1.h"
#include "race/PlayerController.h"
#include "race/Vehicle.h"

namespace app {

namespace {

// The buy control is worth a tap only while its face offers the next vehicle.
bool offersPurchase(const engine::GameObject& control) {
    const UiManager* flow = UiManager::instance.get();
    const engine::Image* face = control.getComponent<engine::Image>();
    return flow && face && flow->buyTexture && face->sprite.texture == flow->buyTexture;
}

struct Control {
    const char* name;
    double readSeconds;
    bool (*worthATap)(const engine::GameObject&) = nullptr;  // none: always
};
// The result screens first: their controls are the ones to answer when they show. On the start
// screen the next vehicle is bought before the race starts.
constexpr std::array<Control, 4> kControls{{
    {"RetryButton", Autopilot::kResultReadSeconds},
    {"ContinueButton", Autopilot::kResultReadSeconds},
    {"BuyButton", Autopilot::kStartReadSeconds, offersPurchase},
    {"StartButton", Autopilot::kStartReadSeconds},
}};

// The control is on screen and nothing covers its centre, so a finger there presses it.
std::optional<ControlOnScreen> pressable(engine::Engine& e, engine::GameObject* object) {
    const std::optional<ControlOnScreen> control = controlOnScreen(e, object);
    if (!control || !e.system<engine::UiSystem>().reaches(*control->object, control->centre))
        return std::nullopt;
    return control;
}

// The box a car looks like on the road: its body's drawn bounds.
const engine::Bounds* looks(const engine::GameObject& car, engine::Bounds& out) {
    const Links* links = car.getComponent<Links>();
    const engine::GameObject* body = links ? links->actualBody.get() : nullptr;
    const auto* renderer = body ? body->getComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return nullptr;
    out = renderer->bounds();
    return &out;
}

template <class Traffic>
Traffic* findTraffic(engine::Engine& e) {
    engine::GameObject* managers = e.find("GameManager");
    return managers ? managers->getComponent<Traffic>() : nullptr;
}

}  // namespace

void Autopilot::feed(backend::GameLoop& loop) {
    // One look and one act per game frame, however often the loop turns.
    const std::uint64_t frame = loop.engine().time().frameCount;
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    if (pressControls(loop)) return;
    drive(loop);
}

engine::GameObject* Autopilot::kept(engine::Engine& e, engine::Ref<engine::GameObject>& kept,
                                    const char* name) {
    if (const engine::GameObject* o = kept.get(); o && !o->isDestroyed()) return kept.get();
    kept.reset();
    for (const auto& o : e.objects())
        if (!o->isDestroyed() && o->name == name) {
            kept = o.get();
            break;
        }
    return kept.get();
}

bool Autopilot::pressControls(backend::GameLoop& loop) {
    engine::Engine& e = loop.engine();
    controls_.resize(kControls.size());
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Control& control = kControls[i];
        const std::optional<ControlOnScreen> at = pressable(e, kept(e, controls_[i], control.name));
        if (control.worthATap == offersPurchase && !buys) continue;
        if (!at || (control.worthATap && !control.worthATap(*at->object))) continue;
        const double now = e.time().realtime;
        if (reading_ != control.name) {
            reading_ = control.name;
            readingSince_ = now;
        }
        if (now - readingSince_ >= control.readSeconds) {
            finger_.tap(loop, at->centre);
            reading_ = nullptr;
        }
        return true;
    }
    reading_ = nullptr;
    return false;
}

void Autopilot::drive(backend::GameLoop& loop) {
    LanePlanner::Road road;
    if (!look(loop.engine(), road)) {
        finger_.lift(loop);
        return;
    }
    const float target = planner_.pick(road);
    // Units per physics step: the speed that still stops at the target, and the speed now.
    const float step = loop.engine().time().fixedDeltaTime;
    const float off = target - road.x;
    const float wanted = std::copysign(
        std::min({kMaxSideways, std::sqrt(2.0f * kSettle * std::abs(off)), kGain * std::abs(off)}),
        off);
    const float now = sideways_ * step;
    int direction = now < wanted - kSpeedBand ? 1 : now > wanted + kSpeedBand ? -1 : 0;
    const float edge = limit_ - kSideMargin;
    if ((direction > 0 && road.x > edge) || (direction < 0 && road.x < -edge)) direction = 0;
    drag(loop, direction);
}

bool Autopilot::look(engine::Engine& e, LanePlanner::Road& road) {
    const PlayerController* player = PlayerController::instance.get();
    const UiManager* flow = UiManager::instance.get();
    const engine::GameObject* car = player ? player->body() : nullptr;
    if (!car || player->startHelp || !flow || flow->isPlayerCarCrashed ||
        flow->isPlayerReachedFinishLine)
        return false;
    if (!traffic_) {
        traffic_ = findTraffic<OpponentController>(e);
        queue_ = findTraffic<OpponentController1>(e);
        sightings_.clear();
    }
    const OpponentController* traffic = traffic_.get();
    if (!traffic) return false;

    const engine::Time& time = e.time();
    const engine::Vec3 at = car->transform().position();
    // The car's own sideways speed, from how far it went over the last physics steps.
    if (time.physicsStepCount != lastStep_) {
        const auto steps = static_cast<float>(time.physicsStepCount - lastStep_);
        sideways_ = (at.x - lastX_) / (steps * time.fixedDeltaTime);
        lastStep_ = time.physicsStepCount;
        lastX_ = at.x;
    }
    // The car turns toward its sideways movement and so looks wider while it moves: its size
    // is taken while it drives straight.
    engine::Bounds box;
    if (std::abs(sideways_) < kStraightSideways && looks(*car, box)) ownSize_ = box.extents;
    road.x = at.x;
    road.sideways = sideways_;
    road.halfWidth = ownSize_.x;
    road.halfLength = ownSize_.z;
    limit_ = player->xLimit;
    road.lanes = OpponentController::kLaneX;

    // Every car on the road, of the lane traffic and of the queue traffic beside it.
    pool_.assign(traffic->opponents.begin(), traffic->opponents.end());
    if (const OpponentController1* queue = queue_.get())
        pool_.insert(pool_.end(), queue->opponents.begin(), queue->opponents.end());
    sightings_.resize(pool_.size());
    cars_.clear();
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        const Vehicle* v = pool_[i].get();
        const engine::GameObject* body = v ? v->body.get() : nullptr;
        if (!body || v->isHitted || !looks(*body, box)) continue;
        // A car placed anew ahead starts a new watch of its speed.
        Sighting& seen = sightings_[i];
        const float z = box.center.z;
        if (!seen.seen || z > seen.lastZ) seen = {z, time.time, z, true};
        seen.lastZ = z;
        const double watched = time.time - seen.firstTime;
        LanePlanner::Car c;
        c.x = box.center.x;
        c.ahead = z - at.z;
        c.halfWidth = box.extents.x;
        c.halfLength = box.extents.z;
        c.closing = watched >= kWatchSeconds ? static_cast<float>((seen.firstZ - z) / watched)
                                             : kAssumedClosing;
        c.hittable = v->isHittable;
        cars_.push_back(c);
    }
    road.cars = cars_;
    return true;
}

void Autopilot::drag(backend::GameLoop& loop, int direction) {
    if (direction == 0) return;  // the finger rests where it is
    engine::Engine& e = loop.engine();
    if (!pad_)
        if (engine::GameObject* pad = e.find("Touchpad"))
            pad_ = pad->getComponent<engine::RectTransform>();
    const engine::RectTransform* pad = pad_.get();
    if (!pad) return;
    const engine::Rect area = pad->screenRect();
    const float move = static_cast<float>(direction) * kFingerStep;
    const bool roomLeft = fingerAt_.x + move > area.min.x + kPadMargin &&
                          fingerAt_.x + move < area.max.x - kPadMargin;
    if (!finger_.down() || !roomLeft) {
        // A fresh touch at the pad's centre, moved past the drag threshold at once.
        fingerAt_ = area.center();
        finger_.press(loop, fingerAt_);
        fingerAt_.x +=
            static_cast<float>(direction) * (e.system<engine::UiSystem>().dragThreshold + 1.0f);
    } else {
        fingerAt_.x += move;
    }
    finger_.moveTo(loop, fingerAt_);
}

}  // namespace app
