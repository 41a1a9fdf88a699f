// The vehicle roster: the price table, the unlock levels and their bonuses, the preview, the
// upgrade offer and the purchase, which must never give a vehicle away or lose score.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "RaceFixture.h"
#include "content/scenes/RosterPictures.h"
#include "effects/CameraShake.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/SelectPlayerCar.h"
#include "race/StoredVehicle.h"
#include "race/Strings.h"

namespace {

using test::RaceFixture;
using test::RaceOptions;
using Picture = std::shared_ptr<const engine::Texture>;

// Vehicles are numbered from 0 and classes from 1, so the last vehicle is kRoster - 1 and its
// class is kRoster.
constexpr int kRoster = 4;  // vehicles of class 1 to 4

// The tests tell pictures apart by pointer or by this name, so one pixel is enough.
Picture named(const std::string& name) {
    return std::make_shared<const engine::Texture>(1, 1, name);
}

// The race fixture with the roster's screen parts as plain objects, as the scene gives them:
// everything shown but the offer and the two messages.
struct Roster : RaceFixture {
    explicit Roster(RaceOptions options = {.rosterSize = kRoster}) : RaceFixture(options) {}

    Picture buyFace = named("buy"), dontBuyFace = named("dont buy"), soonFace = named("soon");
    // wire() copies this into the UI on each load, so a test must set it before load() for it to
    // count.
    int cadence = 3;

    UiManager& ui() { return *UiManager::instance.get(); }
    // Both flags of a part matter to the tests: one made hidden can only be seen later if the code
    // under test showed it.
    engine::GameObject& object(const char* name, bool shown = true) {
        engine::GameObject& o = e().createObject(name);
        engine::RectTransform::require(o);
        o.setActive(shown);
        return o;
    }
    // Works on the UiManager of the scene just loaded, so it has to run again after a reload and
    // before the first frames, which already use these parts.
    void wire(UiManager& ui) {
        ui.upgradeVehicle = &object("UpgradeVehicle").addComponent<engine::Image>();
        // The number in the name is the vehicle's index, so a test can read from the preview which
        // vehicle it offers.
        for (int i = 0; i < kRoster; ++i)
            ui._vehicleSprites.push_back(named("vehicle " + std::to_string(i)));
        ui.moreCommingSoon_sprite = soonFace;
        ui.moreCommingSoon_img = &object("BuyButton").addComponent<engine::Image>();
        ui.buyTexture = buyFace;
        ui.dontBuyTexture = dontBuyFace;
        ui.vehilceValueText = &object("VehicleValue").addComponent<engine::Text>();
        ui.totalText_start = &object("TotalScoreStart").addComponent<engine::Text>();
        ui.score = &object("Score").addComponent<engine::Text>();
        ui.buyVehicleBg = &object("BuyVehicleBg", false);
        ui.unlockVehAtLevel = cadence;
        ui.notEnoughMoney = &object("NotEnoughMoney", false);
        ui.upgradeText = &engine::RectTransform::require(object("UpgradeText", false));
        // This is the rest position that the note must be back at once its animation ends.
        ui.upgradeText->setAnchoredPosition({0, 150});
    }
    // Loads the gameplay scene on the stored level, total and vehicle.
    void load(int level, int total, int vehicle = 0) {
        prefs().setInt(Strings::LEVELNUMBER_KEY, level);
        prefs().setInt("totalScore", total);
        prefs().setInt("playerCarNumber", vehicle);
        e().scenes().load(LoadFirst::kGameplayScene);
        e().applySceneRequests();
        wire(ui());
        run(2);
    }
    // A reference that is not set counts as hidden. Only the object's own flag is read, not its
    // parents'.
    bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    bool shown(const engine::Ref<engine::RectTransform>& r) {
        return r && r->gameObject().activeSelf();
    }
    // The buy button's picture tells the state of the next purchase: affordable, too dear, or no
    // vehicle left to buy.
    Picture face() { return ui().moreCommingSoon_img->sprite.texture; }
    Picture preview() { return ui().upgradeVehicle->sprite.texture; }
    bool previewShown() { return ui().upgradeVehicle->gameObject().activeSelf(); }
    // This is the live total, which can be ahead of the stored "totalScore" while a run's points
    // are not saved yet.
    int& total() { return ScoreManager::instance->totalScore; }
    // Calls the handler directly, without a frame, so what a test checks right after it was done
    // inside the call.
    void buy(const char* control = Strings::SELECT_PLAYER_CAR_BTN_RIGHT) {
        SelectPlayerCar::instance->SelectPlayerCarBtn(control);
    }
    OpponentController& traffic() {
        return *e().find("GameManager")->getComponent<OpponentController>();
    }
    bool blastShown() { return shown(CameraShake::instance->perfectBlast); }
};

TEST(Roster, ThePriceTableIsDrawnAnewWithEveryLoad) {
    Roster f;
    // Equal tables collapse into one entry, so a size above 1 means that at least two loads drew
    // different prices.
    std::set<std::vector<int>> tables;
    std::set<int> later;
    // Six loads with 18 drawn prices each give 108 draws, enough for both 700 and 710 to turn up.
    for (int load = 0; load < 6; ++load) {
        f.load(0, 0);
        const std::vector<int>& prices = f.ui().vehicleValues;
        // Has to stop the test on failure, since the lines below index the table. It holds 20
        // prices even though the roster here has four vehicles.
        ASSERT_EQ(prices.size(), 20u);
        EXPECT_EQ(prices[0], 0);
        EXPECT_EQ(prices[1], 750);
        for (std::size_t i = 2; i < prices.size(); ++i) {
            EXPECT_TRUE(prices[i] == 700 || prices[i] == 710) << "vehicle " << i;
            later.insert(prices[i]);
        }
        tables.insert(prices);
    }
    EXPECT_EQ(later, (std::set<int>{700, 710}));
    EXPECT_GT(tables.size(), 1u) << "every load draws its own table";
}

// The bonus counts the level just finished, shown as currentLevelNumber + 1; the offer counts
// the level about to start. A cadence of 0 unlocks nothing.
TEST(Roster, UnlockLevelsFollowTheCadence) {
    struct Case {
        int cadence;
        std::set<int> bonusLevels;  // currentLevelNumber values that pay, of 0 to 9
        std::set<int> offerLevels;  // and that show the offer
    };
    // With a cadence of 3, level 2 is shown as 3 and pays the bonus, and level 3 then opens with
    // the offer. Level 0 makes no offer at a cadence of 3 or 4, but does at 1, where every level
    // counts. A negative cadence must act like 0.
    const Case cases[] = {
        {3, {2, 5, 8}, {3, 6, 9}},
        {4, {3, 7}, {4, 8}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, {}, {}},
        {-3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cadence " + std::to_string(c.cadence));
        Roster f;
        f.cadence = c.cadence;
        for (int level = 0; level < 10; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            // 5000 is above every price, so the button shows the buy face on each level, whether
            // or not the offer is up.
            f.load(level, 5000);
            EXPECT_EQ(f.ui().levelEndUnlockBonus().has_value(), c.bonusLevels.contains(level));
            EXPECT_EQ(f.ui().rewardUnlockBonus().has_value(), c.bonusLevels.contains(level));
            EXPECT_EQ(f.shown(f.ui().buyVehicleBg), c.offerLevels.contains(level));
            EXPECT_EQ(f.face(), f.buyFace);
        }
    }
}

TEST(Roster, BonusesTopUpToTheNextPriceOrGiveFiveOrTen) {
    struct Case {
        const char* name;
        int total;
        int vehicle;
        bool reward;             // the video reward instead of the level end
        std::set<int> amounts;   // every amount that may come
        std::set<int> mustCome;  // among many draws
        bool none = false;
    };
    // The next price is 750, so 650 are missing from a total of 100. The bonus adds 1 to 9 on top,
    // which brings the total to between 751 and 759.
    const std::set<int> topUpFrom100{651, 652, 653, 654, 655, 656, 657, 658, 659};
    // From the price upward the bonus is a plain 5 or 10. On the last vehicle there is no price to
    // reach: the level end still gives 5 or 10, but the video reward gives nothing.
    const Case cases[] = {
        {"below the price", 100, 0, false, topUpFrom100, {651, 659}},
        {"a reward below the price", 100, 0, true, topUpFrom100, {651, 659}},
        {"at the price", 750, 0, false, {5, 10}, {5, 10}},
        {"a reward at the price", 900, 0, true, {5, 10}, {5, 10}},
        {"the last vehicle", 0, kRoster - 1, false, {5, 10}, {5, 10}},
        {"a reward on the last vehicle", 0, kRoster - 1, true, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roster f;
        f.load(2, c.total, c.vehicle);  // shown level 3 pays
        std::set<int> seen;
        // Many draws on one state make both ends of the range turn up. It also shows that asking
        // for a bonus does not pay it: if the total rose from 100 to 751, the next draw would be 5
        // or 10 and fall outside the set.
        for (int draw = 0; draw < 200; ++draw) {
            const std::optional<int> amount =
                c.reward ? f.ui().rewardUnlockBonus() : f.ui().levelEndUnlockBonus();
            ASSERT_EQ(amount.has_value(), !c.none);
            if (amount) seen.insert(*amount);
        }
        for (int amount : seen) EXPECT_TRUE(c.amounts.contains(amount)) << amount;
        for (int amount : c.mustCome) EXPECT_TRUE(seen.contains(amount)) << amount;
    }
}

// The top-up brings the next vehicle within reach at this load's price; the loads after it
// must not draw that price up again until the vehicle is bought, and a reward's top-up holds it
// the same way.
TEST(Roster, AnUnlockBonusHoldsTheNextVehiclesPriceUntilItIsBought) {
    const std::pair<const char*, std::function<void(Roster&)>> pays[] = {
        {"the level end",
         [](Roster& f) {
             f.ui().ShowLevelCompleteUI();
             f.runSeconds(4);
         }},
        {"a video's reward",
         [](Roster& f) {
             f.ui().skipLevelClicked();
             f.run(1);
         }},
    };
    for (const auto& [name, pay] : pays) {
        SCOPED_TRACE(name);
        Roster f;
        f.load(2, 100, 1);  // shown level 3 pays; vehicle 2 is next
        const int price = f.ui().vehicleValues[2];
        pay(f);
        const int total = f.prefs().getInt("totalScore", 0);
        ASSERT_GT(total, price);
        ASSERT_LE(total, price + 9);
        for (int load = 0; load < 8; ++load) {
            SCOPED_TRACE("load " + std::to_string(load));
            f.load(3, total, 1);
            EXPECT_EQ(f.ui().vehicleValues[2], price);
            EXPECT_EQ(f.ui().vehilceValueText->text, std::to_string(price));
            EXPECT_EQ(f.face(), f.buyFace);
            EXPECT_TRUE(f.shown(f.ui().buyVehicleBg)) << "the offer";
        }
        f.buy();
        EXPECT_EQ(f.prefs().getInt("totalScore", 0), total - price);
        std::set<int> later;
        for (int load = 0; load < 8; ++load) {
            f.load(3, 5000, 2);
            later.insert(f.ui().vehicleValues[2]);
            later.insert(f.ui().vehicleValues[3]);
        }
        EXPECT_EQ(later, (std::set<int>{700, 710})) << "bought, its price is drawn again";
    }
}

TEST(Roster, ThePreviewShowsTheNextVehicleOrTheComingSoonFace) {
    struct Case {
        int vehicle;  // stored; crafted ones outside the roster count as vehicle 0
        int selected;
        bool last;
    };
    // kRoster itself is the first index past the end, and INT_MIN would overflow in careless
    // arithmetic. All indexes outside 0 to 3 must fall back to vehicle 0.
    const Case cases[] = {{0, 0, false},       {2, 2, false},  {kRoster - 1, kRoster - 1, true},
                          {kRoster, 0, false}, {99, 0, false}, {-1, 0, false},
                          {INT_MIN, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored vehicle " + std::to_string(c.vehicle));
        Roster f;
        f.load(0, 0, c.vehicle);
        EXPECT_EQ(SelectPlayerCar::playerCarNumber, c.selected);
        // The car's type is the vehicle's class, one above its index: stored vehicle 2 drives as
        // type 3.
        EXPECT_EQ(PlayerController::playerCarTypeNumber, c.selected + 1) << "the car on the road";
        EXPECT_EQ(f.previewShown(), !c.last);
        if (c.last) {
            EXPECT_EQ(f.face(), f.soonFace);
            // The last vehicle has no next one, so index c.selected + 1 below would run past the
            // pictures.
            continue;
        }
        EXPECT_EQ(f.preview()->name, "vehicle " + std::to_string(c.selected + 1));
        EXPECT_EQ(f.ui().vehilceValueText->text,
                  std::to_string(f.ui().vehicleValues[c.selected + 1]));
        // The stored total is 0, which reaches no price.
        EXPECT_EQ(f.face(), f.dontBuyFace);
    }
    // Loads by hand because load() would write the three preferences, and this case is about a
    // store that has none of them.
    Roster fresh;
    fresh.e().scenes().load(LoadFirst::kGameplayScene);
    fresh.e().applySceneRequests();
    fresh.wire(fresh.ui());
    fresh.run(2);
    EXPECT_EQ(fresh.ui().vehilceValueText->text, "750") << "a new player's first upgrade";
}

TEST(Roster, ABuyThatCannotBeMadeChangesNothing) {
    struct Case {
        const char* name;
        int total;
        int vehicle;
        const char* control;
        bool message;
    };
    // 749 is one short of the 750 that vehicle 1 costs. The other two rows have plenty of score,
    // so it is the roster's end or the control that stops them, and then no message may appear.
    const Case cases[] = {
        {"too little score", 749, 0, Strings::SELECT_PLAYER_CAR_BTN_RIGHT, true},
        {"the last vehicle", 100000, kRoster - 1, Strings::SELECT_PLAYER_CAR_BTN_RIGHT, false},
        {"a control that steps down", 100000, 1, Strings::SELECT_PLAYER_CAR_BTN_LEFT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roster f;
        f.load(1, c.total, c.vehicle);
        // Taken after the load, so anything the load itself stores is not mistaken for a change
        // made by the buy.
        const auto stored = f.prefs().all();
        // Compared by address at the end: a rebuilt car of the same class would still be a change.
        engine::GameObject* car = &f.car();
        const Picture face = f.face();
        f.buy(c.control);
        f.run(2);
        EXPECT_EQ(f.shown(f.ui().notEnoughMoney), c.message);
        EXPECT_EQ(f.prefs().all(), stored);
        // A second Preferences on the same directory reads the files, so this covers what was
        // written and not just the values in memory.
        EXPECT_EQ(engine::Preferences(f.dir.path()).all(), stored) << "on disk";
        EXPECT_EQ(f.total(), c.total);
        EXPECT_EQ(SelectPlayerCar::playerCarNumber, c.vehicle);
        EXPECT_EQ(&f.car(), car) << "the same car";
        EXPECT_EQ(f.face(), face);
        EXPECT_FALSE(f.blastShown());
        EXPECT_FALSE(f.shown(f.ui().upgradeText));
    }
}

TEST(Roster, APurchaseTakesThePriceAndBuildsTheNextVehicle) {
    struct Case {
        int total;
        int vehicle;
        const char* face;  // for the vehicle after the bought one
    };
    // From 1000, paying 750 leaves 250, too little for the next vehicle. From 5000 it leaves 4250,
    // enough for another. In the third row vehicle 3 is bought, the last one, so the coming-soon
    // face follows.
    const Case cases[] = {{1000, 0, "dont buy"}, {5000, 0, "buy"}, {5000, kRoster - 2, "soon"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " buying vehicle " + std::to_string(c.vehicle + 1));
        // The traffic is one class above the car before the purchase and equal to it after:
        // vehicle 0 is class 1 and meets class 2. The purchase alone must therefore turn the
        // traffic hittable.
        Roster f({.rosterSize = kRoster, .poolSize = 4, .trafficTypes = {c.vehicle + 2}});
        // Level 3 is an offer level at the default cadence of 3, so the test can also see the
        // offer close.
        f.load(3, c.total, c.vehicle);
        ASSERT_TRUE(f.shown(f.ui().buyVehicleBg)) << "the offer";
        // A copy, so the sums below use the prices from before the purchase whatever happens to
        // the table.
        const std::vector<int> prices = f.ui().vehicleValues;
        const int bought = c.vehicle + 1;
        const int left = c.total - prices[bought];
        for (const auto& v : f.traffic().opponents)
            ASSERT_FALSE(v->isHittable) << "traffic a class above";
        // No frame runs between this call and the checks, so the store, the texts, the car and the
        // traffic must all be up to date when it returns.
        f.buy();
        EXPECT_EQ(f.prefs().getInt("playerCarNumber"), bought);
        EXPECT_EQ(f.prefs().getInt("totalScore"), left);
        EXPECT_EQ(f.total(), left);
        EXPECT_EQ(f.ui().score->text, std::to_string(left));
        EXPECT_EQ(f.ui().totalText_start->text, std::to_string(left));
        EXPECT_EQ(SelectPlayerCar::playerCarNumber, bought);
        EXPECT_EQ(PlayerController::playerCarTypeNumber, bought + 1) << "the new car is built";
        for (const auto& v : f.traffic().opponents)
            EXPECT_TRUE(v->isHittable) << "traffic refitted to the new car";
        EXPECT_FALSE(f.shown(f.ui().buyVehicleBg));
        EXPECT_EQ(f.face()->name, c.face);
        EXPECT_TRUE(f.blastShown());
        const bool last = bought == kRoster - 1;
        // After the last vehicle there is nothing more to preview, and the note stays hidden too.
        EXPECT_EQ(f.previewShown(), !last);
        EXPECT_EQ(f.shown(f.ui().upgradeText), !last) << "the note";
        if (!last) {
            EXPECT_EQ(f.preview()->name, "vehicle " + std::to_string(bought + 1));
            EXPECT_EQ(f.ui().vehilceValueText->text, std::to_string(prices[bought + 1]));
        }
        // At a time scale of 0.8, 2 s of game time take 2.5 s of real time, and 0.1 s is margin.
        f.runSeconds(2.0 / 0.8 + 0.1);  // 2 s of game time at the race's time scale
        EXPECT_FALSE(f.shown(f.ui().upgradeText));
        EXPECT_EQ(f.ui().upgradeText->anchoredPosition(), engine::Vec2(0, 150)) << "at rest";
        EXPECT_FALSE(f.blastShown());
    }
}

// The store still says 100 when the run ends with 1000, so a purchase that worked from the stored
// total would be refused, or would lose the 900 points.
TEST(Roster, APurchaseAfterAReturnToTheStartScreenKeepsTheRunsPoints) {
    Roster f;
    f.load(0, 100);
    f.startRace();
    f.run(2);
    ScoreManager::instance->updateTotalScore(900);  // the run's points, not stored yet
    f.ui().showGameOverUI(Strings::CRASH_REDCARS);
    f.runSeconds(3);
    f.ui().GoBackToMainScreen();
    EXPECT_EQ(f.ui().totalText_start->text, "1000");
    EXPECT_EQ(f.face(), f.buyFace) << "the run's points reach the next vehicle";
    f.buy();
    // 100 stored and 900 from the run make 1000, less the price of 750.
    EXPECT_EQ(f.total(), 250);
    EXPECT_EQ(f.prefs().getInt("totalScore"), 250);
    EXPECT_EQ(f.prefs().getInt("playerCarNumber"), 1);
    // Reloads the scene. The screen parts are not wired again, so only the score and the vehicle
    // are checked from here on.
    f.ui().gameOverRestart(0);
    f.run(3);
    EXPECT_EQ(f.total(), 250) << "after the reload";
    EXPECT_EQ(SelectPlayerCar::playerCarNumber, 1);
}

TEST(Roster, APurchaseSurvivesARestartOnTheSameDataDirectory) {
    // Declared outside the block, so the directory outlives the first game and is still there for
    // the second.
    test::TempDir data;
    {
        Roster first({.rosterSize = kRoster, .dataDir = data.path()});
        first.load(0, 800);
        first.buy();
    }
    Roster second({.rosterSize = kRoster, .dataDir = data.path()});
    // load() would overwrite the very values under test, so the scene is loaded without writing
    // any preference.
    second.e().scenes().load(LoadFirst::kGameplayScene);
    second.e().applySceneRequests();
    second.wire(second.ui());
    second.run(2);
    EXPECT_EQ(SelectPlayerCar::playerCarNumber, 1);
    EXPECT_EQ(PlayerController::playerCarTypeNumber, 2);
    // 800 less the price of 750.
    EXPECT_EQ(second.total(), 50);
    EXPECT_EQ(second.preview()->name, "vehicle 2");
}

// A purchase killed at any moment leaves the store before it or after it: never the vehicle
// without its price, nor the price without the vehicle.
TEST(Roster, AKillDuringAPurchaseLeavesTheStoreBeforeOrAfterIt) {
    constexpr int kRuns = 40;
    constexpr int kMaxDelayMicros = 4000;
    // Run 10 waits 3970 microseconds and run 11 wraps round to 367. The 40 runs thus hit 40
    // different moments within the 4 ms instead of creeping forward once.
    constexpr int kDelayStride = 397;
    Roster f;
    f.load(0, 1000);
    for (int run = 0; run < kRuns; ++run) {
        // The child buys in its own copy of the memory, so this process still holds vehicle 0 and
        // 1000. Saving that over what the last child left on disk resets the store.
        f.prefs().setInt("run", run);  // the whole store saved again, as before the purchase
        // The child reports through this pipe that it is about to buy, so the delay counts from
        // the purchase and not from the slower fork.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const char go = 1;
            // _exit() leaves without running the parent's exit handlers or flushing its buffered
            // output a second time.
            if (write(ready[1], &go, 1) != 1) _exit(1);
            f.buy();
            _exit(0);
        }
        // With its own copy of the write end closed, the parent's read returns 0 if the child dies
        // early, instead of waiting for ever.
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        usleep(run * kDelayStride % kMaxDelayMicros);
        // The child may have finished already. Its process id stays taken until waitpid() collects
        // it, so the signal cannot reach another process.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Opened anew after the child is gone, so it reads what is on disk as a restarted game
        // would.
        engine::Preferences stored(f.dir.path());
        const int vehicle = stored.getInt("playerCarNumber");
        const int total = stored.getInt("totalScore");
        // 250 is 1000 less the price of 750. Any other pair means that only half of the purchase
        // was stored.
        EXPECT_TRUE((vehicle == 0 && total == 1000) || (vehicle == 1 && total == 250))
            << "vehicle " << vehicle << " with a total of " << total;
    }
}

// The game's own pictures: one per roster vehicle, each its own model's view.
TEST(Roster, EveryVehicleHasAPictureOfItsOwn) {
    const auto& pictures = content::vehiclePictures();
    // Has to hold before the loop: a roster vehicle without a picture, or the reverse, would put
    // the two lists out of step.
    ASSERT_EQ(pictures.size(), content::gameplayTemplates().playerRoster.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const engine::Texture& p = *pictures[i];
        ASSERT_GT(p.width, p.height) << p.name;
        EXPECT_EQ(p.pixel(0, 0).a, 0.0f) << "round corners";
        EXPECT_EQ(p.pixel(p.width / 2, p.height / 2).a, 1.0f);
        // Comparing with the earlier pictures only covers each pair once, and their pixels were
        // already read in their own turn.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(p.pixels == pictures[j]->pixels) << p.name << " and " << pictures[j]->name;
    }
    // Painted when first drawn, and again the same once the renderer has let them go.
    const engine::Texture& first = *pictures.front();
    // Must be a copy, because forgetPixels() drops the original and the repainted picture is
    // compared with this one.
    const std::vector<std::uint8_t> painted = first.pixels;
    first.forgetPixels();
    EXPECT_FALSE(first.painted());
    first.paint();
    EXPECT_EQ(first.pixels, painted);
}

}  // namespace
