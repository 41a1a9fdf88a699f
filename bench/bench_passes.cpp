// The racing frame pass by pass, as a phone's GPU would see it: each pass of the renderer
// bracketed with GL queries (fragment shader invocations where desktop GL has the statistics,
// samples passed, or on GLES only whether any passed), with its draws and triangles, at the
// phone's 1080 x 2340, for the default look and the top fever look, with four samples a pixel
// (the renderer's choice on a GPU) and without (edge smoothing in the last pass). A small model
// then turns the figures into milliseconds on two reference phones; bench/README.md says what it
// assumes. `--frames=N` (25 by default) frames are measured after the warm-up; `--pictures=DIR`
// writes each run's last frame there (the frames are the same from build to build: fixed
// clock, fixed seed), to compare what a change does to the picture.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "OffscreenWindow.h"
#include "RaceWatch.h"
#include "app/Autopilot.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "backend/MotionInterpolator.h"
#include "backend/PassProbe.h"
#include "backend/Renderer.h"
#include "backend/Screenshot.h"
#include "backend/Window.h"
#include "content/SceneList.h"
#include "content/scenes/GameOptions.h"
#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"
#include "race/PhysicsStep.h"

namespace {

using backend::FrameStats;
using backend::kPassCount;
using backend::Pass;

constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 2340;
constexpr int kTopFever = 6;
constexpr const char* kPhoneGpu = "Mali-G57";  // any GPU's name
constexpr int kTrafficArrivalFrames = 600;
constexpr int kWarmUpFrames = 30;
constexpr int kDefaultFrames = 25;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kMB = 1e6;

constexpr std::array<const char*, kPassCount> kPassNames = {"opaque",  "sky",        "blended",
                                                            "resolve", "focus blur", "composite",
                                                            "rain",    "last pass",  "interface"};

// ------------------------------------------------------------------ the probe

// Per pass, summed over the frames measured.
struct PassFigures {
    int frames = 0;  // frames the pass ran in
    double invocations = 0;
    double samples = 0;
    double draws = 0;
    double triangles = 0;
};

class QueryProbe : public backend::PassProbe {
public:
    QueryProbe() {
        statistics_ =
            epoxy_is_desktop_gl() && epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
        samplesTarget_ = epoxy_is_desktop_gl() ? GL_SAMPLES_PASSED : GL_ANY_SAMPLES_PASSED;
        glGenQueries(kPassCount, samplesQueries_.data());
        if (statistics_) glGenQueries(kPassCount, invocationQueries_.data());
    }
    ~QueryProbe() override {
        glDeleteQueries(kPassCount, samplesQueries_.data());
        if (statistics_) glDeleteQueries(kPassCount, invocationQueries_.data());
    }
    QueryProbe(const QueryProbe&) = delete;
    QueryProbe& operator=(const QueryProbe&) = delete;

    const char* counts() const {
        return statistics_                           ? "fragment shader invocations"
               : samplesTarget_ == GL_SAMPLES_PASSED ? "samples passed"
                                                     : "any samples passed (GLES)";
    }
    void begin(Pass pass, const FrameStats& stats) override {
        const auto i = static_cast<std::size_t>(pass);
        glBeginQuery(samplesTarget_, samplesQueries_[i]);
        if (statistics_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, invocationQueries_[i]);
        drawsAtBegin_[i] = stats.drawCalls;
        trianglesAtBegin_[i] = stats.triangles;
    }
    void end(Pass pass, const FrameStats& stats) override {
        const auto i = static_cast<std::size_t>(pass);
        glEndQuery(samplesTarget_);
        if (statistics_) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        ran_[i] = true;
        figures_[i].draws += stats.drawCalls - drawsAtBegin_[i];
        figures_[i].triangles += static_cast<double>(stats.triangles - trianglesAtBegin_[i]);
    }
    // After the frame's commands are done: its query results into the sums.
    void collect() {
        for (std::size_t i = 0; i < kPassCount; ++i) {
            if (!ran_[i]) continue;
            ran_[i] = false;
            ++figures_[i].frames;
            figures_[i].samples += result(samplesQueries_[i]);
            if (statistics_) figures_[i].invocations += result(invocationQueries_[i]);
        }
    }
    void clear() { figures_ = {}; }
    bool statistics() const { return statistics_; }
    const std::array<PassFigures, kPassCount>& figures() const { return figures_; }

private:
    static double result(GLuint query) {
        GLuint value = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &value);
        return value;
    }

    bool statistics_ = false;
    GLenum samplesTarget_ = GL_ANY_SAMPLES_PASSED;
    std::array<GLuint, kPassCount> samplesQueries_{};
    std::array<GLuint, kPassCount> invocationQueries_{};
    std::array<int, kPassCount> drawsAtBegin_{};
    std::array<long long, kPassCount> trianglesAtBegin_{};
    std::array<bool, kPassCount> ran_{};
    std::array<PassFigures, kPassCount> figures_{};
};

// ------------------------------------------------------------------ the model

struct Phone {
    const char* name;
    double flops;      // per second
    double texels;     // filtered reads per second
    double bandwidth;  // bytes per second, usable
};
constexpr Phone kPhones[] = {
    {"mid-range", 120e9, 7.6e9, 11e9},
    // Its texture rate is not given: the mid-range one's in proportion to the arithmetic.
    {"low-end", 90e9, 7.6e9 * 90.0 / 120.0, 9e9},
};

// What a fragment of each pass costs, counted from its shader: arithmetic (a transcendental
// counts as kTranscendentalFlops) and texture reads. Vertices: kVertexFlops each, 1.5 a
// triangle.
struct ShaderCost {
    double flops;
    double reads;
};
constexpr double kTranscendentalFlops = 16;
constexpr double kVertexFlops = 120;
constexpr double kVerticesPerTriangle = 1.5;
constexpr double kVertexBytes = 48;  // a vertex as read, its share of the instance included
// Of a texture read past the first, what comes from memory (the rest hits the cache).
constexpr double kTapMissBytes = 0.5;
// The share of the pixels that are edges to the smoothing, as measured once from the pictures.
constexpr double kEdgeShare = 0.15;
// What the renderer does with the scene's render pass: whether it clears the colour (else a
// tiler loads the old one) and whether it invalidates the depth no filter reads (else a tiler
// stores it).
constexpr bool kSceneClearsColor = true;
constexpr bool kSceneInvalidatesDepth = true;
constexpr double kColorBytes = 4;
constexpr double kDepthBytes = 4;

ShaderCost costOf(Pass pass, int samples) {
    switch (pass) {
        case Pass::Opaque:
            return {60, 1};
        case Pass::Sky:
            return {40 + 2 * kTranscendentalFlops, 1};
        case Pass::Blended:
            return {40, 1};
        case Pass::Resolve:
            return {0, 0};
        // At half size, 12 taps: each reads colour and depth and turns the depth into a
        // distance (a division); the composite reads colour, depth and the half-size picture.
        case Pass::FocusBlur:
            return {12 * (25 + kTranscendentalFlops) + 30 + kTranscendentalFlops, 26};
        case Pass::FocusComposite:
            return {40 + kTranscendentalFlops, 3};
        case Pass::Rain:
            return {3 * (45 + 3 * kTranscendentalFlops) + 20, 1};
        case Pass::LastPass:
            return samples > 1 ? ShaderCost{4, 1}
                               : ShaderCost{30 + kEdgeShare * 40, 5 + kEdgeShare * 4};
        case Pass::Interface:
            return {12, 1};
    }
    return {0, 0};
}

struct Modelled {
    double ms[std::size(kPhones)] = {};
    double bytes = 0;
};

// Memory traffic of a pass on a tiled GPU, which keeps a render pass's pixels on chip and
// writes them out once at its end.
double passBytes(Pass pass, int samples, bool depthRead, double pixels, double fragments,
                 double triangles, bool sceneClearsColor, bool depthKept) {
    const double s = std::max(samples, 1);
    const ShaderCost cost = costOf(pass, samples);
    const double taps = fragments * (cost.reads > 1 ? (cost.reads - 1) * kTapMissBytes : 0);
    const double vertices = triangles * kVerticesPerTriangle * kVertexBytes;
    switch (pass) {
        case Pass::Opaque: {
            // The scene's render pass: colour loaded unless cleared, colour (every sample)
            // stored, depth stored unless invalidated.
            const double load = sceneClearsColor ? 0 : pixels * s * kColorBytes;
            const double store = pixels * s * (kColorBytes + (depthKept ? kDepthBytes : 0));
            return load + store + vertices + taps;
        }
        case Pass::Resolve:
            return pixels * (s * kColorBytes + kColorBytes) +
                   (depthRead ? pixels * (s * kDepthBytes + kDepthBytes) : 0);
        // The scene's colour (and depth) read once; the window they write is counted apart.
        // The half-size picture written and read back at a quarter of the pixels.
        case Pass::FocusBlur:
            return pixels * (kColorBytes + kDepthBytes + kColorBytes / 4) + taps;
        case Pass::FocusComposite:
            return pixels * (kColorBytes + kDepthBytes + kColorBytes / 4) + taps;
        case Pass::Rain:
        case Pass::LastPass:
            return pixels * kColorBytes + taps;
        default:
            return vertices + taps;
    }
}

struct Run {
    const char* look;
    float scale;
    int samples;
    bool depthRead;
    long long targetBytes;
    double frames;
    std::array<PassFigures, kPassCount> passes;
};

void printRun(const Run& run, bool statistics, bool sceneClearsColor, bool depthKept) {
    const double pixels = static_cast<double>(kPhoneWidth) * kPhoneHeight;
    // The scene's pictures are at the scene's scale; the window is whole.
    const double scenePixels = pixels * run.scale * run.scale;
    std::printf("\n%s look, %d samples a pixel, scene at %.2f: render targets %.1f MiB\n", run.look,
                run.samples, run.scale, static_cast<double>(run.targetBytes) / kMiB);
    std::printf("  %-11s %9s %9s %7s %10s %9s %9s %9s\n", "pass", "frag/px", "invoc/px", "draws",
                "triangles", "MB", "mid ms", "low ms");
    Modelled total;
    int fullScreen = 0;
    for (std::size_t i = 0; i < kPassCount; ++i) {
        const PassFigures& f = run.passes[i];
        if (f.frames == 0) continue;
        const Pass pass = static_cast<Pass>(i);
        const double n = f.frames;
        // A GPU shades a pixel once, after its early depth test: the samples that passed, by
        // the samples a pixel, are the fragments it shades. The invocations of a software
        // renderer, which tests depth in the shader, count the rejected ones too. Only the
        // scene is multisampled.
        const bool scene = pass == Pass::Opaque || pass == Pass::Sky || pass == Pass::Blended;
        const double fragments = f.samples / n / (scene ? std::max(run.samples, 1) : 1);
        const double invocations = statistics ? f.invocations / n / pixels : 0;
        const double triangles = f.triangles / n;
        const double bytes = passBytes(pass, run.samples, run.depthRead, scenePixels, fragments,
                                       triangles, sceneClearsColor, depthKept);
        const ShaderCost cost = costOf(pass, run.samples);
        const double flops =
            fragments * cost.flops + triangles * kVerticesPerTriangle * kVertexFlops;
        const double reads = fragments * cost.reads;
        Modelled m;
        m.bytes = bytes;
        for (std::size_t p = 0; p < std::size(kPhones); ++p) {
            const Phone& phone = kPhones[p];
            // Each pass is held up by whichever of the three it needs most of.
            m.ms[p] = 1e3 * std::max({flops / phone.flops, reads / phone.texels,
                                      bytes / phone.bandwidth});
            total.ms[p] += m.ms[p];
        }
        total.bytes += bytes;
        const bool isFullScreen = pass == Pass::Sky || pass == Pass::FocusBlur ||
                                  pass == Pass::FocusComposite || pass == Pass::Rain ||
                                  pass == Pass::LastPass || pass == Pass::Resolve;
        fullScreen += isFullScreen ? 1 : 0;
        std::printf("  %-11s %9.2f %9.2f %7.1f %10.0f %9.1f %9.2f %9.2f\n", kPassNames[i],
                    fragments / pixels, invocations, f.draws / n, triangles, bytes / kMB, m.ms[0],
                    m.ms[1]);
    }
    // The window's one render pass (filters, last pass, interface): loaded, as nothing clears
    // or invalidates it first, stored, and read by the compositor.
    const double window = pixels * kColorBytes * 3;
    total.bytes += window;
    std::printf("  %-11s %9s %9s %7s %10s %9.1f", "window", "", "", "", "", window / kMB);
    for (std::size_t p = 0; p < std::size(kPhones); ++p) {
        const double ms = 1e3 * window / kPhones[p].bandwidth;
        total.ms[p] += ms;
        std::printf(" %9.2f", ms);
    }
    std::printf("\n");
    std::printf("  %-11s %9s %9s %7s %10s %9.1f %9.2f %9.2f   (%d full-screen passes)\n", "frame",
                "", "", "", "", total.bytes / kMB, total.ms[0], total.ms[1], fullScreen);
}

// ------------------------------------------------------------------ the runs

struct Arguments {
    int frames = kDefaultFrames;
    std::filesystem::path pictures;
};

Run measure(backend::Window& window, int samples, int fever, float scale,
            const Arguments& arguments) {
    content::gameOptions().feverLevel = fever;
    backend::Renderer renderer(
        window,
        {.cacheFolder = {}, .msaaSamples = samples, .renderScale = scale, .driverName = {}});
    std::string error;
    if (!renderer.init(error)) {
        std::fprintf(stderr, "the renderer does not start: %s\n", error.c_str());
        std::exit(1);
    }
    engine::Engine e({.seed = 1, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
    e.system<engine::UiSystem>().setScreenSize(engine::Vec2(window.drawableSize()));
    backend::Frontend noPicture;
    backend::GameLoop loop(e, noPicture, {});
    app::Autopilot pilot;
    loop.addSource(pilot);
    content::registerScenes(e.scenes());
    e.scenes().load(0);
    e.applySceneRequests();
    for (int i = 0; i < kTrafficArrivalFrames; ++i) loop.turn();
    QueryProbe probe;
    renderer.setProbe(&probe);
    auto& motion = e.system<backend::MotionInterpolator>();
    std::string scaleSuffix;
    if (scale < 1.0f) scaleSuffix = std::to_string(std::lround(scale * 100.0f)).insert(0, 1, '-');
    auto frame = [&](bool last) {
        loop.turn();
        renderer.draw(e, &motion, e.time().physicsInterpolation(), false);
        glFinish();
        probe.collect();
        if (last && !arguments.pictures.empty()) {
            const auto file =
                arguments.pictures / ("passes-" + std::string(fever ? "fever" : "default") + "-" +
                                      std::to_string(samples) + scaleSuffix + ".png");
            if (!backend::Screenshot::save(
                    file, window.drawableSize(),
                    [&](int first, int count, std::uint8_t* rgba) {
                        renderer.readRows(first, count, rgba);
                    },
                    error))
                std::fprintf(stderr, "%s\n", error.c_str());
        }
        window.swap();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame(false);
    probe.clear();
    for (int i = 0; i < arguments.frames; ++i) frame(i + 1 == arguments.frames);
    if (!bench::racing() || bench::carsOnTheRoad(e) == 0) {
        std::fprintf(stderr, "the race is not running with traffic on the road\n");
        std::exit(1);
    }
    renderer.setProbe(nullptr);
    const bool blur = probe.figures()[static_cast<std::size_t>(Pass::FocusBlur)].frames > 0;
    static bool told = false;
    if (!told) {
        told = true;
        std::printf("%s; counted: %s\n", window.describe().c_str(), probe.counts());
    }
    Run run{fever > 0 ? "top fever" : "default",
            scale,
            renderer.targets().samples(),
            blur,
            renderer.targets().bytes(),
            static_cast<double>(arguments.frames),
            probe.figures()};
    content::gameOptions().feverLevel = 0;
    printRun(run, probe.statistics(), kSceneClearsColor, !kSceneInvalidatesDepth || blur);
    return run;
}

Arguments parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.starts_with("--frames="))
            arguments.frames = std::max(1, std::atoi(a.substr(a.find('=') + 1).data()));
        else if (a.starts_with("--pictures="))
            arguments.pictures = a.substr(a.find('=') + 1);
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = parse(argc, argv);
    std::string error;
    std::unique_ptr<backend::Window> window =
        bench::openOffscreenWindow(kPhoneWidth, kPhoneHeight, true, error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    // At the whole size, and at the scale the renderer chooses on a phone's GPU at this size.
    const float phoneScale = backend::Renderer::scaleFor(window->drawableSize(), kPhoneGpu);
    for (const float scale : {1.0f, phoneScale})
        for (const int samples : {4, 0})
            for (const int fever : {0, kTopFever})
                measure(*window, samples, fever, scale, arguments);
    window.reset();
    SDL_Quit();
    return 0;
}
