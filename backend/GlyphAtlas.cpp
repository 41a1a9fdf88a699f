#include "backend/GlyphAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "backend/CacheBytes.h"
#include "backend/Gl.h"
#include "engine/AtomicFile.h"
#include "engine/FileLimits.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/Quoted.h"

namespace backend {

namespace {

// Latin text, the typographic marks the game's texts may use, and a few symbols.
constexpr char32_t kRanges[][2] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2010, 0x2027}, {0x20AC, 0x20AC},
    {0x2190, 0x2193}, {0x2605, 0x2606}, {0x2764, 0x2764},
};

// One code point from UTF-8 at `i`, moving `i` past it; bad bytes read as the missing glyph.
char32_t decode(std::string_view s, std::size_t& i) {
    // Needs `i` inside the text, and moves it by at least one byte, so a caller's loop ends even
    // on bad input.
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // A stray continuation byte (0x80 to 0xBF) gives -1 here and reads as one missing glyph.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return GlyphAtlas::kMissing;
    // The mask keeps the lead byte's payload. For E2 82 AC, extra is 2 and the mask 0x0F, so c
    // goes 0x2, 0x82, 0x20AC.
    char32_t c = b & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks a sequence is not consumed, so a plain letter after a cut-off
        // sequence is still read as itself.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return GlyphAtlas::kMissing;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

// The key does not cover the byte layout that cacheBytes() writes, so a change of that layout or
// of Glyph needs a new string here.
constexpr std::string_view kCacheMagic = "skidra glyphs 1\n";

// What the cache depends on, one line: the bake's measures, the code points and each font
// file's size and time of change. An empty key when a font cannot be looked at.
std::string cacheKey() {
    std::string key =
        std::to_string(GlyphAtlas::kBakeSize) + " " + std::to_string(GlyphAtlas::kPadding) + " " +
        std::to_string(GlyphAtlas::kOnEdge) + " " + std::to_string(GlyphAtlas::kAtlasWidth);
    // Appended piece by piece: GCC 12 warns falsely on `" " + std::to_string(...)`.
    for (const auto& range : kRanges) {
        key += ' ';
        key += std::to_string(range[0]);
        key += '-';
        key += std::to_string(range[1]);
    }
    for (const char* font : {GlyphAtlas::kRegularFont, GlyphAtlas::kBoldFont}) {
        std::error_code failed;
        const auto size = std::filesystem::file_size(font, failed);
        const auto changed = std::filesystem::last_write_time(font, failed);
        if (failed) return {};
        key += std::string(" ") + font + " " + std::to_string(size) + " " +
               std::to_string(static_cast<long long>(changed.time_since_epoch().count()));
    }
    return key + "\n";
}

using cache::put;
using cache::take;

// No glyph of the bake reaches this far, in baked pixels, in any of its measures.
constexpr float kMaxGlyphPixels = 4.0f * GlyphAtlas::kBakeSize;

bool withinPixels(float v, float low) {
    return std::isfinite(v) && v >= low && v <= kMaxGlyphPixels;
}

bool withinAtlas(engine::Vec2 uv) {
    return std::isfinite(uv.x) && std::isfinite(uv.y) && uv.x >= 0.0f && uv.y >= 0.0f &&
           uv.x <= 1.0f && uv.y <= 1.0f;
}

// A glyph as a bake makes one: inside the atlas, of a sane size and place. A cache of the right
// layout with a NaN or a huge figure in it would otherwise hide every text, start after start.
bool sane(const GlyphAtlas::Glyph& g) {
    return withinAtlas(g.uvMin) && withinAtlas(g.uvMax) && g.uvMin.x <= g.uvMax.x &&
           g.uvMin.y <= g.uvMax.y && withinPixels(g.size.x, 0.0f) && withinPixels(g.size.y, 0.0f) &&
           withinPixels(g.offset.x, -kMaxGlyphPixels) &&
           withinPixels(g.offset.y, -kMaxGlyphPixels) && withinPixels(g.advance, 0.0f);
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    // The texture stays 0 until upload() runs; once there is one, the GL context must still be
    // current here.
    if (texture_) glDeleteTextures(1, &texture_);
}

// Packs glyphs left to right in rows. The pen and row height belong to the caller, so the second
// face goes on where the first one stopped, and the entries are appended to the face, which must
// start empty.
bool GlyphAtlas::bake(Face& face, const char* path, std::string& error,
                      std::vector<std::uint8_t>& pixels, int& penX, int& penY, int& rowHeight) {
    const engine::FileRead read = engine::readFile(path, engine::limits::kFontBytes);
    const auto* file = reinterpret_cast<const unsigned char*>(read.bytes.data());
    stbtt_fontinfo info;
    // The test for emptiness comes first, so stb_truetype is not handed a file without bytes.
    if (read.bytes.empty() || !stbtt_InitFont(&info, file, stbtt_GetFontOffsetForIndex(file, 0))) {
        error = std::string("cannot read the font ") + path + " (Debian package fonts-dejavu-core)";
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    face.ascent = static_cast<float>(ascent) * scale;
    // 128 / 6 is about 21.3 a pixel: the value falls from 128 on the outline to 0 six pixels
    // outside, just where the padding ends.
    const float distanceScale = static_cast<float>(kOnEdge) / static_cast<float>(kPadding);
    // The ranges rise and do not overlap, so the codes come out sorted, as the binary search in
    // glyph() needs. A new range must go in at its place.
    for (const auto& range : kRanges)
        for (char32_t c = range[0]; c <= range[1]; ++c) {
            const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
            // Skipped code points get no entry, so glyph() answers them with kMissing.
            if (index == 0 && c != U' ') continue;  // the font has no such glyph
            Glyph g;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            g.advance = static_cast<float>(advance) * scale;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding,
                                                   static_cast<unsigned char>(kOnEdge),
                                                   distanceScale, &w, &h, &xoff, &yoff);
            // A glyph without an outline, such as the space, has no bitmap: it keeps its advance
            // and a zero size, by which layout() knows to draw nothing.
            if (sdf) {
                // A glyph that ends exactly at 1024 still fits; with the pen at 1000, one 30 wide
                // starts a new row below the tallest glyph of this one.
                if (penX + w > kAtlasWidth) {
                    penX = 0;
                    penY += rowHeight;
                    rowHeight = 0;
                }
                // Grows by whole rows only, so the size divided by kAtlasWidth is the height
                // everywhere else. New texels are 0, which is far outside any outline.
                const std::size_t needed = static_cast<std::size_t>(penY + h) * kAtlasWidth;
                if (pixels.size() < needed) pixels.resize(needed, 0);
                for (int y = 0; y < h; ++y)
                    std::copy_n(sdf + static_cast<std::ptrdiff_t>(y) * w, w,
                                pixels.begin() +
                                    static_cast<std::ptrdiff_t>(penY + y) * kAtlasWidth + penX);
                stbtt_FreeSDF(sdf, nullptr);
                // Texture coordinates wait for the atlas's final height; keep pixel corners.
                g.uvMin = {static_cast<float>(penX), static_cast<float>(penY)};
                g.uvMax = {static_cast<float>(penX + w), static_cast<float>(penY + h)};
                // stb_truetype gives the bitmap's top with y down. With yoff -30 and h 42 the
                // bottom lies 12 below the baseline, so the offset is -12 with y up.
                g.offset = {static_cast<float>(xoff), -static_cast<float>(yoff + h)};
                g.size = {static_cast<float>(w), static_cast<float>(h)};
                // No gap is added, since each bitmap already carries its own padding.
                penX += w;
                rowHeight = std::max(rowHeight, h);
            }
            face.codes.push_back(c);
            face.glyphs.push_back(g);
        }
    return true;
}

bool GlyphAtlas::bakeAll(std::vector<std::uint8_t>& pixels, std::string& error) {
    int penX = 0, penY = 0, rowHeight = 0;
    if (!bake(faces_[0], kRegularFont, error, pixels, penX, penY, rowHeight) ||
        !bake(faces_[1], kBoldFont, error, pixels, penX, penY, rowHeight))
        return false;
    // Only now is the height final, as the bold face may have added rows. A corner at row 256 of
    // 512 becomes 0.5.
    const int height = static_cast<int>(pixels.size() / kAtlasWidth);
    const engine::Vec2 size(static_cast<float>(kAtlasWidth), static_cast<float>(height));
    for (Face& f : faces_) {
        for (Glyph& g : f.glyphs) {
            g.uvMin /= size;
            g.uvMax /= size;
        }
    }
    return true;
}

bool GlyphAtlas::readCache(std::string_view in, std::string_view key,
                           std::vector<std::uint8_t>& pixels) {
    if (in.substr(0, kCacheMagic.size()) != kCacheMagic) return false;
    in.remove_prefix(kCacheMagic.size());
    if (in.substr(0, key.size()) != key) return false;
    in.remove_prefix(key.size());
    for (Face& f : faces_) {
        std::uint32_t count = 0;
        if (!take(in, f.ascent) || !take(in, count) ||
            in.size() < count * (sizeof(char32_t) + sizeof(Glyph)))
            return false;
        f.codes.resize(count);
        f.glyphs.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            if (!take(in, f.codes[i]) || !take(in, f.glyphs[i]) || !sane(f.glyphs[i])) return false;
        if (!withinPixels(f.ascent, 0.0f) || !std::is_sorted(f.codes.begin(), f.codes.end()) ||
            !std::binary_search(f.codes.begin(), f.codes.end(), kMissing))
            return false;
    }
    std::uint32_t height = 0;
    if (!take(in, height) || height == 0 ||
        in.size() != static_cast<std::size_t>(height) * kAtlasWidth)
        return false;
    pixels.assign(in.begin(), in.end());
    return true;
}

// Must mirror readCache() field by field. The texture coordinates are saved after bakeAll() has
// divided them, so a loaded cache needs no further step.
std::string GlyphAtlas::cacheBytes(std::string_view key,
                                   const std::vector<std::uint8_t>& pixels) const {
    std::string out(kCacheMagic);
    out += key;
    for (const Face& f : faces_) {
        put(out, f.ascent);
        put(out, static_cast<std::uint32_t>(f.codes.size()));
        for (std::size_t i = 0; i < f.codes.size(); ++i) {
            put(out, f.codes[i]);
            put(out, f.glyphs[i]);
        }
    }
    put(out, static_cast<std::uint32_t>(pixels.size() / kAtlasWidth));
    out.append(pixels.begin(), pixels.end());
    return out;
}

bool GlyphAtlas::load(const std::filesystem::path& cacheFolder, std::string& error) {
    const std::string key = cacheFolder.empty() ? std::string() : cacheKey();
    const std::filesystem::path cache = cacheFolder / kCacheFileName;
    std::vector<std::uint8_t> pixels;
    if (!key.empty()) {
        const engine::FileRead read = engine::readFile(cache, engine::limits::kGlyphCacheBytes);
        if (read.ok() && readCache(read.bytes, key, pixels)) {
            upload(pixels);
            return true;
        }
        if (read.status != engine::FileRead::Status::Missing)
            engine::log("the glyph cache " +
                        (read.ok() ? engine::quotePath(cache) + " is stale or broken"
                                   : engine::describeFailedRead(cache, read)) +
                        "; baking the glyphs again");
        for (Face& f : faces_) f = Face();
    }
    if (!bakeAll(pixels, error)) return false;
    std::string saveError;
    if (!key.empty() && !engine::writeFileAtomically(cache, cacheBytes(key, pixels), saveError))
        engine::warn("cannot save the glyph cache: " + saveError);
    upload(pixels);
    return true;
}

void GlyphAtlas::upload(const std::vector<std::uint8_t>& pixels) {
    const int height = static_cast<int>(pixels.size() / kAtlasWidth);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Only level 0 is uploaded, and GL's default minifying filter would expect mipmaps, leaving
    // the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Needs a successful load(), which guarantees that kMissing is in the face. The position found in
// the codes is also the index into the glyphs.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t c, bool bold) const {
    const Face& f = faces_[bold ? 1 : 0];
    auto it = std::lower_bound(f.codes.begin(), f.codes.end(), c);
    if (it == f.codes.end() || *it != c)
        it = std::lower_bound(f.codes.begin(), f.codes.end(), kMissing);
    return f.glyphs[static_cast<std::size_t>(it - f.codes.begin())];
}

// Works in two passes: the first measures and breaks the text into lines_, the second places
// glyphs once the number of lines and their widths are known. lines_ is a member so that its
// memory is reused between calls.
void GlyphAtlas::layout(const Label& label, std::vector<Quad>& out) {
    out.clear();
    lines_.clear();
    const std::string_view text = label.text;
    const float scale = label.fontSize / kBakeSize;
    const float maxWidth = label.rect.size().x;
    const float spaceAdvance = glyph(U' ', label.bold).advance * scale;

    // Lines first: explicit breaks, then wrapping at the last space that keeps a line inside.
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string_view::npos;
    float width = 0.0f;
    float widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = decode(text, i);
        if (c == U'\n') {
            lines_.push_back({lineStart, at, width});
            lineStart = i;
            width = 0.0f;
            lastSpace = std::string_view::npos;
            continue;
        }
        const float advance = glyph(c, label.bold).advance * scale;
        // A space never starts a new line itself, and a word with no space before it on its line
        // runs past the edge unbroken.
        if (label.wrap && c != U' ' && width + advance > maxWidth &&
            lastSpace != std::string_view::npos) {
            lines_.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            // What is left is the part after the dropped space: with 90 so far, 50 before the
            // space and 10 for it, 30 carries over.
            width -= widthAtSpace + spaceAdvance;
            lastSpace = std::string_view::npos;
        }
        if (c == U' ') {
            lastSpace = at;
            widthAtSpace = width;
        }
        width += advance;
    }
    // Runs for an empty text too, so there is at least one line and the size() - 1 below cannot
    // wrap around.
    lines_.push_back({lineStart, text.size(), width});

    const engine::Vec2 anchor = engine::Text::alignmentPoint(label.alignment);
    const float lineHeight = label.fontSize * label.lineSpacing;
    // Three lines of size 20 with spacing 1.5 take 20 + 2 * 30 = 80.
    const float blockHeight = label.fontSize + lineHeight * static_cast<float>(lines_.size() - 1);
    const engine::Rect& r = label.rect;
    // With anchor.y 0.5, a block of 80 in a rectangle of 100 from 0 gets its top at 50 + 40 = 90,
    // leaving 10 on either side.
    const float top = r.min.y + anchor.y * r.size().y + (1.0f - anchor.y) * blockHeight;
    const float ascent = faces_[label.bold ? 1 : 0].ascent * scale;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        float penX = r.min.x + anchor.x * (r.size().x - line.width);
        const float baseline = top - ascent - lineHeight * static_cast<float>(k);
        // Line ends lie on character boundaries, and the newline or space that broke a line
        // belongs to neither side, so it is not drawn.
        for (std::size_t i = line.begin; i < line.end;) {
            const Glyph& g = glyph(decode(text, i), label.bold);
            if (g.size.x > 0.0f) {
                const engine::Vec2 lowerLeft(penX + g.offset.x * scale,
                                             baseline + g.offset.y * scale);
                out.push_back({{lowerLeft, lowerLeft + g.size * scale}, &g});
            }
            penX += g.advance * scale;
        }
    }
}

}  // namespace backend
