#pragma once
// An object template: a named builder that makes a fresh object tree with its components and
// their references to children. Engine::instantiate runs the builder and then gives the new
// components their creation step, so every copy of a template is made the same way.
#include <functional>
#include <string>

namespace engine {

class Engine;
class GameObject;

struct ObjectTemplate {
    std::string name;
    std::function<GameObject&(Engine&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
