/*
 * Mixes weighted clip samples into the transforms and colours under an animated object. A channel
 * stands for one property of one object and is shared by the clips that drive it. After bind(), a
 * frame runs in a fixed order: beginFrame(); for each layer from the highest, addLayerWeight() for
 * all its clips, blend() for them, endLayer(); then additive() and last apply(). A channel's
 * `remaining` starts at 1 and is the share still open to lower layers and finally to the rest
 * value.
 */
#include "engine/anim/PoseMixer.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// The object at `path` (child names joined by '/') under `root`; null when there is none.
GameObject* resolve(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        // "Arm/Hand" looks up "Arm", then "Hand" under it. Among children of the same name the
        // first is taken, without trying the others if the path fails further down.
        const std::string_view name = path.substr(0, slash);
        GameObject* next = nullptr;
        for (Transform* ch : at->transform().children())
            if (ch->gameObject().name == name) {
                next = &ch->gameObject();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

Vec4 toVec4(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// The Quat constructor takes w first, while the Vec4 form keeps it last.
Quat toQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
}  // namespace

void PoseMixer::bind(GameObject& root, const AnimationClip& clip, std::vector<int>& out) {
    out.clear();
    for (const AnimationCurve& curve : clip.curves()) {
        GameObject* target = resolve(root, curve.path);
        if (!target) {
            // The placeholder keeps `out` parallel to the clip's curves, which blend() and
            // additive() pair by index.
            out.push_back(-1);
            continue;
        }
        auto it = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) {
            return c.target.get() == target && c.property == curve.property;
        });
        // New channels go at the end, so indices handed out by earlier binds stay right.
        if (it == channels_.end()) {
            Channel c;
            c.target = target;
            c.property = curve.property;
            channels_.push_back(c);
            it = channels_.end() - 1;
        }
        out.push_back(static_cast<int>(it - channels_.begin()));
    }
}

void PoseMixer::beginFrame() {
    // The rest value is not cleared: it is what the property held before the mixer first drove it,
    // and reading it again would take in the mixer's own output.
    for (Channel& c : channels_) {
        c.layerWeight = 0.0f;
        c.remaining = 1.0f;
        c.blended = Vec4(0.0f);
        c.added = Vec4(0.0f);
        c.addedRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
        c.touched = false;
    }
}

// Gives null for an unbound curve or a target that is gone. The pointer leads into channels_, so
// it must not be kept across a bind().
PoseMixer::Channel* PoseMixer::touch(int index) {
    if (index < 0) return nullptr;
    Channel& c = channels_[static_cast<std::size_t>(index)];
    if (!c.target) return nullptr;
    if (!c.hasRest) {
        c.rest = read(c);
        c.hasRest = true;
    }
    c.touched = true;
    return &c;
}

void PoseMixer::addLayerWeight(std::span<const int> channels, float weight) {
    for (int i : channels)
        if (Channel* c = touch(i)) c->layerWeight += weight;
}

void PoseMixer::blend(const AnimationClip& clip, std::span<const int> channels, float clipTime,
                      float weight) {
    const auto& curves = clip.curves();
    for (std::size_t k = 0; k < curves.size() && k < channels.size(); ++k) {
        Channel* c = touch(channels[k]);
        if (!c) continue;
        // Weights summing to more than 1 are scaled down, smaller sums are used as they are: two
        // states at 1 get half each, one at 0.3 gets 0.3 and leaves 0.7.
        const float w = c->remaining * weight / std::max(c->layerWeight, 1.0f);
        Vec4 v = curves[k].evaluate(clipTime);
        if (c->property == AnimatedProperty::LocalEulerAngles) {
            v = toVec4(eulerToQuat(Vec3(v)));
            // Quaternions q and -q are the same turn; add them on the rest value's side.
            if (glm::dot(v, c->rest) < 0.0f) v = -v;
        }
        c->blended += v * w;
    }
}

void PoseMixer::endLayer() {
    for (Channel& c : channels_) {
        // After a layer of weight 0.3, `remaining` is 0.7; a lower layer at weight 1 then takes
        // all of that and leaves 0.
        c.remaining -= c.remaining * std::min(c.layerWeight, 1.0f);
        c.layerWeight = 0.0f;
    }
}

void PoseMixer::additive(const AnimationClip& clip, std::span<const int> channels, float clipTime,
                         float weight) {
    const auto& curves = clip.curves();
    for (std::size_t k = 0; k < curves.size() && k < channels.size(); ++k) {
        Channel* c = touch(channels[k]);
        if (!c) continue;
        const AnimationCurve& curve = curves[k];
        // Movement is measured from the curve's own first key, so nothing is added until the clip
        // passes it.
        const float first = curve.keys.empty() ? 0.0f : curve.keys.front().time;
        if (c->property == AnimatedProperty::LocalEulerAngles) {
            const Quat from = eulerToQuat(Vec3(curve.evaluate(first)));
            // The turn that leads from the first key to the current sample, so that from * delta
            // gives the sample.
            const Quat delta = glm::inverse(from) * eulerToQuat(Vec3(curve.evaluate(clipTime)));
            // Slerp from the identity scales the turn: a 90 degree delta at weight 0.5 adds 45
            // degrees.
            c->addedRotation =
                c->addedRotation * glm::slerp(Quat(1.0f, 0.0f, 0.0f, 0.0f), delta, weight);
        } else {
            c->added += (curve.evaluate(clipTime) - curve.evaluate(first)) * weight;
        }
    }
}

void PoseMixer::apply() {
    for (Channel& c : channels_) {
        if (!c.touched || !c.target) continue;
        // Whatever no layer claimed is filled from the rest value, so a channel with only additive
        // states moves relative to its rest.
        const Vec4 base = c.blended + c.rest * c.remaining;
        if (c.property == AnimatedProperty::LocalEulerAngles) {
            // A weighted sum of quaternions is generally not of unit length, so it is normalized
            // before the added turn is applied on its right, in the blended pose's own axes.
            const Quat q = glm::normalize(toQuat(base)) * c.addedRotation;
            write(c, toVec4(glm::normalize(q)));
        } else {
            write(c, base + c.added);
        }
    }
}

Vec4 PoseMixer::read(Channel& c) {
    Transform& t = c.target->transform();
    switch (c.property) {
        case AnimatedProperty::LocalPosition:
            return Vec4(t.localPosition, 0.0f);
        case AnimatedProperty::LocalEulerAngles:
            return toVec4(t.localRotation);
        case AnimatedProperty::LocalScale:
            return Vec4(t.localScale, 0.0f);
        case AnimatedProperty::Color:
            // The renderer is looked up at first need and kept. Without one the colour reads as
            // opaque white and write() leaves it out.
            if (!c.renderer) c.renderer = c.target->getComponent<MeshRenderer>();
            return c.renderer ? c.renderer->material().color : Vec4(1.0f);
    }
    return Vec4(0.0f);
}

void PoseMixer::write(Channel& c, const Vec4& value) {
    Transform& t = c.target->transform();
    switch (c.property) {
        case AnimatedProperty::LocalPosition:
            t.localPosition = Vec3(value);
            break;
        case AnimatedProperty::LocalEulerAngles:
            t.localRotation = toQuat(value);
            break;
        case AnimatedProperty::LocalScale:
            t.localScale = Vec3(value);
            break;
        case AnimatedProperty::Color:
            if (!c.renderer) c.renderer = c.target->getComponent<MeshRenderer>();
            if (c.renderer) c.renderer->material().color = value;
            break;
    }
}

}  // namespace engine
