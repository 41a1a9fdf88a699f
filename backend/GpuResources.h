#pragma once
// The GL copies of the engine's meshes and textures, made on first use. Meshes and textures
// are immutable once drawn, so each is uploaded once; a copy whose engine object is gone is
// deleted by sweep(). Texture coordinates: (0, 0) is the first pixel row (the top) of a
// Texture, v growing downwards, as the engine's Sprite and the content's painters use them.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Mesh.h"
#include "engine/Texture.h"
#include "engine/render/FogOrder.h"

namespace backend {

// Vertex attribute locations shared by every mesh program.
enum Attribute : unsigned {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrColor = 2,
    kAttrUv = 3,
    kAttrInstanceModel = 4,  // mat4: 4 to 7
    kAttrInstanceColor = 8,
    kAttrInstanceNormal = 9,  // mat3: 9 to 11
};

class GpuResources {
public:
    static constexpr std::size_t kReserve = 512;

    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
        unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
        engine::FogOrder fog;    // the order the indices were uploaded in
        std::weak_ptr<const engine::Mesh> source;
    };

    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    const GpuMesh& mesh(const std::shared_ptr<const engine::Mesh>& m);
    // Null: a white pixel, so untextured materials take the same path.
    unsigned texture(const std::shared_ptr<const engine::Texture>& t);
    unsigned whiteTexture() const { return white_; }
    // Deletes the copies whose engine objects are gone.
    void sweep();

private:
    struct GpuTexture {
        unsigned id = 0;
        std::weak_ptr<const engine::Texture> source;
    };
    static void release(GpuMesh& m);

    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::unordered_map<const engine::Texture*, GpuTexture> textures_;
    unsigned white_ = 0;
};

}  // namespace backend
