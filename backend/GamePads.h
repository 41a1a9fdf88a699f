#pragma once
// The game pads that are plugged in (SDL_GameController), and their rumble: the haptic taps
// of the game play as short patterns of the two motors on every pad.
#include <array>
#include <cstdint>
#include <vector>

struct _SDL_GameController;

namespace backend {

class GamePads {
public:
    struct Pulse {
        std::uint32_t delayMs;  // after the pattern starts
        float low;              // the heavy motor, 0..1
        float high;             // the light motor, 0..1
        std::uint32_t durationMs;
    };
    static constexpr std::size_t kMaxPulses = 3;
    using Pattern = std::array<Pulse, kMaxPulses>;  // pulses with no duration are unused
    static constexpr Pattern kLight{{{0, 0.0f, 0.35f, 40}, {}, {}}};
    static constexpr Pattern kHeavy{{{0, 0.9f, 0.6f, 180}, {}, {}}};
    static constexpr Pattern kSuccess{{{0, 0.2f, 0.5f, 60}, {110, 0.3f, 0.8f, 90}, {}}};

    GamePads();  // opens the pads already plugged in
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    void added(int deviceIndex);
    void removed(int instanceId);
    std::size_t count() const { return pads_.size(); }

    void play(const Pattern& pattern);
    // Starts the pulses that are due; call every loop turn.
    void update();

private:
    void rumble(const Pulse& p);
    std::vector<_SDL_GameController*> pads_;
    Pattern playing_{};
    std::uint32_t startedMs_ = 0;
    std::size_t nextPulse_ = kMaxPulses;
};

}  // namespace backend
