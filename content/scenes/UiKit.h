#pragma once
// Small builders for the interface layouts of the scenes. Positions and sizes are in pixels of
// the reference screen (1080 x 1920); an element is anchored at its parent's centre unless said.
#include <string>

#include "content/scenes/UiTextures.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class ZelcanvasScaler;

namespace content::ui {

// The game's interface colours.
inline constexpr engine::Vec4 kInk{0.08f, 0.09f, 0.16f, 1.0f};
inline constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Vec4 kAccent{1.0f, 0.78f, 0.18f, 1.0f};
inline constexpr engine::Vec4 kShade{0.05f, 0.06f, 0.12f, 0.55f};
// Opaque, so a card opened over another (settings over the pause menu) hides it whole.
inline constexpr engine::Vec4 kCard{0.99f, 0.98f, 0.95f, 1.0f};
inline constexpr engine::Vec4 kSky{0.2f, 0.62f, 1.0f, 1.0f};
inline constexpr engine::Vec4 kGo{0.25f, 0.84f, 0.42f, 1.0f};
inline constexpr engine::Vec4 kDanger{0.98f, 0.27f, 0.3f, 1.0f};
inline constexpr engine::Vec4 kMuted{0.72f, 0.75f, 0.82f, 1.0f};

engine::GameObject& canvas(engine::Engine& e, const std::string& name, int sortOrder);
// An element of `size` at `position`; with no parent it is laid out against the screen.
engine::GameObject& element(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                            engine::Vec2 position, engine::Vec2 size);
// An element stretched over its parent.
engine::GameObject& fill(engine::Engine& e, const std::string& name, engine::GameObject& parent);
engine::Image& image(engine::GameObject& o, engine::Vec4 color,
                     std::shared_ptr<const engine::Texture> texture = nullptr);
engine::Image& image(engine::GameObject& o, engine::Vec4 color, engine::Sprite sprite);
engine::Text& text(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                   engine::Vec2 position, engine::Vec2 size, const std::string& label, int fontSize,
                   engine::Vec4 color = kWhite, bool bold = true,
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                   bool shadow = true);
// A rounded, outlined label button.
engine::Button& button(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                       engine::Vec2 position, engine::Vec2 size, const std::string& label,
                       engine::Vec4 face);
// A round button showing a white icon on a disc of `face`.
engine::Button& iconButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                           engine::Vec2 position, float diameter, Icon icon, engine::Vec4 face);
// Adds the layout scaler to a full-screen layout, matching the width on screens at least as
// tall as the reference and the height on wider ones, so everything stays on screen.
ZelcanvasScaler& scaleToScreen(engine::GameObject& layout);
// A horizontal slider with a track, a fill and a handle.
engine::Slider& slider(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                       engine::Vec2 position, engine::Vec2 size, float min, float max, float value);

}  // namespace content::ui
