/*
 * Assembles UI objects from a few small steps. element() and fill() create a child with its
 * rectangle, image() puts a picture on an existing object, and text(), button(), iconButton() and
 * slider() combine these into finished controls. A control's background sits on the same object as
 * its Button or Slider component, with captions, icons and fills as children that ignore raycasts.
 * The references returned let the caller go on adjusting what was built.
 */
#include "content/scenes/UiKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UiSystem.h"
#include "flow/ZelcanvasScaler.h"

namespace content::ui {

namespace {
constexpr engine::Vec4 kTextShadow{0.0f, 0.0f, 0.0f, 0.6f};
// The y axis points up, so the shadow falls to the right and below.
constexpr engine::Vec2 kShadowOffset{3.0f, -3.0f};
constexpr float kHandleWidth = 48.0f;
constexpr float kCaptionShare = 0.42f;  // of the button's height
constexpr float kIconShare = 0.58f;     // of a round button's diameter
}  // namespace

engine::GameObject& canvas(engine::Engine& e, const std::string& name, int sortOrder) {
    engine::GameObject& o = e.createObject(name);
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

engine::GameObject& element(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                            engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& o = e.createObject(name, &parent);
    engine::RectTransform& r = engine::RectTransform::require(o);
    r.sizeDelta = size;
    r.setAnchoredPosition(position);
    return o;
}

// Takes its rectangle from the parent instead of a fixed position and size, so it covers whatever
// area the parent has.
engine::GameObject& fill(engine::Engine& e, const std::string& name, engine::GameObject& parent) {
    engine::GameObject& o = e.createObject(name, &parent);
    engine::RectTransform::require(o).stretchToParent();
    return o;
}

engine::Image& image(engine::GameObject& o, engine::Vec4 color,
                     std::shared_ptr<const engine::Texture> texture) {
    engine::Image& img = o.addComponent<engine::Image>();
    img.color = color;
    // Without a texture the image keeps the sprite it was created with, and only the colour is
    // set.
    if (texture) img.setTexture(std::move(texture));
    return img;
}

engine::Image& image(engine::GameObject& o, engine::Vec4 color, engine::Sprite sprite) {
    engine::Image& img = o.addComponent<engine::Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

engine::Text& text(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                   engine::Vec2 position, engine::Vec2 size, const std::string& label, int fontSize,
                   engine::Vec4 color, bool bold, engine::TextAnchor alignment, bool shadow) {
    engine::GameObject& o = element(e, name, parent, position, size);
    engine::Text& t = o.addComponent<engine::Text>();
    t.text = label;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = alignment;
    t.raycastTarget = false;
    // The shadow is a second component on the text's own object, so plain text returns before it
    // is added.
    if (!shadow) return t;
    auto& outline = o.addComponent<engine::Outline>();
    outline.effectColor = kTextShadow;
    outline.effectDistance = kShadowOffset;
    return t;
}

engine::Button& button(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                       engine::Vec2 position, engine::Vec2 size, const std::string& label,
                       engine::Vec4 face) {
    engine::GameObject& o = element(e, name, parent, position, size);
    image(o, face, pillSprite());
    // The font size is cut to a whole number: a button 90 high gives 37.8, so 37.
    engine::Text& caption =
        text(e, name + "Label", o, {0, 0}, size, label, static_cast<int>(size.y * kCaptionShare),
             kInk, true, engine::TextAnchor::MiddleCenter, false);
    engine::RectTransform::require(caption.gameObject()).stretchToParent();
    // text() has turned raycasts off for the caption, so a press on the label lands on the face
    // image of this object.
    return o.addComponent<engine::Button>();
}

engine::Button& iconButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                           engine::Vec2 position, float diameter, Icon icon, engine::Vec4 face) {
    engine::GameObject& o = element(e, name, parent, position, {diameter, diameter});
    image(o, face, discSprite());
    // A button 100 across gets an icon 58 by 58 at its centre.
    engine::GameObject& mark =
        element(e, name + "Icon", o, {0, 0}, engine::Vec2(diameter * kIconShare));
    image(mark, kWhite, iconSprite(icon)).raycastTarget = false;
    return o.addComponent<engine::Button>();
}

ZelcanvasScaler& scaleToScreen(engine::GameObject& layout) {
    // Each call adds another scaler, so call this once per layout.
    auto& scaler = layout.addComponent<ZelcanvasScaler>();
    scaler.matchScreenShape = true;
    return scaler;
}

engine::Slider& slider(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                       engine::Vec2 position, engine::Vec2 size, float min, float max,
                       float value) {
    engine::GameObject& o = element(e, name, parent, position, size);
    image(o, kShade, pillSprite());
    engine::GameObject& fillArea = fill(e, "Fill", o);
    // A press on the filled part goes through to the track image behind it.
    image(fillArea, kAccent, pillSprite()).raycastTarget = false;
    // The handle is taller than the track: 52 for a track 40 high.
    engine::GameObject& handle = element(e, "Handle", o, {0, 0}, {kHandleWidth, size.y * 1.3f});
    image(handle, kWhite, roundedRectSprite());
    engine::Slider& s = o.addComponent<engine::Slider>();
    s.fillRect = &engine::RectTransform::require(fillArea);
    s.handleRect = &engine::RectTransform::require(handle);
    // The range comes before the value, so the value is placed within the final limits; setting it
    // without notifying keeps listeners from taking the starting value for a change by the player.
    s.setMinValue(min);
    s.setMaxValue(max);
    s.setValueWithoutNotify(value);
    return s;
}

}  // namespace content::ui
