#pragma once
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "race/FeverModeValue.h"

// The fever look table, one record per streak level (record 0 the normal look), and the
// change of level: the three colours fade over a second, everything else switches at once.
class FeverModeValues : public engine::Component {
public:
    static constexpr float kColorFadeSeconds = 1.0f;

    std::vector<FeverModeValue> values;
    static inline engine::Ref<FeverModeValues> instance;

    // Applies record `index`; an index past the table changes nothing. While a level is held
    // every change applies the held one instead.
    void SetFeverMode(int index);
    // Holds the look at record `index` from now on (for pictures of it), applied at once.
    void holdFeverMode(int index);
    void ColorUpdated_Spdparticle(int index, float dur);
    void ColorUpdated_Particle(int index, float dur);
    void ColorUpdated_SkyBox(int index, float dur);
    void OnColorUpdated_Spdparticle(const engine::Vec4& color);
    void OnColorUpdated_Particle(const engine::Vec4& color);
    void OnColorUpdated_skyBox(const engine::Vec4& color);

protected:
    void onCreate() override { instance = this; }
    // The reduce-motion switch takes the rain, blur and speed lines off (or back) at once.
    void onUpdate() override;

private:
    int shownIndex_ = 0;
    bool shownReduced_ = false;
    int heldLevel_ = -1;  // none
    void fade(engine::GameObject& on, const engine::Vec4& from, const engine::Vec4& to, float dur,
              std::function<void(const engine::Vec4&)> write);
};
