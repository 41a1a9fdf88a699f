#pragma once
// The browser's sound output: an audio worklet of the page plays a ring of mixed frames that the
// game loop keeps filled from the engine's ring, once a turn. The ring lives in the program's
// memory, which the worklet shares (a build with threads), so no frame is copied through
// messages. The page's AudioContext starts suspended and resumes on the player's first press:
// until then the ring stays full and nothing plays.
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {
class Audio;
}

namespace backend {

class WebAudioOutput {
public:
    static constexpr int kRingFrames = 4096;
    // Kept ahead of the worklet: two frames at 30 Hz, about 43 ms.
    static constexpr int kAheadFrames = 2048;

    explicit WebAudioOutput(engine::Audio& audio);
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // Moves what the engine has mixed into the worklet's ring, as far as there is room.
    void pump();
    // Holds the mixer (the loop's pause).
    void setPaused(bool on);

private:
    engine::Audio& audio_;
    std::vector<float> ring_;
    std::vector<float> chunk_;
    // Frames written and frames the worklet has played, counted on (they wrap together).
    std::atomic<std::uint32_t> written_{0};
    std::atomic<std::uint32_t> played_{0};
};

}  // namespace backend
