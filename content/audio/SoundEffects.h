#pragma once
// The game's effect sounds and the engine hum, each made from the synthesizer. They come out
// at working level; GameSounds sets their final loudness.
#include "content/audio/SampleBuffer.h"

namespace content {

// What each of them is, before it is made.
inline constexpr synth::SoundShape kHitShape{1, 0.45f};
inline constexpr synth::SoundShape kCrashShape{2, 1.8f};
inline constexpr synth::SoundShape kCrashThudShape{1, 0.6f};
inline constexpr synth::SoundShape kPraiseChimeShape{2, 1.9f};
inline constexpr synth::SoundShape kLargePopShape{2, 0.9f};
inline constexpr synth::SoundShape kCoinPopShape{1, 0.45f};
inline constexpr synth::SoundShape kPurchaseJingleShape{2, 1.5f};
inline constexpr synth::SoundShape kClickShape{1, 0.08f};
inline constexpr synth::SoundShape kFingerTapShape{1, 0.35f};
inline constexpr synth::SoundShape kFingerWhooshShape{2, 0.55f};
inline constexpr synth::SoundShape kEngineHumShape{1, 2.0f, true};
inline constexpr synth::SoundShape kFinishFanfareShape{2, 2.2f};
inline constexpr synth::SoundShape kFailStingShape{2, 2.0f};

// The effects once made are kept in the data folder under this number (see SoundCache): any
// change to what one of them sounds like, here or in the instruments and filters it uses, means
// bumping it, or players keep hearing the old one. A change of length or loudness is seen alone.
inline constexpr int kSoundEffectsVersion = 1;

synth::SampleBuffer makeHit();             // a car struck: a punchy crunch
synth::SampleBuffer makeCrash();           // the crash into a forbidden car: an explosion
synth::SampleBuffer makeCrashThud();       // a wreck landing
synth::SampleBuffer makePraiseChime();     // the best praise: a rising ring of bells
synth::SampleBuffer makeLargePop();        // a large praise pop-up
synth::SampleBuffer makeCoinPop();         // a score pop-up
synth::SampleBuffer makePurchaseJingle();  // a vehicle bought
synth::SampleBuffer makeClick();           // an interface button
synth::SampleBuffer makeFingerTap();       // the hold hint: press here
synth::SampleBuffer makeFingerWhoosh();    // the release hint: let go
synth::SampleBuffer makeEngineHum();       // driving ambience, a seamless loop
synth::SampleBuffer makeFinishFanfare();   // the level complete stamp
synth::SampleBuffer makeFailSting();       // the run is over

}  // namespace content
