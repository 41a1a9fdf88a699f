#include "backend/GpuResources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "backend/Gl.h"
#include "backend/MipChain.h"

namespace backend {

namespace {

constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};

// What the GPU keeps of a vertex, 28 bytes in place of the engine's 48: a normal in 10 bits a
// coordinate and a colour in a byte a channel move a pixel's shade by a step at most.
struct PackedVertex {
    engine::Vec3 position;
    std::uint32_t normal;  // x, y, z: signed, 10 bits each from the lowest
    std::uint8_t color[4];
    engine::Vec2 uv;
};

PackedVertex pack(const engine::Vertex& v) {
    auto tenBits = [](float f) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 511.0f)) &
               0x3FFu;
    };
    PackedVertex p{v.position,
                   tenBits(v.normal.x) | tenBits(v.normal.y) << 10 | tenBits(v.normal.z) << 20,
                   {},
                   v.uv};
    for (int i = 0; i < 4; ++i)
        p.color[i] =
            static_cast<std::uint8_t>(std::lround(std::clamp(v.color[i], 0.0f, 1.0f) * 255.0f));
    return p;
}

void vertexAttribute(unsigned location, int size, GLenum type, bool normalized,
                     std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized ? GL_TRUE : GL_FALSE,
                          sizeof(PackedVertex), reinterpret_cast<const void*>(offset));
}

// Into the bound element buffer: in 16 bits an index where the mesh has few enough vertices.
// The index type to draw with.
unsigned uploadIndices(std::size_t vertexCount, const std::vector<std::uint32_t>& indices) {
    if (vertexCount > 0x10000) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        return GL_UNSIGNED_INT;
    }
    const std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(shorts.size() * sizeof(std::uint16_t)), shorts.data(),
                 GL_STATIC_DRAW);
    return GL_UNSIGNED_SHORT;
}

#if defined(__EMSCRIPTEN__)
constexpr bool kSwizzles = false;
#else
constexpr bool kSwizzles = true;
#endif

void uploadLevel(int level, int width, int height, int channels, const std::uint8_t* texels) {
    const bool alpha = channels == 1;
    glTexImage2D(GL_TEXTURE_2D, level, alpha ? GL_R8 : GL_RGBA8, width, height, 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

// Every level below the first (`texels`), each from the one above.
void uploadMipmaps(const std::uint8_t* texels, int width, int height, int channels) {
    MipLevel above{width, height, channels, {}}, below;
    for (int level = 1; above.width > 1 || above.height > 1; ++level) {
        halveLevel(texels, above.width, above.height, channels, below);
        uploadLevel(level, below.width, below.height, channels, below.texels.data());
        std::swap(above, below);
        texels = above.texels.data();
    }
}

unsigned upload(const engine::Texture& t) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture of white texels keeps only their alpha, a quarter of the memory, and the
    // driver reads it back as white with that alpha; WebGL cannot swizzle, so keeps all four.
    std::vector<std::uint8_t> alphas;
    const bool alphaOnly = t.whiteWithAlpha && kSwizzles;
    if (alphaOnly) {
        alphas.resize(t.pixels.size() / 4);
        for (std::size_t i = 0; i < alphas.size(); ++i) alphas[i] = t.pixels[i * 4 + 3];
        for (GLenum rgb : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
            glTexParameteri(GL_TEXTURE_2D, rgb, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    const std::uint8_t* texels = alphaOnly ? alphas.data() : t.pixels.data();
    const int channels = alphaOnly ? 1 : 4;
    uploadLevel(0, t.width, t.height, channels, texels);
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.smooth) {
        if (t.mipmaps) uploadMipmaps(texels, t.width, t.height, channels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return id;
}

}  // namespace

GpuResources::GpuResources() {
    meshes_.reserve(kReserve);
    textures_.reserve(kReserve);
    engine::Texture white(1, 1, "white");
    white.pixels.assign(std::begin(kWhite), std::end(kWhite));
    white.smooth = false;
    white_ = upload(white);
}

GpuResources::~GpuResources() {
    for (auto& [key, m] : meshes_) release(m);
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
}

void GpuResources::release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m = GpuMesh();
}

const GpuResources::GpuMesh& GpuResources::mesh(const std::shared_ptr<const engine::Mesh>& m) {
    GpuMesh& g = meshes_[m.get()];
    // Same address, other mesh: the old one was freed and its memory reused.
    if (g.vao && g.source.lock() == m) return g;
    if (g.vao) release(g);
    g.source = m;
    m->remember();
    g.indexCount = static_cast<int>(m->indices.size());
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    std::vector<PackedVertex> packed;
    packed.reserve(m->vertices.size());
    for (const engine::Vertex& v : m->vertices) packed.push_back(pack(v));
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    vertexAttribute(kAttrPosition, 3, GL_FLOAT, false, offsetof(PackedVertex, position));
    vertexAttribute(kAttrNormal, 4, GL_INT_2_10_10_10_REV, true, offsetof(PackedVertex, normal));
    vertexAttribute(kAttrColor, 4, GL_UNSIGNED_BYTE, true, offsetof(PackedVertex, color));
    vertexAttribute(kAttrUv, 2, GL_FLOAT, false, offsetof(PackedVertex, uv));
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (m->fogLowTop && m->subMeshes.empty()) {
        std::vector<std::uint32_t> ordered = m->indices;
        g.fog = engine::FogOrder(m->vertices, ordered, *m->fogLowTop);
        g.indexType = uploadIndices(m->vertices.size(), ordered);
    } else {
        g.indexType = uploadIndices(m->vertices.size(), m->indices);
    }
    glBindVertexArray(0);
    m->forgetLists();  // GL has its copy; a mesh that can be made again is, if ever asked
    return g;
}

unsigned GpuResources::texture(const std::shared_ptr<const engine::Texture>& t) {
    if (!t || t->width <= 0 || t->height <= 0) return white_;
    GpuTexture& g = textures_[t.get()];
    if (g.id && g.source.lock() == t) return g.id;
    if (g.id) glDeleteTextures(1, &g.id);
    g.source = t;
    t->paint();
    g.id = upload(*t);
    t->forgetPixels();  // GL has its copy; a painter paints them again if ever asked
    return g.id;
}

void GpuResources::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backend
