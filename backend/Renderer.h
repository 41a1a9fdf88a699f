#pragma once
// Draws a frame of the engine into the window: every camera's view of the scene (in increasing
// depth) into the multisampled picture, the main camera's filters on the way to the window,
// then the interface on top (and the pause veil when the loop is paused).
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "backend/FrameStats.h"
#include "backend/GpuResources.h"
#include "backend/PassProbe.h"
#include "backend/PostEffects.h"
#include "backend/ProgramCache.h"
#include "backend/RenderTargets.h"
#include "backend/SceneRenderer.h"
#include "backend/UiRenderer.h"

namespace engine {
class Engine;
}

namespace backend {

class MotionInterpolator;
class Surface;

class Renderer {
public:
    // A racing frame should stay well inside this many draw calls; past it the log says so once.
    static constexpr int kDrawCallBudget = 96;

    struct Options {
        // Where start-up work (the glyphs, the linked programs) is kept (empty: nowhere).
        std::filesystem::path cacheFolder;
        // Multisampling of the scene: 0 (off), 2 or 4; -1 chooses from the driver.
        int msaaSamples = -1;
        // The scene's size to the window's (kMinRenderScale to 1; the interface is always
        // drawn at the window's); negative: chosen from the drawable size and the driver.
        float renderScale = -1.0f;
        // The driver's name for the choices made from it; empty: GL_RENDERER's (which a
        // browser masks).
        std::string driverName;
    };
    static constexpr float kMinRenderScale = 0.25f;
    // Where a phone's many pixels cost more than they show.
    static constexpr float kPhoneRenderScale = 0.66f;

    // The multisampling to choose on the renderer of that name (GL_RENDERER's).
    static int samplesFor(const std::string& renderer);
    // The scale to draw the scene at on a drawable of this size on that renderer: less on a
    // phone-sized, high-density screen (portrait, at least kDenseWidth wide) on a GPU; in
    // software the picture stays whole, where it is drawn on the processor anyway.
    static float scaleFor(const glm::ivec2& drawable, const std::string& renderer);
    static constexpr int kDenseWidth = 1000;
    static constexpr float kPhoneAspect = 1.6f;  // height to width, at least

    explicit Renderer(const Surface& window);
    Renderer(const Surface& window, Options options);
    ~Renderer();  // keeps the programs built since the start
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // Compiles the shaders and loads or bakes the font; false with the reason when that fails.
    bool init(std::string& error);

    // `alpha`: how far between the last physics steps physics-moved objects are drawn.
    void draw(engine::Engine& engine, const MotionInterpolator* motion, float alpha,
              bool pauseVeil);
    const FrameStats& stats() const { return stats_; }
    const ProgramCache& programs() const { return *programs_; }
    // Samples a pixel for smooth edges from the next picture on; -1: chosen from the driver.
    void setMsaaSamples(int samples);
    // Brackets each pass of the frames drawn from now on (null: none); a benchmark's.
    void setProbe(PassProbe* probe);
    const RenderTargets& targets() const { return targets_; }

    // `count` rows of the window's picture from row `first` (row 0 at the top), RGBA; call after
    // draw() and before the swap.
    void readRows(int first, int count, std::uint8_t* rgba) const;
    // The whole picture the same way.
    void readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;

private:
    const Surface& window_;
    Options options_;
    std::unique_ptr<ProgramCache> programs_;  // made in init, with the context current
    GpuResources resources_;
    SceneRenderer scene_;
    UiRenderer ui_;
    PostEffects post_;
    RenderTargets targets_;
    int samples_ = 0;
    std::string driverName_;
    PassProbe* probe_ = nullptr;
    FrameStats stats_;
    bool overBudgetTold_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace backend
