#include "flow/HelpManager.h"

void HelpManager::onCreate() {
    instance = this;
    co_0 = StartHelp(0);
    co_1 = StartHelp(1);
}

engine::Routine HelpManager::StartHelp(int /*side*/) {
    co_return;
}
