/*
 * Publishes the instance, then keeps the loading indicator up for 0.4 seconds.
 */
#include "race/GameManager.h"

#include "race/LoadFirst.h"

engine::Routine GameManager::showLoading() {
    instance = this;
    LoadFirst::showLoading(true);
    co_await engine::waitSeconds(kLoadingShowSeconds);
    LoadFirst::showLoading(false);
}
