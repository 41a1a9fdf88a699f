// What a new player must be able to read on every screen.
#include <gtest/gtest.h>

#include "GameScreen.h"
#include "effects/EmojiManager.h"

namespace {

using test::GameScreen;

TEST(Reading, Measure) {
    for (engine::Vec2 size : test::kScreenSizes) {
        for (int car = 0; car < 9; ++car) {
            GameScreen g(size, [car](engine::Preferences& p) { p.setInt("playerCarNumber", car); });
            engine::GameObject* holder = EmojiManager::emojiManagerInstance->emojidDisplayerTransform.get();
            const engine::Rect c = g.onScreen(GameScreen::worldBox(g.playerCar(), holder));
            const engine::Rect s = g.rect("StartButton");
            printf("%gx%g car %d: car y %g..%g x %g..%g  start y %g..%g\n", size.x, size.y, car, c.min.y, c.max.y, c.min.x, c.max.x, s.min.y, s.max.y);
        }
    }
}

}  // namespace
