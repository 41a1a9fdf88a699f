#pragma once
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

// The one-finger steering hints: a hand that presses or releases under a direction arrow, and
// on the first levels a finger sound that repeats until the run ends or the other hint takes
// over. Side 0 is the release hint (steer toward +x), side 1 the hold hint (toward -x).
class HelpManager : public engine::Component {
public:
    using Picture = std::shared_ptr<const engine::Texture>;

    static constexpr int splHelpInLevel = 3;  // shown levels that repeat the hint with sounds
    static constexpr double kFrameSeconds = 0.1;
    static constexpr double kHoldSeconds = 0.75;  // after the last frame of a showing
    static constexpr double kFirstSoundDelay = 1.5;
    static constexpr double kSoundPeriod = 3.0;
    static constexpr float kTutorialMusicVolume = 0.25f;  // the finger sounds stand out over it

    static inline engine::Ref<HelpManager> instance;

    engine::Ref<engine::Image> hand;
    std::vector<engine::Sprite> _textures;  // the hold hint plays them first to last
    engine::Ref<engine::Image> arrow;
    Picture left;
    Picture right;
    engine::Routine co_0;  // built once; the player's controller stops and resumes them
    engine::Routine co_1;
    int pressFlag = 0;                      // 1 while the press sound repeats
    int releaseFlag = 0;                    // 1 while the release sound repeats
    engine::Ref<engine::GameObject> touch;  // the touch hint shown when a race starts

    // A new hint routine for one side, for the caller to start.
    engine::Routine StartHelp(int side);
    void CancelInvokeSounds();
    void PressFingerSound();
    void ReleaseFingerSound();

protected:
    void onCreate() override;

private:
    void showFrame(int side, int step);
    // The end of a showing: the player's controller may ask for this hint again.
    void endShowing(int side);
    void armFingerSound(int side);
};
