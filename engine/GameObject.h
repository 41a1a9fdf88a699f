#pragma once
// A scene object: name, tag, active flag, a transform and an ordered list of components.
// Objects are made and destroyed through the Engine, which owns them; refer to them through
// Ref<GameObject>, which reads empty once the object is freed.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace engine {

class Engine;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    const LifeToken& lifeToken() const { return life_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return active_; }
    // Kept up to date by setActive and Transform::setParent, so the per-frame checks are cheap.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs onEnable of the components that become active; deactivating runs their
    // onDisable and stops their routines.
    void setActive(bool on);
    bool isDestroyed() const { return destroyed_; }
    // The loaded scene this object belongs to (that of its root).
    int sceneId() const;

    // Adds a component; outside a scene or template build it is created (and enabled) at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    // This object first, then its children depth first; inactive ones only on request.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* c = getComponent<T>()) return c;
        for (const Transform* ch : transform_.children())
            if (T* c = ch->gameObject().getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const Transform* ch : transform_.children())
            ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First child (any depth) with this name, or null.
    GameObject* findChild(std::string_view childName) const;

private:
    friend class Engine;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    void propagateActive(bool wasActive);
    // Recomputes activeInHierarchy_ here and, where it changes, in the subtree below.
    void refreshActiveInHierarchy();

    Engine* engine_;
    Transform transform_;
    LifeToken life_;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // active_ here and in every parent
    bool destroyed_ = false;
    int sceneId_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
