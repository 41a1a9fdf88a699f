#include "flow/RunSummary.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "flow/RaceProgress.h"
#include "flow/UiManager.h"
#include "race/PlayerHitCounter.h"
#include "race/ScoreManager.h"

namespace {

int totalScore() {
    const ScoreManager* s = ScoreManager::instance.get();
    return s ? s->totalScore : 0;
}

int totalHits() {
    const PlayerHitCounter* h = PlayerHitCounter::playerHitCountInstance.get();
    return h ? h->totalHitCounts : 0;
}

void setText(const engine::Ref<engine::Text>& label, int value) {
    if (engine::Text* t = label.get()) t->text = std::to_string(value);
}

}  // namespace

// Made with the scene, while the panel is still hidden, so it hears every start.
void RunSummary::onCreate() {
    startListener_ = UiManager::OnStartClicked.add([this] {
        scoreAtStart_ = totalScore();
        hitsAtStart_ = totalHits();
    });
}

void RunSummary::onDestroy() {
    if (startListener_ >= 0) UiManager::OnStartClicked.remove(startListener_);
}

void RunSummary::onEnable() {
    const int points = std::max(0, totalScore() - scoreAtStart_);
    engine::Preferences& prefs = engine().prefs();
    const int best = std::max(prefs.getInt(kBestRunScoreKey, 0), points);
    prefs.setInt(kBestRunScoreKey, best);
    setText(runScoreText, points);
    setText(runHitsText, std::max(0, totalHits() - hitsAtStart_));
    setText(bestText, best);
    setText(leftText, RaceProgress::left());
}
