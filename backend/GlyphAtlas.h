#pragma once
// The game's font as one texture of signed-distance glyphs (DejaVu Sans and DejaVu Sans Bold,
// baked with stb_truetype), and the layout of a label into glyph quads. Distance glyphs keep a
// sharp edge at any size, so one bake serves every font size of the interface. The bake takes a
// good part of the start, so it is kept in a cache file in the data folder, keyed by the font
// files (size and time of change), the bake's measures and the code points; a cache that does
// not match, does not read or holds a glyph no bake makes (a figure that is not finite, outside
// the atlas or far too large) is baked again and rewritten, with one log line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace backend {

class GlyphAtlas {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr float kBakeSize = 40.0f;  // pixel height of the baked glyphs
    static constexpr int kPadding = 6;         // distance pixels around each glyph
    static constexpr int kOnEdge = 128;        // the texel value on a glyph's outline
    static constexpr int kAtlasWidth = 1024;
    static constexpr char32_t kMissing = U'?';
    static constexpr const char* kCacheFileName = "glyphs.cache";

    struct Glyph {
        engine::Vec2 uvMin{0.0f};  // top-left texel corner, in texture coordinates (v down)
        engine::Vec2 uvMax{0.0f};
        engine::Vec2 offset{0.0f};  // the quad's lower-left corner from the pen, baked pixels, y up
        engine::Vec2 size{0.0f};    // baked pixels
        float advance = 0.0f;       // baked pixels
    };

    // A glyph quad of a laid-out label, in the label's own pixels.
    struct Quad {
        engine::Rect place;
        const Glyph* glyph;
    };

    struct Label {
        std::string_view text;
        float fontSize = engine::Text::kDefaultFontSize;
        float lineSpacing = 1.0f;
        bool bold = false;
        engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
        bool wrap = true;
        engine::Rect rect;  // where the lines go
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Loads both fonts from the cache in `cacheFolder` (empty: no cache), else bakes them and
    // saves the cache, and uploads the texture; false with the reason when a font is missing.
    bool load(const std::filesystem::path& cacheFolder, std::string& error);
    unsigned texture() const { return texture_; }

    const Glyph& glyph(char32_t c, bool bold) const;
    // Lays `label` out into `out` (cleared first): lines broken at '\n' and, with wrap, at the
    // spaces that keep them inside the rectangle; aligned as the label says.
    void layout(const Label& label, std::vector<Quad>& out);

private:
    struct Face {
        std::vector<char32_t> codes;  // sorted
        std::vector<Glyph> glyphs;    // in the order of codes
        float ascent = 0.0f;          // baked pixels above the baseline
    };
    struct Line {
        std::size_t begin;  // byte offsets into the text
        std::size_t end;
        float width;
    };
    bool bake(Face& face, const char* path, std::string& error, std::vector<std::uint8_t>& pixels,
              int& penX, int& penY, int& rowHeight);
    bool bakeAll(std::vector<std::uint8_t>& pixels, std::string& error);
    // The faces and pixels from `bytes` when they are a cache made under `key`.
    bool readCache(std::string_view bytes, std::string_view key, std::vector<std::uint8_t>& pixels);
    std::string cacheBytes(std::string_view key, const std::vector<std::uint8_t>& pixels) const;
    void upload(const std::vector<std::uint8_t>& pixels);

    Face faces_[2];  // regular, bold
    unsigned texture_ = 0;
    std::vector<Line> lines_;
};

}  // namespace backend
