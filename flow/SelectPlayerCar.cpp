#include "flow/SelectPlayerCar.h"

#include "effects/CameraShake.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/HelpManager.h"
#include "flow/SoundManager.h"
#include "flow/UiManager.h"
#include "race/OpponentController.h"
#include "race/PlayerController.h"
#include "race/ScoreManager.h"
#include "race/StoredVehicle.h"
#include "race/Strings.h"

namespace {

int rosterSize() {
    // Without a player controller the roster counts as one vehicle, which leaves 0 as the only
    // number inside it.
    const PlayerController* player = PlayerController::instance.get();
    return player ? static_cast<int>(player->plrVehiclePrefab.size()) : 1;
}

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

void SelectPlayerCar::LoadPlayerCarNumber(engine::Engine& e) {
    playerCarNumber = storedVehicleNumber(e.prefs(), rosterSize());
}

void SelectPlayerCar::onCreate() {
    instance = this;
    LoadPlayerCarNumber(engine());
    playerController = gameObject().getComponent<PlayerController>();
    // The delayed call after a purchase finds the method by this string, so the two spellings must
    // match.
    registerMethod("Deactive", [this] { Deactive(); });
}

// The upgrade offer. The live total decides, as in the purchase: at a scene start it is the
// stored one.
void SelectPlayerCar::onStart() {
    UiManager* ui = UiManager::instance.get();
    if (!ui) return;
    const std::optional<int> price = ui->nextVehiclePrice();
    const ScoreManager* score = ScoreManager::instance.get();
    // A total equal to the price is enough here, as it is in the purchase. With nothing left to
    // buy, or too little score, the offer is hidden but the buy control still gets its face.
    if (!price || !score || score->totalScore < *price) {
        show(ui->buyVehicleBg, false);
        ui->ShowBuyFace();
        return;
    }
    if (ui->isOfferLevel()) {
        if (const HelpManager* help = HelpManager::instance.get()) show(help->touch, false);
        show(ui->buyVehicleBg, true);
    }
    engine::log("buyyyyyyyyyyyyyyyy");
    ui->ShowBuyFace();
}

void SelectPlayerCar::SelectPlayerCarBtn(const std::string& btn_Name) {
    if (btn_Name != Strings::SELECT_PLAYER_CAR_BTN_RIGHT) return;
    UiManager* ui = UiManager::instance.get();
    ScoreManager* score = ScoreManager::instance.get();
    if (!ui || !score) return;
    engine::Engine& e = engine();
    // The selection is what the store holds, however the scene got here.
    LoadPlayerCarNumber(e);
    const std::optional<int> price = ui->nextVehiclePrice();
    if (!price) return;
    if (score->totalScore < *price) {
        show(ui->notEnoughMoney, true);
        return;
    }
    if (CameraShake* camera = CameraShake::instance.get())
        startRoutine(camera->PerfectDriftBlast());
    if (const SoundManager* sound = SoundManager::instance.get())
        SoundManager::PlaySfx(sound->Fx_Purchase);
    ++playerCarNumber;
    // The price comes off the live total, which holds the points of runs since the last load;
    // the vehicle and the total are saved together, so a kill between them cannot split them.
    {
        engine::Preferences& prefs = e.prefs();
        const engine::Preferences::Batch purchase(prefs);
        prefs.setInt(kPlayerCarNumberKey, storedVehicleNumber(prefs, rosterSize()) + 1);
        score->totalScore -= *price;
        prefs.setInt(ScoreManager::kTotalScoreKey, score->totalScore);
        // Bought: the price held for it is spent.
        prefs.deleteKey(UiManager::kHeldPriceVehicleKey);
        prefs.deleteKey(UiManager::kHeldPriceKey);
    }
    show(ui->buyVehicleBg, false);
    if (PlayerController* player = playerController.get()) player->SetPlayerCar();
    if (OpponentController* traffic = opponentController.get())
        traffic->SetOppCarTypeWithRespectToThePlayer();
    const std::string total = std::to_string(score->totalScore);
    for (const engine::Ref<engine::Text>& label : {ui->score, ui->totalText_start})
        if (engine::Text* t = label.get()) t->text = total;
    ui->ShowBuyFace();
    ui->ShowNextVehiclePreview();
    engine::RectTransform* note = ui->upgradeText.get();
    if (ui->isLastVehicle() || !note) return;
    note->gameObject().setActive(true);
    e.system<engine::Tweens>().moveTo(
        note->gameObject(), ui->upgradeTextPos + engine::Vec3(0, kUpgradeNoteRise, 0),
        static_cast<float>(kUpgradeNoteSeconds), engine::TweenSpace::Local);
    invoke("Deactive", kUpgradeNoteSeconds);
}

void SelectPlayerCar::Deactive() {
    const UiManager* ui = UiManager::instance.get();
    engine::RectTransform* note = ui ? ui->upgradeText.get() : nullptr;
    if (!note) return;
    note->gameObject().setActive(false);
    // The float lasts as long as the delay before this call, so it may still be running; it is
    // ended before the position is restored, or it could move the note away again.
    engine().system<engine::Tweens>().kill(note->gameObject());
    note->transform().localPosition = ui->upgradeTextPos;
}
