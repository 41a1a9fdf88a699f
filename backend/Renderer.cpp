#include "backend/Renderer.h"

#include <algorithm>
#include <glm/common.hpp>

#include "backend/Clock.h"
#include "backend/Gl.h"
#include "backend/Surface.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"
#include "engine/ui/UiSystem.h"

namespace backend {

namespace {

// GL copies of freed meshes and textures are dropped this often.
constexpr std::uint64_t kSweepEveryFrames = 300;

// A renderer in software draws every sample on the processor (llvmpipe offers 4 or none): there
// the scene is drawn once a pixel and the last pass smooths its edges, for a fraction of the cost.
constexpr int kSoftwareSamples = 0;
constexpr int kGpuSamples = 4;
constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "SwiftShader"};

}  // namespace

namespace {

bool isSoftware(const std::string& renderer) {
    for (const char* software : kSoftwareRenderers)
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace

int Renderer::samplesFor(const std::string& renderer) {
    return isSoftware(renderer) ? kSoftwareSamples : kGpuSamples;
}

float Renderer::scaleFor(const glm::ivec2& drawable, const std::string& renderer) {
    const bool phone =
        drawable.x >= kDenseWidth &&
        static_cast<float>(drawable.y) >= kPhoneAspect * static_cast<float>(drawable.x);
    return phone && !isSoftware(renderer) ? kPhoneRenderScale : 1.0f;
}

Renderer::Renderer(const Surface& window) : Renderer(window, Options()) {}

Renderer::Renderer(const Surface& window, Options options)
    : window_(window), options_(std::move(options)), scene_(resources_), ui_(resources_) {}

void Renderer::setProbe(PassProbe* probe) {
    probe_ = probe;
    scene_.setProbe(probe);
    post_.setProbe(probe);
}

// programs_ is null until init() runs. This save also takes in mesh programs that drawing built on
// demand after the save in init().
Renderer::~Renderer() {
    if (programs_) programs_->save();
}

bool Renderer::init(std::string& error) {
    driverName_ = options_.driverName;
    if (driverName_.empty()) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        driverName_ = name ? name : "";
    }
    setMsaaSamples(options_.msaaSamples);
    targets_.setInvalidating(!isSoftware(driverName_));
    programs_ = std::make_unique<ProgramCache>(window_.glslVersionLine(), options_.cacheFolder);
    if (!scene_.init(*programs_, error) || !ui_.init(*programs_, options_.cacheFolder, error) ||
        !post_.init(*programs_, error))
        return false;
    programs_->save();
    // Every program is built: the driver may let its compiler's tables go.
    glReleaseShaderCompiler();
    return true;
}

void Renderer::draw(engine::Engine& engine, const MotionInterpolator* motion, float alpha,
                    bool pauseVeil) {
    stats_.reset();
    const glm::ivec2 size = window_.drawableSize();
    auto& rendering = engine.system<engine::Rendering>();
    const float scale = options_.renderScale > 0.0f
                            ? std::clamp(options_.renderScale, kMinRenderScale, 1.0f)
                            : scaleFor(size, driverName_);
    const glm::ivec2 sceneSize =
        glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
    targets_.prepare(sceneSize, samples_, PostEffects::needs(rendering.mainCamera()));
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));

    targets_.bindScene();
    if (rendering.cameras().empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const engine::Camera* camera : rendering.cameras()) {
        if (camera->gameObject().isDestroyed()) continue;
        const double start = steadySeconds();
        scene_.prepare(rendering, *camera, aspect, motion, alpha);
        const double prepared = steadySeconds();
        scene_.submit(rendering.settings, stats_);
        stats_.prepareSeconds += prepared - start;
        stats_.submitSeconds += steadySeconds() - prepared;
    }
    const double start = steadySeconds();
    {
        // Without samples there is nothing to resolve, only depth to let go.
        const ProbedPass pass(targets_.samples() > 0 ? probe_ : nullptr, Pass::Resolve, stats_);
        targets_.resolve();
    }
    post_.apply(targets_, size, rendering.mainCamera(), engine.time().time, 0, stats_);
    {
        const ProbedPass pass(probe_, Pass::Interface, stats_);
        ui_.draw(engine.system<engine::UiSystem>(), size, stats_);
        if (pauseVeil) ui_.drawPauseVeil(size, stats_);
    }
    stats_.submitSeconds += steadySeconds() - start;

    if (stats_.drawCalls > kDrawCallBudget && !overBudgetTold_) {
        overBudgetTold_ = true;
        engine::log("the frame took " + std::to_string(stats_.drawCalls) +
                    " draw calls, more than the budget of " + std::to_string(kDrawCallBudget));
    }
    if (++frames_ % kSweepEveryFrames == 0) resources_.sweep();
    programs_->save();  // a program first built in this frame, kept at once
}

void Renderer::readRows(int first, int count, std::uint8_t* rgba) const {
    // `rgba` needs room for width * 4 * count bytes, and first + count must not pass the height.
    // In a window 600 high, first 0 and count 10 start at GL's row 590.
    const glm::ivec2 size = window_.drawableSize();
    const auto row = static_cast<std::ptrdiff_t>(size.x) * 4;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom up.
    glReadPixels(0, size.y - first - count, size.x, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Swaps rows in place from the outside in: of 5 rows, 0 and 4 change places, then 1 and 3, and
    // row 2 stays.
    for (int y = 0; y < count / 2; ++y)
        std::swap_ranges(rgba + y * row, rgba + (y + 1) * row, rgba + (count - 1 - y) * row);
    for (std::ptrdiff_t i = 3; i < row * count; i += 4) rgba[i] = 255;  // the window is opaque
}

void Renderer::readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
    size = window_.drawableSize();
    rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    readRows(0, size.y, rgba.data());
}

void Renderer::setMsaaSamples(int samples) {
    samples_ = samples >= 0 ? samples : samplesFor(driverName_);
}

}  // namespace backend
