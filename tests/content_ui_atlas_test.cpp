// The interface atlas: every sprite in its own place, with a gutter that mirrors its edge, so
// that filtering and mipmaps show each one as a texture of its own would.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/scenes/HintPictures.h"
#include "content/scenes/UiTextures.h"

namespace {

using content::ui::Icon;
using content::ui::kAtlasGutter;

struct Texels {
    int x0, y0, x1, y1;  // the sprite's texels, x1 and y1 past the end
};

Texels texels(const engine::Sprite& s) {
    const float w = static_cast<float>(s.texture->width), h = static_cast<float>(s.texture->height);
    return {
        static_cast<int>(s.region.min.x * w + 0.5f), static_cast<int>(s.region.min.y * h + 0.5f),
        static_cast<int>(s.region.max.x * w + 0.5f), static_cast<int>(s.region.max.y * h + 0.5f)};
}

std::vector<engine::Sprite> everySprite() {
    std::vector<engine::Sprite> all{content::ui::pillSprite(), content::ui::roundedRectSprite(),
                                    content::ui::discSprite()};
    for (int i = 0; i <= static_cast<int>(Icon::SteeringWheel); ++i)
        all.push_back(content::ui::iconSprite(static_cast<Icon>(i)));
    return all;
}

TEST(InterfaceAtlas, EverySpriteHasItsOwnPlaceAndAGutterMirroringItsEdge) {
    const std::vector<engine::Sprite> all = everySprite();
    const engine::Texture& atlas = *content::ui::interfaceAtlas();
    std::vector<Texels> places;
    for (const engine::Sprite& s : all) {
        ASSERT_EQ(s.texture, content::ui::interfaceAtlas());
        const Texels t = texels(s);
        // Inside the atlas with its gutter, starting on the gutter's multiple (mipmaps of a
        // sixteenth keep to it).
        EXPECT_GE(t.x0, kAtlasGutter);
        EXPECT_GE(t.y0, kAtlasGutter);
        EXPECT_LE(t.x1 + kAtlasGutter, atlas.width);
        EXPECT_LE(t.y1 + kAtlasGutter, atlas.height);
        EXPECT_EQ(t.x0 % kAtlasGutter, 0);
        EXPECT_EQ(t.y0 % kAtlasGutter, 0);
        for (const Texels& o : places)  // gutters included, nothing shared
            EXPECT_TRUE(t.x1 + kAtlasGutter <= o.x0 - kAtlasGutter ||
                        o.x1 + kAtlasGutter <= t.x0 - kAtlasGutter ||
                        t.y1 + kAtlasGutter <= o.y0 - kAtlasGutter ||
                        o.y1 + kAtlasGutter <= t.y0 - kAtlasGutter)
                << "sprite " << places.size() << " overlaps another";
        places.push_back(t);
        // The gutter mirrors the edge: the texel k outside equals the texel k inside.
        for (int k = 0; k < kAtlasGutter; ++k) {
            for (int y = t.y0; y < t.y1; ++y) {
                EXPECT_EQ(atlas.pixel(t.x0 - 1 - k, y), atlas.pixel(t.x0 + k, y));
                EXPECT_EQ(atlas.pixel(t.x1 + k, y), atlas.pixel(t.x1 - 1 - k, y));
            }
            for (int x = t.x0; x < t.x1; ++x) {
                EXPECT_EQ(atlas.pixel(x, t.y0 - 1 - k), atlas.pixel(x, t.y0 + k));
                EXPECT_EQ(atlas.pixel(x, t.y1 + k), atlas.pixel(x, t.y1 - 1 - k));
            }
        }
    }
}

TEST(InterfaceAtlas, EachIconShowsItsOwnPictureTheSameAsItsTexture) {
    const engine::Texture& atlas = *content::ui::interfaceAtlas();
    std::vector<std::vector<float>> seen;
    for (int i = 0; i <= static_cast<int>(Icon::SteeringWheel); ++i) {
        const auto icon = static_cast<Icon>(i);
        const Texels t = texels(content::ui::iconSprite(icon));
        const auto own = content::ui::iconTexture(icon);
        ASSERT_EQ(own->width, t.x1 - t.x0);
        ASSERT_EQ(own->height, t.y1 - t.y0);
        std::vector<float> alpha;
        float ink = 0.0f;
        for (int y = 0; y < own->height; ++y)
            for (int x = 0; x < own->width; ++x) {
                EXPECT_EQ(own->pixel(x, y), atlas.pixel(t.x0 + x, t.y0 + y));
                alpha.push_back(own->pixel(x, y).a);
                ink += alpha.back();
            }
        EXPECT_GT(ink, 0.05f * static_cast<float>(alpha.size())) << "icon " << i << " is empty";
        for (const auto& other : seen) EXPECT_NE(alpha, other) << "icon " << i << " repeats one";
        seen.push_back(std::move(alpha));
    }
}

// The renderer keeps only the alpha of these, so a texel of another colour would turn white.
TEST(InterfaceAtlas, ThePicturesKeptAsAlphaAloneAreWhiteInEveryTexel) {
    for (const auto& t : {content::ui::interfaceAtlas(), content::ui::iconTexture(Icon::Gear),
                          content::ui::cardTexture({300, 120}, 24)}) {
        ASSERT_TRUE(t->whiteWithAlpha) << t->name;
        t->paint();
        int off = 0;
        for (std::size_t i = 0; i < t->pixels.size(); i += 4)
            off += t->pixels[i] != 255 || t->pixels[i + 1] != 255 || t->pixels[i + 2] != 255;
        EXPECT_EQ(off, 0) << t->name;
    }
}

// Each hand frame keeps only the columns its hand reaches; its region puts them back in place on
// the whole frame, and the texture's edge columns, which the clamp draws over the rest, are clear.
TEST(HintPictures, EachHandFrameCoversTheWholeFrameWithClearEdgesPastItsInk) {
    const auto& frames = content::handFrames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(content::kHandFrameCount));
    for (const engine::Sprite& f : frames) {
        const engine::Texture& t = *f.texture;
        SCOPED_TRACE(t.name);
        const float texels = f.region.size().x * static_cast<float>(t.width);
        EXPECT_FLOAT_EQ(texels, 300.0f) << "the whole frame's width";
        EXPECT_LT(t.width, 150) << "no more than the hand's reach";
        const float left = -f.region.min.x * static_cast<float>(t.width);
        EXPECT_FLOAT_EQ(left, std::round(left / 8.0f) * 8.0f) << "mip levels stay aligned";
        float edges = 0.0f, ink = 0.0f;
        for (int y = 0; y < t.height; ++y) {
            edges += t.pixel(0, y).a + t.pixel(t.width - 1, y).a;
            for (int x = 0; x < t.width; ++x) ink += t.pixel(x, y).a;
        }
        EXPECT_EQ(edges, 0.0f);
        EXPECT_GT(ink, 500.0f);
    }
}

}  // namespace
