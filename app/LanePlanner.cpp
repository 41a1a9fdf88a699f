#include "app/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
constexpr float kMinClosing = 0.5f;  // a car that hardly comes nearer still does, slowly
// A plan's value: the slots it survives, each outweighing every ram of the plan, plus its
// rams (less what waiting in tight lanes costs), a small amount either way.
constexpr float kSlotSurvived = 100.0f;
float survived(float value) {
    return std::round(value / kSlotSurvived);
}
constexpr float kSameLane = 0.01f;

// A span of game seconds from now; empty when `to` is not after `from`.
struct Span {
    float from = 0.0f;
    float to = -1.0f;
    bool empty() const { return to < from; }
    Span cut(const Span& o) const { return {std::max(from, o.from), std::min(to, o.to)}; }
};

// When `car` is level with the player's car.
Span passOf(const LanePlanner::Car& car, const LanePlanner::Road& road) {
    const float reach = car.halfLength + road.halfLength;
    const float v = std::max(car.closing, kMinClosing);
    return {(car.ahead - reach) / v, (car.ahead + reach) / v};
}

Span forbiddenPass(const LanePlanner::Car& car, const LanePlanner::Road& road) {
    const Span pass = passOf(car, road);
    return {pass.from - LanePlanner::kPassMargin, pass.to + LanePlanner::kPassMargin};
}

float reach(const LanePlanner::Car& car, const LanePlanner::Road& road) {
    return car.halfWidth + road.halfWidth + LanePlanner::kClearance;
}

// Game seconds to move `distance` sideways from rest and stop, after reacting.
float changeSeconds(float distance) {
    return LanePlanner::kReactSeconds + 2.0f * std::sqrt(distance / LanePlanner::kSideways);
}

int slotOf(float seconds) {
    return static_cast<int>(std::ceil(seconds / LanePlanner::kSlotSeconds - 1e-4f));
}

// The player's car going from its x to `to`: still until `leave`, then steadily to `arrive`,
// then staying there.
struct Move {
    float from, to, leave, arrive;

    // When the car's centre is within `half` of `x`.
    Span within(float x, float half) const {
        const float lo = x - half, hi = x + half;
        const float d = to - from;
        if (std::abs(d) < kSameLane) return from > lo && from < hi ? Span{0.0f, kNever} : Span{};
        float s0 = (lo - from) / d, s1 = (hi - from) / d;
        if (s0 > s1) std::swap(s0, s1);
        if (s1 <= 0.0f || s0 >= 1.0f) return {};
        const float travel = arrive - leave;
        return {s0 <= 0.0f ? 0.0f : leave + s0 * travel, s1 >= 1.0f ? kNever : leave + s1 * travel};
    }
};

Move moveTo(float x, const LanePlanner::Road& road) {
    const float d = std::abs(x - road.x);
    if (d < kSameLane) return {road.x, road.x, 0.0f, 0.0f};
    // Moving the other way first costs the time to turn around.
    const bool reverse = (x - road.x) * road.sideways < 0.0f;
    const float leave = reverse ? std::abs(road.sideways) / LanePlanner::kSideways : 0.0f;
    return {road.x, x, leave, leave + changeSeconds(d)};
}

}  // namespace

void LanePlanner::markLanes(const Road& road) {
    laneCount_ = static_cast<int>(std::min<std::size_t>(road.lanes.size(), kMaxLanes));
    std::copy_n(road.lanes.begin(), laneCount_, laneX_.begin());
    std::sort(laneX_.begin(), laneX_.begin() + laneCount_);
    for (int l = 0; l < laneCount_; ++l) {
        blocked_[l].fill(false);
        ram_[l].fill(0.0f);
        for (const Car& car : road.cars) {
            const float off = std::abs(car.x - laneX_[l]);
            if (car.hittable) {
                if (off > kLaneTolerance) continue;
                const Span pass = passOf(car, road);
                const int slot = slotOf(0.5f * (pass.from + pass.to));
                if (slot >= 0 && slot <= kSlots)
                    ram_[l][slot] += std::pow(kRamDiscount, static_cast<float>(slot));
            } else if (off < reach(car, road)) {
                const Span pass = forbiddenPass(car, road);
                // Every slot the pass touches, whole.
                const int first =
                    std::max(0, static_cast<int>(std::floor(pass.from / kSlotSeconds)));
                const int last = std::min(kSlots, slotOf(pass.to));
                for (int s = first; s <= last; ++s) blocked_[l][s] = true;
            }
        }
    }
}

void LanePlanner::planBack() {
    // Slots a change to each neighbour takes (left, right), and each lane's nearest blocked slot
    // after the one being valued: both are the same in every slot, so they are worked out once.
    std::array<std::array<int, 2>, kMaxLanes> changeSlots{};
    std::array<int, kMaxLanes> nextBlocked{};
    for (int l = 0; l < laneCount_; ++l) {
        for (int side = 0; side < 2; ++side)
            if (const int next = l - 1 + 2 * side; next >= 0 && next < laneCount_)
                changeSlots[l][side] = slotOf(changeSeconds(std::abs(laneX_[next] - laneX_[l])));
        nextBlocked[l] = kSlots + 1;
    }
    // From the slot being valued on, how many slots in a row a lane and its neighbour on each
    // side are both open: counted on the way back, so a change is not walked slot by slot.
    std::array<std::array<int, 2>, kMaxLanes> bothOpen{};
    for (int slot = kSlots; slot >= 0; --slot) {
        for (int l = 0; l < laneCount_; ++l)
            for (int side = 0; side < 2; ++side)
                if (const int next = l - 1 + 2 * side; next >= 0 && next < laneCount_)
                    bothOpen[l][side] =
                        blocked_[l][slot] || blocked_[next][slot] ? 0 : bothOpen[l][side] + 1;
        for (int l = 0; l < laneCount_; ++l) {
            float& value = value_[l][slot];
            if (blocked_[l][slot]) {
                value = static_cast<float>(slot) * kSlotSurvived;
                nextBlocked[l] = slot;
                continue;
            }
            float best =
                slot == kSlots ? static_cast<float>(kSlots) * kSlotSurvived : value_[l][slot + 1];
            for (int side = 0; side < 2; ++side) {
                const int next = l - 1 + 2 * side;
                if (next < 0 || next >= laneCount_ || slot == kSlots) continue;
                const int end = std::min(kSlots, slot + changeSlots[l][side]);
                // The first slot of the change that is not open in both lanes, or end + 1.
                const int s = slot + std::min(bothOpen[l][side], end - slot + 1);
                best = std::max(
                    best, s > end ? value_[next][end] : static_cast<float>(s) * kSlotSurvived);
            }
            // Waiting in a lane that is about to close costs a little, so a plan leaves early.
            const bool closing = nextBlocked[l] <= std::min(kSlots, slot + kTightSlots);
            value = best + ram_[l][slot] - (closing ? kTight : 0.0f);
        }
    }
}

float LanePlanner::valueAt(int lane, float seconds) const {
    const int slot = slotOf(seconds);
    return slot > kSlots ? static_cast<float>(kSlots) * kSlotSurvived : value_[lane][slot];
}

float LanePlanner::pick(const Road& road) {
    markLanes(road);
    if (laneCount_ == 0) return road.x;
    planBack();
    std::array<float, kMaxLanes> values{};
    for (int l = 0; l < laneCount_; ++l) {
        // The move to the lane is checked against the forbidden cars themselves.
        const Move move = moveTo(laneX_[l], road);
        float contact = kNever;
        for (const Car& car : road.cars) {
            if (car.hittable) continue;
            const Span touch = move.within(car.x, reach(car, road))
                                   .cut(forbiddenPass(car, road))
                                   .cut({0.0f, move.arrive});
            if (!touch.empty()) contact = std::min(contact, touch.from);
        }
        values[l] = contact != kNever ? std::floor(contact / kSlotSeconds) * kSlotSurvived
                                      : valueAt(l, move.arrive);
    }
    // Lanes that survive about as long as the best count as equally safe. Of those, the one
    // whose plan rams the most; where plans tie (a car can be reached later from anywhere),
    // the lane that rams soonest itself, then the lane of last frame, then the nearest.
    const float safest = *std::max_element(values.begin(), values.begin() + laneCount_);
    const float safeEnough = survived(safest) - kSafetySlack;
    auto merit = [&](int l) {
        float own = 0.0f;
        for (int slot = 0; slot <= kSlots && own == 0.0f; ++slot)
            if (ram_[l][slot] > 0.0f)
                own = kOwnRam * std::pow(kRamDiscount, static_cast<float>(slot));
        const float stay = std::abs(laneX_[l] - last_) < kSameLane ? kStickiness : 0.0f;
        return values[l] - survived(values[l]) * kSlotSurvived + own + stay -
               kNearness * std::abs(laneX_[l] - road.x);
    };
    int best = -1;
    for (int l = 0; l < laneCount_; ++l)
        if (survived(values[l]) >= safeEnough && (best < 0 || merit(l) > merit(best))) best = l;
    last_ = laneX_[best];
    return last_;
}

}  // namespace app
