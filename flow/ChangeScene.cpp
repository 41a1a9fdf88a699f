#include "flow/ChangeScene.h"

#include "race/LoadFirst.h"

void ChangeScene::nextScene() {
    engine::Engine& e = engine();
    // The boot component survives loads, and a second copy of it stands down, so the boot scene
    // alone would open nothing: it goes first, and scene 0 starts the game as at launch.
    if (LoadFirst* boot = LoadFirst::instance.get()) e.destroy(boot->gameObject());
    e.scenes().load(0);
    ++sceneNumber;
}
