#include "backend/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "backend/Gl.h"
#include "backend/GpuResources.h"
#include "backend/ShaderSources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace backend {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr unsigned kAttrUiPosition = 0;
constexpr unsigned kAttrUiUv = 1;
constexpr unsigned kAttrUiColor = 2;
constexpr unsigned kAttrUiMode = 3;
constexpr int kPictureUnit = 0;
constexpr int kFontUnit = 1;
constexpr Rect kWholeTexture{{0.0f, 0.0f}, {1.0f, 1.0f}};

// Outline copies go to the four diagonal neighbours, as far out as the effect distance says.
constexpr Vec2 kOutlineSigns[4] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};

// The point lies in the z = 0 plane with w = 1, so the translation applies. There is no divide by
// w: the matrix must be affine.
Vec2 toScreen(const engine::Mat4& m, const Vec2& p) {
    return Vec2(m * Vec4(p, 0.0f, 1.0f));
}

// Four points are kept, not a rectangle, so that a rotated element stays rotated. quad pairs
// texture corners with them by this order.
void corners(const engine::Mat4& m, const Rect& r, Vec2 (&out)[4]) {
    out[0] = toScreen(m, r.min);
    out[1] = toScreen(m, {r.min.x, r.max.y});
    out[2] = toScreen(m, r.max);
    out[3] = toScreen(m, {r.max.x, r.min.y});
}

bool overlaps(const Rect& a, const Rect& b) {
    // Touching counts: a pixel on the shared edge may belong to either.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

UiRenderer::UiRenderer(GpuResources& resources) : resources_(resources) {
    // Room for 4096 quads, or 24576 vertices. clear keeps the capacity, so frames up to that size
    // allocate nothing here; larger ones just grow the vectors.
    vertices_.reserve(kReserveQuads * 6);
    ordered_.reserve(kReserveQuads * 6);
    boxes_.reserve(kReserveQuads);
    quadRuns_.reserve(kReserveQuads);
    runs_.reserve(kReserveQuads);
    glyphs_.reserve(kReserveQuads);
}

// The GL context must still be current. Names still 0 after a failed init are ignored by GL.
UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

bool UiRenderer::init(ProgramCache& programs, const std::filesystem::path& cacheFolder,
                      std::string& error) {
    if (!atlas_.load(cacheFolder, error) ||
        !program_.build(programs, shaders::defines(), shaders::kUiVertex, shaders::kUiFragment,
                        {{kAttrUiPosition, "aPosition"},
                         {kAttrUiUv, "aUv"},
                         {kAttrUiColor, "aColor"},
                         {kAttrUiMode, "aMode"}},
                        error))
        return false;
    // Sampler uniforms belong to the program and can be set this way only while it is in use. The
    // units never change, so once is enough.
    program_.use();
    glUniform1i(program_.uniform("uPicture"), kPictureUnit);
    glUniform1i(program_.uniform("uFont"), kFontUnit);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute calls: each records the buffer bound at that moment in
    // the vertex array. flush refills this same buffer, so the layout stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto attribute = [](unsigned location, int size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(kAttrUiPosition, 2, offsetof(Vertex, position));
    attribute(kAttrUiUv, 2, offsetof(Vertex, uv));
    attribute(kAttrUiColor, 4, offsetof(Vertex, color));
    attribute(kAttrUiMode, 1, offsetof(Vertex, mode));
    glBindVertexArray(0);
    return true;
}

// Example: run 0 has texture A, run 1 texture B, and a quad with A arrives. If it overlaps nothing
// in run 1 it joins run 0; if it does overlap, run 0 would put it underneath, so a new run 2 is
// made.
std::size_t UiRenderer::runFor(unsigned texture, const Rect& box) {
    auto takes = [texture](const Run& r) {
        return texture == 0 || r.texture == 0 || r.texture == texture;
    };
    // Joining the last run needs no overlap test, as the quad is still drawn after everything
    // recorded so far. Plain quads and glyphs pass texture 0 and so end here unless there is no
    // run yet.
    if (!runs_.empty() && takes(runs_.back())) return runs_.size() - 1;
    // The latest run with this texture that no overlapped quad is drawn after.
    std::size_t earliest = 0;
    // A quad added to a run is drawn before all later runs, so it may not go below the highest run
    // holding something it overlaps. Joining that run itself is fine, since quads keep their order
    // within a run.
    for (std::size_t q = 0; q < boxes_.size(); ++q)
        if (overlaps(boxes_[q], box)) earliest = std::max(earliest, quadRuns_[q]);
    // The test comes before the decrement, so the unsigned index cannot wrap and earliest itself
    // is visited: with 3 runs and earliest 1, r is 2, then 1.
    for (std::size_t r = runs_.size(); r-- > earliest;)
        if (takes(runs_[r])) return r;
    runs_.push_back({texture, 0, 0});
    return runs_.size() - 1;
}

void UiRenderer::quad(const Vec2 (&c)[4], const Rect& uv, const Vec4& color, Mode mode,
                      unsigned texture) {
    // Dropped before it gets a box, so an invisible quad neither costs vertices nor keeps later
    // pictures from joining earlier runs.
    if (color.a <= 0.0f) return;
    // The upright box around the corners. For a rotated quad it is too large, which can cost an
    // extra run but never a wrong order.
    Rect box{c[0], c[0]};
    for (const Vec2& p : c) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    const std::size_t run = runFor(mode == kPicture ? texture : 0u, box);
    // The first picture to join a run without a texture fixes the texture for the whole run,
    // including the plain quads and glyphs already in it.
    if (mode == kPicture) runs_[run].texture = texture;
    const auto m = static_cast<float>(mode);
    // Screen y grows upward while uv.min is the top of the picture, so the lower corners take
    // uv.max.y.
    const Vertex v[4] = {{c[0], {uv.min.x, uv.max.y}, color, m},
                         {c[1], {uv.min.x, uv.min.y}, color, m},
                         {c[2], {uv.max.x, uv.min.y}, color, m},
                         {c[3], {uv.max.x, uv.max.y}, color, m}};
    // Two triangles sharing the diagonal from corner 0 to 2. flush relies on exactly six vertices
    // per quad to find quad q at q * 6.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
    boxes_.push_back(box);
    quadRuns_.push_back(run);
    runs_[run].count += 6;
}

void UiRenderer::image(engine::Image& img) {
    Rect local, uv;
    if (!img.visibleQuad(local, uv)) return;
    Vec2 c[4];
    corners(img.rectTransform().localToScreen(), local, c);
    // Without a sprite texture the quad is plain colour and passes texture 0, which lets it share
    // any run.
    const bool textured = img.sprite.texture != nullptr;
    quad(c, uv, img.drawColor(), textured ? kPicture : kPlain,
         textured ? resources_.texture(img.sprite.texture) : 0u);
}

void UiRenderer::glyphQuads(const engine::Mat4& m, const Vec2& shift, const Vec4& color) {
    for (const GlyphAtlas::Quad& q : glyphs_) {
        Vec2 c[4];
        // The shift is added before the matrix, so an outline's distance scales and turns with its
        // label.
        corners(m, {q.place.min + shift, q.place.max + shift}, c);
        quad(c, {q.glyph->uvMin, q.glyph->uvMax}, color, kGlyphs, 0u);
    }
}

void UiRenderer::text(engine::Text& t, float scale) {
    if (t.text.empty()) return;
    engine::RectTransform& rt = t.rectTransform();
    GlyphAtlas::Label l{t.text,        static_cast<float>(t.fontSize) * scale,
                        t.lineSpacing, t.bold,
                        t.alignment,   t.wrap,
                        rt.rect()};
    atlas_.layout(l, glyphs_);
    const engine::Mat4 m = rt.localToScreen();
    const Vec4 color = t.drawColor();
    if (const engine::Outline* o = t.outline()) {
        Vec4 outline = o->effectColor;
        outline.a *= color.a;
        for (const Vec2& sign : kOutlineSigns) glyphQuads(m, sign * o->effectDistance, outline);
    }
    glyphQuads(m, Vec2(0.0f), color);
}

void UiRenderer::draw(engine::UiSystem& ui, const glm::ivec2& screen, FrameStats& stats) {
    clear();
    for (engine::Graphic* g : ui.drawList()) {
        if (auto* img = dynamic_cast<engine::Image*>(g))
            image(*img);
        else if (auto* t = dynamic_cast<engine::Text*>(g))
            text(*t, ui.textScale);
    }
    flush(screen, stats);
}

void UiRenderer::drawPauseVeil(const glm::ivec2& screen, FrameStats& stats) {
    clear();
    const Vec2 size(screen);
    const Rect whole{Vec2(0.0f), size};
    Vec2 c[4];
    corners(engine::Mat4(1.0f), whole, c);
    quad(c, kWholeTexture, kVeilColor, kPlain, 0u);
    const Vec4 white(1.0f);
    const float titleSize = kPauseTitleSize * size.y;
    const float hintSize = kPauseHintSize * size.y;
    const float margin = kPauseBandMargin * titleSize;
    // On a screen 1000 pixels high the title is 60, the hint 22 and the margin 30, so the band
    // runs from 418 to 590. The title stands on 500 and the hint hangs from 470, half a title
    // lower.
    const Rect band{{0.0f, size.y * 0.5f - titleSize * 0.5f - hintSize - margin},
                    {size.x, size.y * 0.5f + titleSize + margin}};
    corners(engine::Mat4(1.0f), band, c);
    quad(c, kWholeTexture, kPauseBandColor, kPlain, 0u);
    GlyphAtlas::Label title{kPauseTitle,
                            titleSize,
                            1.0f,
                            true,
                            engine::TextAnchor::LowerCenter,
                            false,
                            {{0.0f, size.y * 0.5f}, size}};
    atlas_.layout(title, glyphs_);
    // The title's quads must be recorded here, because the hint's layout reuses glyphs_.
    glyphQuads(engine::Mat4(1.0f), Vec2(0.0f), white);
    GlyphAtlas::Label hint{kPauseHint,
                           hintSize,
                           1.0f,
                           false,
                           engine::TextAnchor::UpperCenter,
                           true,
                           {Vec2(0.0f), {size.x, size.y * 0.5f - titleSize * 0.5f}}};
    atlas_.layout(hint, glyphs_);
    glyphQuads(engine::Mat4(1.0f), Vec2(0.0f), white);
    flush(screen, stats);
}

// ordered_ may keep its old contents: flush resizes it and overwrites every element.
void UiRenderer::clear() {
    vertices_.clear();
    boxes_.clear();
    quadRuns_.clear();
    runs_.clear();
}

void UiRenderer::flush(const glm::ivec2& screen, FrameStats& stats) {
    if (vertices_.empty()) return;
    std::size_t first = 0;
    // Turns counts into start offsets: runs of 12 and 6 vertices start at 0 and 12. The zeroed
    // count then serves as the write position within the run and is back at its full value after
    // the copying.
    for (Run& r : runs_) {
        r.first = first;
        first += r.count;
        r.count = 0;  // counted again as the quads are put in place
    }
    ordered_.resize(vertices_.size());
    // Quads are visited in recorded order, so those within a run keep that order and overlaps
    // inside it come out right.
    for (std::size_t q = 0; q < quadRuns_.size(); ++q) {
        Run& r = runs_[quadRuns_[q]];
        std::copy_n(vertices_.begin() + static_cast<std::ptrdiff_t>(q * 6), 6,
                    ordered_.begin() + static_cast<std::ptrdiff_t>(r.first + r.count));
        r.count += 6;
    }
    // Order alone decides what covers what, and a mirrored element has reversed winding, so
    // neither depth nor facing may reject a quad.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is blended by straight alpha, while alpha adds up as coverage: 0.5 over 0.5 gives
    // 0.75, and an opaque target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, screen.x, screen.y);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(screen.x),
                static_cast<float>(screen.y));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(Vertex)),
                 ordered_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + kFontUnit);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    // The picture unit is made active last, since the binds in the loop go to the active unit and
    // would otherwise replace the font texture.
    glActiveTexture(GL_TEXTURE0 + kPictureUnit);
    for (const Run& r : runs_) {
        glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture : resources_.whiteTexture());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(r.count / 3);
    }
    glBindVertexArray(0);
    // Depth test, culling and viewport stay as set above; only blending and the vertex array
    // binding are reset.
    glDisable(GL_BLEND);
}

}  // namespace backend
