#pragma once
// The materials a renderer draws with, one per slot. A slot either shares a material on purpose
// (content hands the same one to many renderers: a change shows on all of them) or holds the
// renderer's own copy. Asking for `own(i)` turns a shared slot into an own copy first, so
// repainting one car never repaints another that was built from the same template.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class MaterialList {
public:
    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }

    // What slot i draws with (shared or own); null for a missing or empty slot.
    const std::shared_ptr<Material>& shared(std::size_t i = 0) const;
    // Shares `m` in slot i (the list grows to hold it).
    void setShared(std::shared_ptr<Material> m, std::size_t i = 0);
    void setAllShared(std::vector<std::shared_ptr<Material>> ms);

    // This renderer's own material in slot i: a copy of the shared one made at first use (a
    // default material when the slot is empty). Later calls return the same copy.
    Material& own(std::size_t i = 0);
    // Puts an own copy of `m` in slot i.
    void setOwn(const Material& m, std::size_t i = 0);
    // Every slot made own; for "repaint every material of this renderer".
    std::span<const std::shared_ptr<Material>> ownAll();
    bool isOwn(std::size_t i) const { return i < owned_.size() && owned_[i]; }

    // For drawing: every slot as it is, without making copies.
    std::span<const std::shared_ptr<Material>> all() const { return slots_; }

private:
    void grow(std::size_t n);
    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> owned_;
};

}  // namespace engine
