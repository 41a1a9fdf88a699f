/*
 * Keeps the plugged-in pads open and plays one rumble pattern at a time on all of them. play()
 * stores the pattern and its start; update() then starts each pulse once its delay has passed,
 * with nextPulse_ marking how far it has got.
 */
#include "backend/GamePads.h"

#include <SDL.h>

#include <algorithm>

namespace backend {

namespace {
constexpr float kMotorMax = 65535.0f;
}

GamePads::GamePads() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) added(i);
}

GamePads::~GamePads() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* p = SDL_GameControllerOpen(deviceIndex);
    if (p && std::find(pads_.begin(), pads_.end(), p) == pads_.end()) pads_.push_back(p);
}

void GamePads::removed(int instanceId) {
    std::erase_if(pads_, [&](SDL_GameController* p) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != instanceId) return false;
        SDL_GameControllerClose(p);
        return true;
    });
}

void GamePads::play(const Pattern& pattern) {
    playing_ = pattern;
    startedMs_ = SDL_GetTicks();
    nextPulse_ = 0;
    // Starts a pulse with no delay at once instead of at the next turn.
    update();
}

void GamePads::update() {
    // The unsigned difference stays right when the tick count wraps. kSuccess starts its pulses at
    // 0 and 110 ms; the third has no duration, which ends the pattern.
    const std::uint32_t nowMs = SDL_GetTicks();
    while (nextPulse_ < kMaxPulses && playing_[nextPulse_].durationMs > 0 &&
           nowMs - startedMs_ >= playing_[nextPulse_].delayMs)
        rumble(playing_[nextPulse_++]);
    if (nextPulse_ < kMaxPulses && playing_[nextPulse_].durationMs == 0) nextPulse_ = kMaxPulses;
}

void GamePads::rumble(const Pulse& p) {
    for (SDL_GameController* pad : pads_)
        SDL_GameControllerRumble(pad, static_cast<Uint16>(p.low * kMotorMax),
                                 static_cast<Uint16>(p.high * kMotorMax), p.durationMs);
}

}  // namespace backend
