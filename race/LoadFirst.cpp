#include "race/LoadFirst.h"

void LoadFirst::onCreate() {
    engine::Engine& e = engine();
    if (instance && instance.get() != this && !instance->gameObject().isDestroyed()) {
        e.destroy(gameObject());
        return;
    }
    instance = this;
    e.dontDestroyOnLoad(gameObject());
}

void LoadFirst::onStart() {
    engine().scenes().load(kGameplayScene);
}

void LoadFirst::showLoading(bool on) {
    if (LoadFirst* boot = instance.get())
        if (engine::GameObject* indicator = boot->loading.get()) indicator->setActive(on);
}
