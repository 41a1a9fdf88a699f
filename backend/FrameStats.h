#pragma once
// What the renderer did in one frame: the figures of the debug panel and the benchmarks.
namespace backend {

struct FrameStats {
    int drawCalls = 0;
    long long triangles = 0;
    int instances = 0;          // meshes, shadows and particles drawn
    double prepareSeconds = 0;  // walking the scene, culling, sorting and batching
    double submitSeconds = 0;   // handing it to GL, up to the end of the frame's commands

    void reset() { *this = FrameStats(); }
};

}  // namespace backend
