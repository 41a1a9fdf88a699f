#include "backend/PostEffects.h"

#include <glm/glm.hpp>

#include "backend/Gl.h"
#include "backend/ShaderSources.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/RainFilter.h"

namespace backend {

namespace {

// A null camera, an absent filter and a disabled one all give null, so callers test one pointer.
template <class Filter>
const Filter* enabledFilter(const engine::Camera* camera) {
    if (!camera) return nullptr;
    const Filter* f = camera->gameObject().template getComponent<Filter>();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

// Both passes take the rain's strength from here, so they agree on it: an intensity of 1.7 counts
// as 1 in each.
float wetness(const engine::RainFilter& rain) {
    return glm::clamp(rain.intensity, 0.0f, 1.0f);
}

}  // namespace

// Needs the GL context current. GL ignores the name 0, which vao_ still holds if init failed or
// never ran.
PostEffects::~PostEffects() {
    glDeleteVertexArrays(1, &vao_);
}

bool PostEffects::init(ProgramCache& programs, std::string& error) {
    const std::string defines = shaders::defines();
    if (!copy_.build(programs, defines, shaders::kFullScreenVertex, shaders::kCopyFragment, {},
                     error) ||
        !smoothCopy_.build(programs, defines, shaders::kFullScreenVertex,
                           shaders::kSmoothCopyFragment, {}, error) ||
        !rain_.build(programs, defines, shaders::kFullScreenVertex, shaders::kRainFragment, {},
                     error) ||
        !blur_.build(programs, defines, shaders::kFullScreenVertex,
                     shaders::kFocusBlurFragment.c_str(), {}, error) ||
        !composite_.build(programs, defines, shaders::kFullScreenVertex,
                          shaders::kFocusCompositeFragment.c_str(), {}, error))
        return false;
    glGenVertexArrays(1, &vao_);
    for (const GlProgram* p : {&copy_, &smoothCopy_, &rain_, &blur_, &composite_}) {
        p->use();
        glUniform1i(p->uniform("uScene"), 0);
    }
    for (const GlProgram* p : {&blur_, &composite_}) {
        p->use();
        glUniform1i(p->uniform("uDepth"), 1);
    }
    glUniform1i(composite_.uniform("uBlurred"), 2);
    blur_.use();
    const auto taps = shaders::blurTaps();
    glUniform2fv(blur_.uniform("uTaps"), shaders::kBlurTaps, taps.data());
    return true;
}

RenderTargets::Needs PostEffects::needs(const engine::Camera* camera) {
    const bool blur = enabledFilter<engine::FocusBlurFilter>(camera) != nullptr;
    return {.sceneDepth = blur, .halfPicture = blur};
}

void PostEffects::apply(const RenderTargets& targets, const glm::ivec2& outputSize,
                        const engine::Camera* camera, double gameTime, unsigned output,
                        FrameStats& stats) {
    const engine::FocusBlurFilter* blur = enabledFilter<engine::FocusBlurFilter>(camera);
    const engine::RainFilter* rain = enabledFilter<engine::RainFilter>(camera);
    const glm::ivec2 size = targets.size();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets.sceneColor());

    if (blur) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, targets.sceneDepth());
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, targets.halfColor());
        glActiveTexture(GL_TEXTURE0);
        const float radius = blur->strength * static_cast<float>(size.y) / kReferenceHeight;
        auto focus = [&](const GlProgram& p) {
            p.use();
            glUniform2f(p.uniform("uNearFar"), camera->nearClip, camera->farClip);
            glUniform1f(p.uniform("uFocusDistance"), blur->focusDistance);
            glUniform1f(p.uniform("uFocusRange"), blur->focusRange);
            glUniform1f(p.uniform("uMaxRadius"), radius);
        };
        {
            const ProbedPass pass(probe_, Pass::FocusBlur, stats);
            const glm::ivec2 half = targets.halfSize();
            glBindFramebuffer(GL_FRAMEBUFFER, targets.halfFramebuffer());
            glViewport(0, 0, half.x, half.y);
            focus(blur_);
            glUniform2f(blur_.uniform("uTexel"), 1.0f / static_cast<float>(size.x),
                        1.0f / static_cast<float>(size.y));
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.drawCalls;
        }
        const ProbedPass pass(probe_, Pass::FocusComposite, stats);
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        glViewport(0, 0, outputSize.x, outputSize.y);
        focus(composite_);
        glUniform1f(composite_.uniform("uWetness"), rain ? wetness(*rain) : 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    glViewport(0, 0, outputSize.x, outputSize.y);
    if (blur) {
        if (!rain) return;
        // The streaks alone over the blurred picture, which the blur made wet: no second
        // picture to hold the blur for the rain to read. The window stays opaque.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    if (rain) {
        rain_.use();
        glUniform1f(rain_.uniform("uTime"), static_cast<float>(gameTime));
        glUniform1f(rain_.uniform("uIntensity"), wetness(*rain));
        glUniform1f(rain_.uniform("uOverlay"), blur ? 1.0f : 0.0f);
        glUniform1f(rain_.uniform("uFallSpeed"), rain->fallSpeed);
        glUniform1f(rain_.uniform("uSlant"), glm::radians(rain->slant));
        glUniform1f(rain_.uniform("uStreakLength"), rain->streakLength);
        glUniform4f(rain_.uniform("uRainColor"), rain->color.r, rain->color.g, rain->color.b,
                    rain->color.a);
        glUniform1f(rain_.uniform("uAspect"),
                    static_cast<float>(outputSize.x) / static_cast<float>(outputSize.y));
    } else if (targets.samples() == 0 && size == outputSize) {
        smoothCopy_.use();
        glUniform2f(smoothCopy_.uniform("uTexel"), 1.0f / static_cast<float>(size.x),
                    1.0f / static_cast<float>(size.y));
    } else {
        // A smaller scene is softened enough by the filtered copy that brings it up to size.
        copy_.use();
    }
    {
        const ProbedPass pass(probe_, rain ? Pass::Rain : Pass::LastPass, stats);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
}

}  // namespace backend
