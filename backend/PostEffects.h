#pragma once
// The camera filters as full-screen passes over the resolved scene: the focus blur first (it
// needs the scene's depth; gathered at half size, laid over the sharp scene at full), then the rain
// on top (streaks stay sharp). The last pass writes the window's picture; with no filter on, a copy
// does, which smooths the edges of a scene drawn without multisampling.
#include <glm/vec2.hpp>
#include <string>

#include "backend/FrameStats.h"
#include "backend/GlProgram.h"
#include "backend/PassProbe.h"
#include "backend/RenderTargets.h"

namespace engine {
class Camera;
}

namespace backend {

class PostEffects {
public:
    static constexpr float kReferenceHeight =
        1920.0f;  // the blur's strength is in pixels of this height

    PostEffects() = default;
    ~PostEffects();
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    bool init(ProgramCache& programs, std::string& error);
    // The pictures the filters of `camera` (null: none) read besides the scene's colour.
    static RenderTargets::Needs needs(const engine::Camera* camera);
    // Filters of `camera` (null: none) over the scene of `targets`, into framebuffer `output`
    // of `outputSize` (the scene's may be smaller).
    void apply(const RenderTargets& targets, const glm::ivec2& outputSize,
               const engine::Camera* camera, double gameTime, unsigned output, FrameStats& stats);
    void setProbe(PassProbe* probe) { probe_ = probe; }

private:
    GlProgram copy_;
    GlProgram smoothCopy_;
    GlProgram rain_;
    GlProgram blur_;
    GlProgram composite_;
    unsigned vao_ = 0;
    PassProbe* probe_ = nullptr;
};

}  // namespace backend
