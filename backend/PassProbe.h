#pragma once
// What a benchmark hangs on the renderer to measure each pass of a frame on the GPU: begin and
// end bracket the GL commands of one pass, with the frame's figures so far. Passes never nest.
#include "backend/FrameStats.h"

namespace backend {

enum class Pass {
    Opaque,          // the scene's clear and its opaque meshes
    Sky,             // a full-screen triangle behind them
    Blended,         // blob shadows, transparent meshes, particles
    Resolve,         // the multisampled scene into a texture
    FocusBlur,       // full screen at half the size
    FocusComposite,  // full screen
    Rain,            // full screen
    LastPass,        // the copy or the edge smoothing into the window, when no filter writes it
    Interface,
};
constexpr int kPassCount = static_cast<int>(Pass::Interface) + 1;

class PassProbe {
public:
    virtual ~PassProbe() = default;
    virtual void begin(Pass pass, const FrameStats& stats) = 0;
    virtual void end(Pass pass, const FrameStats& stats) = 0;
};

// Brackets a scope's GL commands as one pass; without a probe it does nothing.
class ProbedPass {
public:
    ProbedPass(PassProbe* probe, Pass pass, const FrameStats& stats)
        : probe_(probe), pass_(pass), stats_(stats) {
        if (probe_) probe_->begin(pass_, stats_);
    }
    ~ProbedPass() {
        if (probe_) probe_->end(pass_, stats_);
    }
    ProbedPass(const ProbedPass&) = delete;
    ProbedPass& operator=(const ProbedPass&) = delete;

private:
    PassProbe* probe_;
    Pass pass_;
    const FrameStats& stats_;
};

}  // namespace backend
