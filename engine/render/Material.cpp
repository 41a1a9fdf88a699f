/*
 * Picks the queue a material draws in and keeps its named colours and floats. Both kinds go
 * through the same two helpers, which search a flat list by name, but they live in separate lists,
 * so a colour and a float may bear the same name.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {
template <class V>
auto findProperty(V& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

template <class V, class T>
void setProperty(V& list, std::string_view name, const T& value) {
    // Appending only when the name is missing keeps names unique, so the first match is the only
    // one.
    if (auto it = findProperty(list, name); it != list.end())
        it->second = value;
    else
        list.emplace_back(std::string(name), value);
}
}  // namespace

Material::Material(ShaderKind kind, const Vec4& c, std::shared_ptr<const Texture> texture,
                   std::string n)
    : name(std::move(n)), shader(kind), color(c), mainTexture(std::move(texture)) {}

int Material::renderQueue() const {
    // An override of 0 counts, as only negatives mean unset. It changes the order alone: blended()
    // still follows the shader kind.
    if (renderQueueOverride >= 0) return renderQueueOverride;
    if (shader == ShaderKind::Sky) return kQueueSky;
    return blended() ? kQueueTransparent : kQueueOpaque;
}

void Material::setColor(std::string_view property, const Vec4& value) {
    setProperty(colors_, property, value);
}

Vec4 Material::getColor(std::string_view property, const Vec4& fallback) const {
    auto it = findProperty(colors_, property);
    return it != colors_.end() ? it->second : fallback;
}

// Tells an unset property from one set to the fallback's value, which getColor cannot.
bool Material::hasColor(std::string_view property) const {
    return findProperty(colors_, property) != colors_.end();
}

void Material::setFloat(std::string_view property, float value) {
    setProperty(floats_, property, value);
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = findProperty(floats_, property);
    return it != floats_.end() ? it->second : fallback;
}

bool Material::hasFloat(std::string_view property) const {
    return findProperty(floats_, property) != floats_.end();
}

}  // namespace engine
