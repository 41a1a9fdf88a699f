#pragma once
// The game's effect sounds and the engine hum, each made from the synthesizer. They come out
// at working level; GameSounds sets their final loudness.
#include "content/audio/SampleBuffer.h"

namespace content {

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
