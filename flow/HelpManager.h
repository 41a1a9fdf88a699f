#pragma once
#include "engine/Engine.h"

// Tutorial guidance. The hint hands and finger sounds arrive with the tutorial; until then the
// hint routines end at once, so starting and stopping them is already safe.
class HelpManager : public engine::Component {
public:
    static inline engine::Ref<HelpManager> instance;

    engine::Routine co_0;  // hint toward +x
    engine::Routine co_1;  // hint toward -x

    // The hint routine for one side: 0 steers toward +x, 1 toward -x.
    engine::Routine StartHelp(int side);

protected:
    void onCreate() override;
};
