#pragma once
#include "engine/Engine.h"

// Tutorial guidance. The hint hands and finger sounds arrive with the tutorial; until then the
// hint routines end at once, so starting and stopping them is already safe.
class HelpManager : public engine::Component {
public:
    static inline engine::Ref<HelpManager> instance;

    engine::Routine co_0;                   // hint toward +x
    engine::Routine co_1;                   // hint toward -x
    engine::Ref<engine::GameObject> touch;  // the touch hint shown when a race starts

    // The hint routine for one side: 0 steers toward +x, 1 toward -x.
    engine::Routine StartHelp(int side);
    // Stops the finger sounds' repeating calls (none are scheduled before the tutorial arrives).
    void CancelInvokeSounds() { cancelInvoke(); }

protected:
    void onCreate() override;
};
