#pragma once
// Scenes: named builders with a build index (0 is the boot scene). Loading by name or index
// replaces every loaded scene except the objects marked to survive loads, and drops pending
// additive loads and unloads. Additive loads and unloads are requests completed at the end of
// the frame after the one that asked for them, as asynchronous loads would be; a replacing load
// happens at the end of the frame that asked for it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;
    static constexpr int kSurvivorScene = -1;  // scene id of objects that survive loads

    explicit SceneManager(Engine& e) : engine_(e) {}

    // Adds a scene to the build list; its index is its place in the list.
    void add(std::string name, Builder build);
    int count() const { return static_cast<int>(scenes_.size()); }
    int indexOf(std::string_view name) const;  // -1 when not in the build list

    // Replacing loads; false (and a log line) for a name or index not in the build list.
    bool load(std::string_view name);
    bool load(int buildIndex);
    void loadAdditive(std::string_view name);
    void unload(std::string_view name);

    bool isLoaded(std::string_view name) const;
    // The scene of the last replacing load: new objects that are not part of a build go there.
    int activeSceneIndex() const { return activeIndex_; }
    std::vector<std::string> loadedNames() const;  // in load order
    void addLoadedListener(LoadedListener l) { listeners_.push_back(std::move(l)); }

    // Called by the engine at the end of a frame.
    void applyRequests();
    int activeSceneId() const { return activeId_; }
    bool hasPendingReplace() const { return replaceIndex_ >= 0; }

private:
    struct Loaded {
        int id;
        int index;
    };
    struct Request {
        int index;
        bool load;
        std::uint64_t frame;  // asked for in this frame
    };
    void build(int index, bool replace);

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> scenes_;
    std::vector<Loaded> loaded_;
    std::vector<Request> requests_;
    std::vector<LoadedListener> listeners_;
    int replaceIndex_ = -1;
    int activeIndex_ = -1;
    int activeId_ = 0;
    int nextId_ = 1;
};

}  // namespace engine
