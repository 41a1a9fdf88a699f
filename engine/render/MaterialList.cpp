/*
 * Keeps two parallel lists, the materials and whether each is the renderer's own. Setters grow
 * both together, and own() replaces a shared material with a copy before handing out a reference
 * that may be changed.
 */
#include "engine/render/MaterialList.h"

namespace engine {

namespace {
// shared() returns a reference, so its null answer needs an object that outlives the call.
const std::shared_ptr<Material> kNoMaterial;
}

const std::shared_ptr<Material>& MaterialList::shared(std::size_t i) const {
    return i < slots_.size() ? slots_[i] : kNoMaterial;
}

void MaterialList::grow(std::size_t n) {
    if (slots_.size() >= n) return;
    slots_.resize(n);
    owned_.resize(n, false);
}

void MaterialList::setShared(std::shared_ptr<Material> m, std::size_t i) {
    grow(i + 1);
    slots_[i] = std::move(m);
    owned_[i] = false;
}

void MaterialList::setAllShared(std::vector<std::shared_ptr<Material>> ms) {
    slots_ = std::move(ms);
    owned_.assign(slots_.size(), false);
}

Material& MaterialList::own(std::size_t i) {
    grow(i + 1);
    // The flag makes the copy happen once; without it each call would drop earlier changes.
    if (!owned_[i]) {
        slots_[i] =
            slots_[i] ? std::make_shared<Material>(*slots_[i]) : std::make_shared<Material>();
        owned_[i] = true;
    }
    return *slots_[i];
}

void MaterialList::setOwn(const Material& m, std::size_t i) {
    grow(i + 1);
    slots_[i] = std::make_shared<Material>(m);
    owned_[i] = true;
}

std::span<const std::shared_ptr<Material>> MaterialList::ownAll() {
    for (std::size_t i = 0; i < slots_.size(); ++i) own(i);
    return slots_;
}

}  // namespace engine
