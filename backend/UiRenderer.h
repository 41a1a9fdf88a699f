#pragma once
// Draws the interface over the 3D picture, in the UiSystem's draw order: pictures (sprites,
// filled bars, plain panels, the parts of sliders) and texts with their outlines, as quads in
// screen pixels. Quads share a draw call until a picture needs another texture; such a picture
// joins an earlier call with its texture when it overlaps nothing drawn after that call, as the
// order of pictures that do not overlap does not show.
// Also draws the window's own pause veil.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "backend/FrameStats.h"
#include "backend/GlProgram.h"
#include "backend/GlyphAtlas.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
class UiSystem;
}  // namespace engine

namespace backend {

class GpuResources;

class UiRenderer {
public:
    static constexpr std::size_t kReserveQuads = 4096;
    static constexpr engine::Vec4 kVeilColor{0.0f, 0.0f, 0.0f, 0.6f};
    // The words sit on a band dark enough that no screen beneath shows through them.
    static constexpr engine::Vec4 kPauseBandColor{0.04f, 0.04f, 0.07f, 0.94f};
    static constexpr float kPauseBandMargin =
        0.5f;  // of the title's size, above and below the words
    static constexpr float kPauseTitleSize = 0.06f;  // of the screen's height
    static constexpr float kPauseHintSize = 0.022f;
    static constexpr const char* kPauseTitle = "Paused";
    static constexpr const char* kPauseHint = "Tap, click or press Esc to go on";

    explicit UiRenderer(GpuResources& resources);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `cacheFolder`: where the glyph atlas keeps its cache (empty: baked every time).
    bool init(ProgramCache& programs, const std::filesystem::path& cacheFolder, std::string& error);
    // The interface into the bound framebuffer, a screen of `screen` pixels.
    void draw(engine::UiSystem& ui, const glm::ivec2& screen, FrameStats& stats);
    void drawPauseVeil(const glm::ivec2& screen, FrameStats& stats);

private:
    enum Mode { kPicture = 0, kPlain = 1, kGlyphs = 2 };
    struct Vertex {
        engine::Vec2 position;
        engine::Vec2 uv;
        engine::Vec4 color;
        float mode;
    };
    struct Run {
        unsigned texture;  // 0 until a picture joins: glyphs and plain quads go with any
        std::size_t first;
        std::size_t count;
    };
    // corners: lower-left, upper-left, upper-right, lower-right; uv: min is the top-left texel.
    void quad(const engine::Vec2 (&corners)[4], const engine::Rect& uv, const engine::Vec4& color,
              Mode mode, unsigned texture);
    // The run a quad covering `box` on screen joins, made when none may take it.
    std::size_t runFor(unsigned texture, const engine::Rect& box);
    void image(engine::Image& image);
    void text(engine::Text& text, float scale);
    // The quads of the last layout, moved by `shift` (the label's pixels) and mapped to the screen.
    void glyphQuads(const engine::Mat4& toScreen, const engine::Vec2& shift,
                    const engine::Vec4& color);
    void clear();
    void flush(const glm::ivec2& screen, FrameStats& stats);

    GpuResources& resources_;
    GlyphAtlas atlas_;
    GlProgram program_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    std::vector<Vertex> vertices_;  // six a quad, in the order drawn
    std::vector<engine::Rect> boxes_;
    std::vector<std::size_t> quadRuns_;
    std::vector<Vertex> ordered_;  // the vertices grouped by run, for the upload
    std::vector<Run> runs_;
    std::vector<GlyphAtlas::Quad> glyphs_;
};

}  // namespace backend
