#include "backend/RenderTargets.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <initializer_list>

#include "backend/Gl.h"

namespace backend {

namespace {

// The texture has no mip levels, so the default minifying filter would leave it incomplete; linear
// replaces it. Clamping keeps samples past an edge from wrapping to the opposite side.
unsigned colorTexture(const glm::ivec2& size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Telling the driver a picture's contents are done with spares a tiled GPU writing them out.
bool canInvalidate() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    constexpr int kInvalidateVersion = 43;
    return !epoxy_is_desktop_gl() || epoxy_gl_version() >= kInvalidateVersion ||
           epoxy_has_gl_extension("GL_ARB_invalidate_subdata");
#endif
}

void invalidate(GLenum target, std::initializer_list<GLenum> attachments) {
    glInvalidateFramebuffer(target, static_cast<GLsizei>(attachments.size()), attachments.begin());
}

}  // namespace

RenderTargets::~RenderTargets() {
    release();
}

// The zero tells prepare to make the texture anew when depth is next needed. Deleting the name 0
// does nothing.
void RenderTargets::releaseDepth() {
    glDeleteTextures(1, &resolvedDepth_);
    resolvedDepth_ = 0;
}

void RenderTargets::releaseHalf() {
    glDeleteFramebuffers(1, &half_);
    glDeleteTextures(1, &halfColor_);
    half_ = halfColor_ = 0;
}

void RenderTargets::release() {
    releaseDepth();
    releaseHalf();
    const GLuint framebuffers[] = {multisampled_, resolved_};
    glDeleteFramebuffers(2, framebuffers);
    const GLuint renderbuffers[] = {msColor_, msDepth_};
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteTextures(1, &resolvedColor_);
    multisampled_ = msColor_ = msDepth_ = resolved_ = resolvedColor_ = 0;
}

void RenderTargets::prepare(const glm::ivec2& wanted, int wantedSamples, Needs needs) {
    const glm::ivec2 size = glm::max(wanted, glm::ivec2(1));
    if (size != size_ || wantedSamples != wantedSamples_) {
        release();
        invalidates_ = invalidating_ && canInvalidate();
        size_ = size;
        wantedSamples_ = wantedSamples;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples_ = std::min(wantedSamples, static_cast<int>(maxSamples));
        if (samples_ > 1) {
            glGenRenderbuffers(1, &msColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
            glGenRenderbuffers(1, &msDepth_);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24,
                                             size.x, size.y);
            glGenFramebuffers(1, &multisampled_);
            glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      msColor_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      msDepth_);
        } else {
            samples_ = 0;
        }
        resolvedColor_ = colorTexture(size);
        glGenFramebuffers(1, &resolved_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedColor_,
                               0);
    }

    needs_ = needs;
    // Without samples the scene is drawn straight into the resolved picture, which then needs
    // the depth itself.
    const bool depth = needs.sceneDepth || samples_ == 0;
    if (depth && !resolvedDepth_) {
        glGenTextures(1, &resolvedDepth_);
        glBindTexture(GL_TEXTURE_2D, resolvedDepth_);
        // The same format as the multisampled depth, which a depth resolve needs.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, resolvedDepth_,
                               0);
    } else if (!depth && resolvedDepth_) {
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        releaseDepth();
    }
    if (needs.halfPicture && !half_) {
        halfColor_ = colorTexture(halfSize());
        glGenFramebuffers(1, &half_);
        glBindFramebuffer(GL_FRAMEBUFFER, half_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, halfColor_, 0);
    } else if (!needs.halfPicture && half_) {
        releaseHalf();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

long long RenderTargets::bytes() const {
    constexpr long long kColorBytes = 4;  // RGBA8
    constexpr long long kDepthBytes = 4;  // 24 bits, padded
    const long long pixels = static_cast<long long>(size_.x) * size_.y;
    const long long multisampled = multisampled_ ? samples_ * (kColorBytes + kDepthBytes) : 0;
    const glm::ivec2 half = halfSize();
    const long long halfPixels = half_ ? static_cast<long long>(half.x) * half.y : 0;
    return pixels * (multisampled + kColorBytes + (resolvedDepth_ ? kDepthBytes : 0)) +
           halfPixels * kColorBytes;
}

void RenderTargets::bindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? multisampled_ : resolved_);
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTargets::resolve() const {
    if (!multisampled_) {
        // The scene's depth was for drawing it, unless a filter reads it.
        if (invalidates_ && !needs_.sceneDepth) {
            glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
            invalidate(GL_FRAMEBUFFER, {GL_DEPTH_ATTACHMENT});
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    if (invalidates_ && !resolvedDepth_) invalidate(GL_READ_FRAMEBUFFER, {GL_DEPTH_ATTACHMENT});
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y,
                      GL_COLOR_BUFFER_BIT | (resolvedDepth_ ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
    // Every sample is in the resolved picture now.
    if (invalidates_) invalidate(GL_READ_FRAMEBUFFER, {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace backend
