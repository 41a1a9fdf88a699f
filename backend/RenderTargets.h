#pragma once
// The off-screen pictures of a frame: the scene is drawn multisampled, then resolved into a
// colour and a depth texture that the camera filters read; a second colour picture takes the
// output of one filter for the next.
#include <glm/vec2.hpp>

namespace backend {

class RenderTargets {
public:
    static constexpr int kWantedSamples = 4;

    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Makes the pictures for a drawable of this size (again only when it changed).
    void resize(const glm::ivec2& size);
    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }

    // Where the scene is drawn.
    void bindScene() const;
    // The multisampled scene into sceneColor() and sceneDepth().
    void resolve() const;
    unsigned sceneColor() const { return resolvedColor_; }
    unsigned sceneDepth() const { return resolvedDepth_; }
    unsigned sceneFramebuffer() const { return resolved_; }
    unsigned spareColor() const { return spareColor_; }
    unsigned spareFramebuffer() const { return spare_; }

private:
    void release();

    glm::ivec2 size_{0, 0};
    int samples_ = 0;
    unsigned multisampled_ = 0;
    unsigned msColor_ = 0;
    unsigned msDepth_ = 0;
    unsigned resolved_ = 0;
    unsigned resolvedColor_ = 0;
    unsigned resolvedDepth_ = 0;
    unsigned spare_ = 0;
    unsigned spareColor_ = 0;
};

}  // namespace backend
