/*
 * Draws the ImGui panel with frame timings, render counts and sliders that change the running
 * game. init() must succeed before handle() or draw() is called, since both use the ImGui context
 * it creates. In each frame the events go through handle() first, and draw() then builds and
 * renders the panel in one go, with the window's GL context current.
 */
#include "backend/DebugPanel.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <numeric>
#include <string>

#include "backend/Window.h"
#include "engine/DebugTuning.h"
#include "engine/Engine.h"

namespace backend {

namespace {
constexpr float kMillis = 1000.0f;
constexpr float kPanelMargin = 10.0f;  // pixels from the top-left corner
}  // namespace

DebugPanel::DebugPanel(const Window& window) : window_(window) {}

DebugPanel::~DebugPanel() {
    // After a failed init the context is already gone, and without init there never was one.
    if (!ready_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugPanel::init(std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the player's working folder
    ImGui::StyleColorsDark();
    // The line without its newline is what the backend wants.
    std::string version = window_.glslVersionLine();
    // Relies on the line ending in a newline: any other last character would be cut off instead.
    version.pop_back();
    if (!ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.glContext()) ||
        !ImGui_ImplOpenGL3_Init(version.c_str())) {
        error = "the debug panel could not start";
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

// True means the panel keeps the event and the game should not get it. ImGui is told of every
// event first, even those the game keeps, so that its own button and key state stays right.
bool DebugPanel::handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONUP:
            return false;  // a press the game took ends in the game, wherever it is let go
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void DebugPanel::draw(engine::Engine& engine, const FrameStats& stats, double frameSeconds,
                      long long allocations) {
    // A ring of the latest frame times: next_ goes from kFrameHistory - 1 back to 0, overwriting
    // the oldest. With 0.02 s in every slot the average shows as 50.0 fps, while the milliseconds
    // beside it are this frame's alone.
    frameTimes_[next_] = static_cast<float>(frameSeconds);
    next_ = (next_ + 1) % kFrameHistory;
    const float average =
        std::accumulate(frameTimes_.begin(), frameTimes_.end(), 0.0f) / kFrameHistory;

    // Both backends start their frame before ImGui does, as they supply the display size, time and
    // input that NewFrame uses.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Only the first placement; after that the panel stays where it is dragged. With no ini file,
    // it starts in the corner again in the next run.
    ImGui::SetNextWindowPos(ImVec2(kPanelMargin, kPanelMargin), ImGuiCond_FirstUseEver);
    ImGui::Begin("Skidra debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::Text("%.1f fps, frame %.2f ms", average > 0.0f ? 1.0f / average : 0.0f,
                frameSeconds * kMillis);
    ImGui::Text("scene %.2f ms, submit %.2f ms", stats.prepareSeconds * kMillis,
                stats.submitSeconds * kMillis);
    ImGui::Text("%d draw calls, %lld triangles, %d instances", stats.drawCalls, stats.triangles,
                stats.instances);
    ImGui::Text("%zu live objects", engine.liveObjectCount());
    // A negative count means that nobody counts; 0 is a real result.
    if (allocations >= 0)
        ImGui::Text("%lld allocations this frame", allocations);
    else
        ImGui::TextUnformatted("allocations not counted in this build");
    // Writes straight into the engine's clock; 0 holds game time still.
    ImGui::SliderFloat("time scale", &engine.time().timeScale, 0.0f, kMaxTimeScale);
    const auto& fields = engine.system<engine::DebugTuning>().fields();
    if (!fields.empty()) ImGui::Separator();
    // Each slider writes through the field's pointer, so the value must still exist. ImGui also
    // uses the name as the slider's identity, so names should differ within the panel.
    for (const engine::DebugTuning::Field& f : fields)
        ImGui::SliderFloat(f.name.c_str(), f.value, f.min, f.max);
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace backend
