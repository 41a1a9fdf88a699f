#include "content/scenes/FeverPreview.h"

#include "race/FeverModeValues.h"

void FeverPreview::onStart() {
    startRoutine(apply());
}

engine::Routine FeverPreview::apply() {
    co_await engine::waitSeconds(kAfterSettle);
    if (FeverModeValues* values = FeverModeValues::instance.get()) values->holdFeverMode(level);
}
