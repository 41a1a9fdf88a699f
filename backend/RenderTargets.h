#pragma once
// The off-screen pictures of a frame: the scene is drawn multisampled (when samples are on),
// then resolved into a colour texture that the last pass copies or filters to the window. The
// scene's depth as a texture and the half-size picture, which the focus blur needs, exist only
// while it is on.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace backend {

class RenderTargets {
public:
    struct Needs {
        bool sceneDepth = false;   // the scene's depth as a texture
        bool halfPicture = false;  // a colour picture at half the size, for the blur to gather
    };

    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Makes the pictures for a drawable of this size with `samples` (0 or 1: none) and what the
    // frame's filters need, and drops those it no longer needs; again only what changed.
    // Samples past what the driver offers are brought down to its most.
    void prepare(const glm::ivec2& size, int samples, Needs needs);
    // Whether what no filter reads is invalidated after the scene, where the driver can: it
    // spares a tiled GPU writing it out, and a renderer in software nothing.
    void setInvalidating(bool on) { invalidating_ = on; }
    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }
    // The memory the pictures take.
    long long bytes() const;

    // Where the scene is drawn.
    void bindScene() const;
    // After the scene: the multisampled scene into sceneColor() (and sceneDepth() when a
    // filter reads it), and what no filter reads let go without being written out.
    void resolve() const;
    unsigned sceneColor() const { return resolvedColor_; }
    unsigned sceneDepth() const { return resolvedDepth_; }
    unsigned sceneFramebuffer() const { return resolved_; }
    unsigned halfColor() const { return halfColor_; }
    unsigned halfFramebuffer() const { return half_; }
    glm::ivec2 halfSize() const { return glm::max(size_ / 2, glm::ivec2(1)); }

private:
    void release();
    void releaseDepth();
    void releaseHalf();

    glm::ivec2 size_{0, 0};
    int wantedSamples_ = -1;
    int samples_ = 0;
    Needs needs_;
    bool invalidating_ = true;
    bool invalidates_ = false;
    unsigned multisampled_ = 0;
    unsigned msColor_ = 0;
    unsigned msDepth_ = 0;
    unsigned resolved_ = 0;
    unsigned resolvedColor_ = 0;
    unsigned resolvedDepth_ = 0;
    unsigned half_ = 0;
    unsigned halfColor_ = 0;
};

}  // namespace backend
