/*
 * Keeps the cached active state of an object tree in step with the objects' own flags and hands
 * new components to the engine. A change runs in two passes: refreshActiveInHierarchy first
 * settles the flags of the whole subtree, then propagateActive reports it to the engine, object by
 * object, parents first.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine& e, std::string n)
    : name(std::move(n)), engine_(&e), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    const bool was = activeInHierarchy();
    active_ = on;
    refreshActiveInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so nothing is
    // reported.
    if (activeInHierarchy() != was) propagateActive(was);
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = active_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend only on their own flag and this one's state: unchanged here, unchanged there.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        c->objectLive_ = now && !destroyed_;
        if (c->objectLive_) engine_->relist(*c);
    }
    for (Transform* ch : transform_.children()) ch->gameObject().refreshActiveInHierarchy();
}

void GameObject::propagateActive(bool wasActive) {
    engine_->objectActivationChanged(*this, !wasActive);
    // A child switched off itself was inactive before and stays so, and with it its whole subtree.
    for (Transform* ch : transform_.children())
        if (ch->gameObject().active_) ch->gameObject().propagateActive(wasActive);
}

int GameObject::sceneId() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().sceneId_;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // Set before componentAdded, since Engine::canStep relies on it.
    c->objectLive_ = activeInHierarchy_ && !destroyed_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->componentAdded(ref);
}

// Depth first: a match inside the first child's subtree wins over a later direct child. This
// object's own name is not tested.
GameObject* GameObject::findChild(std::string_view childName) const {
    for (const Transform* ch : transform_.children()) {
        if (ch->gameObject().name == childName) return &ch->gameObject();
        if (GameObject* g = ch->gameObject().findChild(childName)) return g;
    }
    return nullptr;
}

}  // namespace engine
