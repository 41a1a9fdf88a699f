#include "engine/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int w, int h, std::string n)
    : name(std::move(n)), width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 255) {}

std::shared_ptr<Texture> Texture::later(int w, int h, std::string n, Painter painter) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(n);
    t->width = w;
    t->height = h;
    t->painter_ = std::move(painter);
    return t;
}

void Texture::paint() const {
    if (painted()) return;
    auto& self = const_cast<Texture&>(*this);
    // Filling the buffer first makes painted() true, so the painter can call setPixel() without
    // starting paint() again.
    self.pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
    painter_(self);
}

void Texture::forgetPixels() const {
    // Without a painter the pixels could not be made again, so they stay.
    if (!painter_) return;
    pixels.clear();
    pixels.shrink_to_fit();
}

void Texture::setPixel(int x, int y, const Vec4& rgba) {
    paint();
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

Vec4 Texture::pixel(int x, int y) const {
    paint();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace engine
