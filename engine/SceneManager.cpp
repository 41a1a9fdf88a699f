#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void SceneManager::add(std::string name, Builder build) {
    scenes_.emplace_back(std::move(name), std::move(build));
}

int SceneManager::indexOf(std::string_view name) const {
    // When two scenes share a name the first one added is found; the other can be loaded only by
    // index.
    for (int i = 0; i < count(); ++i)
        if (scenes_[i].first == name) return i;
    return -1;
}

bool SceneManager::load(std::string_view name) {
    const int i = indexOf(name);
    if (i < 0) {
        warn("no scene named " + std::string(name) + " in the build list");
        return false;
    }
    return load(i);
}

bool SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        warn("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    replaceIndex_ = buildIndex;
    return true;
}

void SceneManager::loadAdditive(std::string_view name) {
    const int i = indexOf(name);
    if (i < 0) {
        warn("no scene named " + std::string(name) + " in the build list");
        return;
    }
    requests_.push_back({i, true, engine_.time().frameCount});
}

void SceneManager::unload(std::string_view name) {
    const int i = indexOf(name);
    if (i >= 0) requests_.push_back({i, false, engine_.time().frameCount});
}

bool SceneManager::isLoaded(std::string_view name) const {
    const int i = indexOf(name);
    return std::any_of(loaded_.begin(), loaded_.end(),
                       [i](const Loaded& l) { return l.index == i; });
}

std::vector<std::string> SceneManager::loadedNames() const {
    std::vector<std::string> out;
    for (const Loaded& l : loaded_) out.push_back(scenes_[l.index].first);
    return out;
}

void SceneManager::applyRequests() {
    if (replaceIndex_ >= 0) {
        const int index = replaceIndex_;
        // Emptied before build() runs, so a load() made by a builder or listener stays pending for
        // the next call.
        replaceIndex_ = -1;
        requests_.clear();
        for (auto& o : engine_.objects())
            if (!o->transform().parent() && o->sceneId() != kSurvivorScene) engine_.destroy(*o);
        engine_.freeDestroyed();
        loaded_.clear();
        build(index, true);
        return;
    }
    const std::uint64_t frame = engine_.time().frameCount;
    // Only requests from earlier frames are done; later ones wait for the next frame.
    std::vector<Request> due;
    // Due requests leave the queue before any is carried out, so a builder may add new ones
    // without disturbing the loop below.
    std::erase_if(requests_, [&](const Request& r) {
        if (r.frame >= frame) return false;
        due.push_back(r);
        return true;
    });
    for (const Request& r : due) {
        if (r.load) {
            build(r.index, false);
            continue;
        }
        // A scene may be loaded twice under one index. This picks the oldest copy, and comparing
        // ids below leaves the other copy's objects alone.
        auto it = std::find_if(loaded_.begin(), loaded_.end(),
                               [&](const Loaded& l) { return l.index == r.index; });
        if (it == loaded_.end()) continue;
        for (auto& o : engine_.objects())
            if (!o->transform().parent() && o->sceneId() == it->id) engine_.destroy(*o);
        loaded_.erase(it);
        engine_.freeDestroyed();
    }
}

void SceneManager::build(int index, bool replace) {
    const int id = nextId_++;
    if (replace) {
        activeIndex_ = index;
        activeId_ = id;
    }
    loaded_.push_back({id, index});
    engine_.beginBuild(id);
    scenes_[index].second(engine_);
    engine_.endBuild();
    // Listeners run after the build has ended and with the scene in loaded_, so isLoaded() is
    // already true for them.
    for (const LoadedListener& l : listeners_) l(scenes_[index].first);
}

}  // namespace engine
