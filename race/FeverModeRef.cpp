#include "race/FeverModeRef.h"

void FeverModeRef::onCreate() {
    instance = this;
    for (const auto* effect : {&hitEff, &hitEffLeft, &hitEffRight})
        if (engine::GameObject* o = effect->get()) o->setActive(false);
}
