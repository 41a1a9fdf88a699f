// The fields game components offer to the debug panel's sliders: offered and taken back with
// their components, never left pointing into a freed one.
#include <gtest/gtest.h>

#include "engine/DebugTuning.h"
#include "engine/Engine.h"

namespace {

class Tuned : public engine::Component {
public:
    float speed = 1.0f;
    float grip = 2.0f;

protected:
    void onCreate() override {
        auto& tuning = gameObject().engine().system<engine::DebugTuning>();
        tuning.offer(*this, "speed", speed, 0.0f, 10.0f);
        tuning.offer(*this, "grip", grip, 5.0f, 0.0f);  // a range given high to low
    }
};

TEST(DebugTuning, FieldsLiveAsLongAsTheirComponent) {
    engine::Engine e({});
    auto& tuning = e.system<engine::DebugTuning>();
    engine::GameObject& a = e.createObject("a");
    Tuned& first = a.addComponent<Tuned>();
    Tuned& second = e.createObject("b").addComponent<Tuned>();
    ASSERT_EQ(tuning.fields().size(), 4u);
    const engine::DebugTuning::Field& f = tuning.fields()[1];
    EXPECT_EQ(f.name, "grip");
    EXPECT_EQ(f.value, &first.grip);
    EXPECT_EQ(f.min, 0.0f);
    EXPECT_EQ(f.max, 5.0f);
    // The slider writes straight into the component.
    *tuning.fields()[0].value = 7.5f;
    EXPECT_EQ(first.speed, 7.5f);

    // Offering a name again moves its range; it adds no second slider.
    tuning.offer(first, "speed", first.speed, 0.0f, 20.0f);
    ASSERT_EQ(tuning.fields().size(), 4u);
    EXPECT_EQ(tuning.fields()[0].max, 20.0f);

    // A destroyed component keeps its sliders until it is freed at the end of the frame.
    e.destroy(a);
    EXPECT_EQ(tuning.fields().size(), 4u);
    e.runFrame(1.0 / 60.0);
    ASSERT_EQ(tuning.fields().size(), 2u);
    EXPECT_EQ(tuning.fields()[0].value, &second.speed);

    tuning.withdraw(second);
    EXPECT_TRUE(tuning.fields().empty());
}

// Races make and free their tuned components one after another; nothing reads the fields in a
// headless run, and yet none of a freed component's is kept past its frame.
TEST(DebugTuning, AFreedComponentsFieldsGoAtTheEndOfItsFrameWithoutBeingAskedFor) {
    engine::Engine e({});
    auto& tuning = e.system<engine::DebugTuning>();
    for (int race = 0; race < 50; ++race) {
        engine::GameObject& o = e.createObject("race");
        o.addComponent<Tuned>();
        e.runFrame(1.0 / 60.0);
        EXPECT_EQ(tuning.heldFields(), 2u);
        e.destroy(o);
        e.runFrame(1.0 / 60.0);
        EXPECT_EQ(tuning.heldFields(), 0u);
    }
}

}  // namespace
