#include "backend/WebFrontend.h"

#include <SDL_events.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "backend/Gl.h"
#include "backend/MotionInterpolator.h"
#include "backend/Renderer.h"
#include "backend/WebAudioOutput.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"

namespace backend {

namespace {

// The keys the game reads, by the page's key codes (where they sit, whatever the layout).
struct KeyCode {
    const char* code;
    SDL_Scancode scancode;
};
constexpr KeyCode kKeyCodes[] = {
    {"ArrowLeft", SDL_SCANCODE_LEFT}, {"ArrowRight", SDL_SCANCODE_RIGHT},
    {"ArrowUp", SDL_SCANCODE_UP},     {"KeyA", SDL_SCANCODE_A},
    {"KeyD", SDL_SCANCODE_D},         {"KeyW", SDL_SCANCODE_W},
    {"KeyP", SDL_SCANCODE_P},         {"Space", SDL_SCANCODE_SPACE},
    {"Enter", SDL_SCANCODE_RETURN},   {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Escape", SDL_SCANCODE_ESCAPE},  {"F11", SDL_SCANCODE_F11},
};

// The standard mapping's buttons, by index, as SDL's controller buttons.
struct PadButton {
    int index;
    SDL_GameControllerButton button;
};
constexpr PadButton kPadButtons[] = {
    {0, SDL_CONTROLLER_BUTTON_A},          {1, SDL_CONTROLLER_BUTTON_B},
    {8, SDL_CONTROLLER_BUTTON_BACK},       {9, SDL_CONTROLLER_BUTTON_START},
    {14, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {15, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
constexpr double kAxisFull = 32767.0;
constexpr long kDomLeftButton = 0;

WebFrontend& self(void* user) {
    return *static_cast<WebFrontend*>(user);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    SDL_Event event{};
    event.type = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? SDL_FINGERDOWN
                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? SDL_FINGERMOTION
                                                      : SDL_FINGERUP;
    double width = 1.0, height = 1.0;
    emscripten_get_element_css_size(WebFrontend::kCanvas, &width, &height);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = t.identifier;
        event.tfinger.x = static_cast<float>(static_cast<double>(t.clientX) / width);
        event.tfinger.y = static_cast<float>(static_cast<double>(t.clientY) / height);
        self(user).push(event);
    }
    return EM_TRUE;  // no mouse events made from it, no scrolling, no zoom
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    SDL_Event event{};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Sint32>(e->clientX);
        event.motion.y = static_cast<Sint32>(e->clientY);
    } else {
        if (e->button != kDomLeftButton) return EM_FALSE;
        event.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(e->clientX);
        event.button.y = static_cast<Sint32>(e->clientY);
    }
    self(user).push(event);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    for (const KeyCode& k : kKeyCodes) {
        if (std::strcmp(e->code, k.code) != 0) continue;
        SDL_Event event{};
        event.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.repeat = e->repeat ? 1 : 0;
        event.key.keysym.scancode = k.scancode;
        self(user).push(event);
        return EM_TRUE;  // the page does not scroll on the arrows and the space bar
    }
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* user) {
    self(user).layout();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    if (!e->hidden) return EM_FALSE;
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    self(user).push(event);
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    self(user).push(event);
    return EM_FALSE;
}

// WebGL names itself, not the renderer below it, unless asked through its debugging extension.
std::string rendererBelow() {
    constexpr int kLongestName = 256;
    char name[kLongestName] = {};
    EM_ASM(
        {
            const gl = GL.currentContext.GLctx;
            const info = gl.getExtension('WEBGL_debug_renderer_info');
            stringToUTF8(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "", $0, $1);
        },
        name, kLongestName);
    return name;
}

void tick(void* user) {
    self(user).runTurn();
}

}  // namespace

WebFrontend::WebFrontend() = default;
WebFrontend::~WebFrontend() = default;

std::unique_ptr<WebFrontend> WebFrontend::open(engine::Engine& engine, const Options& options,
                                               std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;  // the scene has its own targets
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser has no WebGL 2";
        return nullptr;
    }
    std::unique_ptr<WebFrontend> f(new WebFrontend());
    f->fixedClock_ = EM_ASM_INT({ return Module.skidraFixedClock ? 1 : 0; }) != 0;
    f->layout();
    const std::string driver = rendererBelow();
    const int samples =
        options.msaaSamples >= 0 ? options.msaaSamples : Renderer::samplesFor(driver);
    f->renderer_ = std::make_unique<Renderer>(
        *f, Renderer::Options{options.cacheFolder, samples, options.renderScale, driver});
    if (!f->renderer_->init(error)) {
        error = "the renderer cannot start (" + error + ")";
        return nullptr;
    }
    if (options.audio) f->audio_ = std::make_unique<WebAudioOutput>(engine.system<engine::Audio>());
    f->listen();
    return f;
}

void WebFrontend::listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    // Moves and releases on the whole page: a drag that leaves the canvas is not lost.
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
}

void WebFrontend::layout() {
    double width = 1.0, height = 1.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    ratio_ = static_cast<float>(emscripten_get_device_pixel_ratio());
    drawable_ = {std::max(1, static_cast<int>(std::lround(width * ratio_))),
                 std::max(1, static_cast<int>(std::lround(height * ratio_)))};
    emscripten_set_canvas_element_size(kCanvas, drawable_.x, drawable_.y);
}

void WebFrontend::run(std::function<bool()> turn, std::function<void()> ended) {
    turn_ = std::move(turn);
    ended_ = std::move(ended);
    emscripten_set_main_loop_arg(tick, this, 0, EM_TRUE);
}

void WebFrontend::runTurn() {
    if (turn_()) return;
    emscripten_cancel_main_loop();
    ended_();
}

void WebFrontend::tellEnded(int code) {
    EM_ASM(
        {
            if (Module.skidraEnded) Module.skidraEnded($0);
        },
        code);
}

void WebFrontend::vibrate(int ms) {
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        ms);
}

bool WebFrontend::nextEvent(SDL_Event& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void WebFrontend::beginTurn() {
    samplePads();
}

void WebFrontend::samplePads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = std::min(emscripten_get_num_gamepads(), kMaxPads);
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS) continue;
        Pad& pad = pads_[i];
        if (!state.connected || std::strcmp(state.mapping, "standard") != 0) {
            pad = Pad();
            continue;
        }
        for (const PadButton& b : kPadButtons) {
            const std::uint32_t bit = 1u << b.button;
            const bool down = b.index < state.numButtons && state.digitalButton[b.index];
            if (down == ((pad.buttons & bit) != 0)) continue;
            pad.buttons ^= bit;
            SDL_Event event{};
            event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            event.cbutton.which = i;
            event.cbutton.button = static_cast<Uint8>(b.button);
            push(event);
        }
        const auto leftX = static_cast<std::int16_t>(
            std::lround((state.numAxes > 0 ? state.axis[0] : 0.0) * kAxisFull));
        if (leftX != pad.leftX) {
            pad.leftX = leftX;
            SDL_Event event{};
            event.type = SDL_CONTROLLERAXISMOTION;
            event.caxis.which = i;
            event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
            event.caxis.value = leftX;
            push(event);
        }
    }
}

double WebFrontend::clockSeconds() const {
    constexpr double kMsPerSecond = 1000.0;
    return emscripten_get_now() / kMsPerSecond;
}

void WebFrontend::draw(engine::Engine& engine, float alpha, bool paused, double, long long) {
    renderer_->draw(engine, &engine.system<MotionInterpolator>(), alpha, paused);
}

void WebFrontend::present() {
    // The browser shows the canvas when the animation frame ends; the sound is topped up here.
    if (audio_) audio_->pump();
    if (shown_) return;
    shown_ = true;
    EM_ASM({
        if (Module.skidraShown) Module.skidraShown();
    });
}

void WebFrontend::readRows(int first, int count, std::uint8_t* rgba) const {
    renderer_->readRows(first, count, rgba);
}

void WebFrontend::toggleFullscreen() {
    // Granted only inside a handler of the player's input: the request waits for the next one.
    EmscriptenFullscreenChangeEvent state;
    if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen)
        emscripten_exit_fullscreen();
    else
        emscripten_request_fullscreen(kCanvas, EM_TRUE);
}

void WebFrontend::setPaused(bool paused) {
    if (audio_) audio_->setPaused(paused);
}

}  // namespace backend
