/*
 * Builds interface elements by creating child objects and adding components to them, and hands
 * back references so the caller can adjust the result. Element and Fill make the positioned
 * objects that the rest build on; the image helpers then give an object its face. KeyLabel and
 * PlainLabel both go through Label, which decides wrapping and rim, so the two kinds of label look
 * alike. KeyButton and AlertPanel combine these pieces. Nothing is kept here between calls: the
 * created objects hang under the parent passed in.
 */
#include "content/scenes/UiBuilder.h"

#include "game/localization/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SlicedLook.h"
#include "platform/ui/SwitchFace.h"
#include "platform/ui/Text.h"

namespace rr::ui {

BackTarget& Layer(GameObject& panel, int order, Button* back) {
    panel.AddComponent<Canvas>().sortingOrder = order;
    auto& target = panel.AddComponent<BackTarget>();
    target.button = back;
    return target;
}

void BackPresses(GameObject& panel, Button& back) {
    // A panel that was never given to Layer has no BackTarget, and the call then changes nothing,
    // so Layer has to come first.
    if (auto* target = panel.GetComponent<BackTarget>()) {
        target->button = &back;
    }
}

GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors share one point, so sizeDelta is the element's whole size and does not follow
    // the parent's.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return object;
}

GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

Image& AddImage(GameObject& object, glm::vec4 color, const std::string& sprite) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Image& PillImage(GameObject& object, glm::vec4 color) {
    return kit::kPill.Apply(object.AddComponent<Image>(), color);
}

Image& PanelImage(GameObject& object, glm::vec4 color) {
    return kit::kPanel.Apply(object.AddComponent<Image>(), color);
}

Image& BarImage(GameObject& object, glm::vec4 color) {
    return kit::kBar.Apply(object.AddComponent<Image>(), color);
}

SwitchFace& SwitchLook(GameObject& toggle, Text& word) {
    auto& face = toggle.AddComponent<SwitchFace>();
    // Drawn whole: the drawings are the switch's own shape, not tinted.
    face.track = &AddImage(toggle, glm::vec4(1.0f), "UiSwitchOff");
    // `word` needs a RectTransform on its own object, as labels made through Element have.
    face.word = word.gameObject().GetComponent<RectTransform>();
    face.onSprite = "UiSwitchOn";
    face.offSprite = "UiSwitchOff";
    // Comes last, once the track, the word and both sprites are set for it to work with.
    face.Show(false);
    return face;
}

namespace {

Text& Label(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
            glm::vec2 size, int fontSize, glm::vec4 color) {
    GameObject& object = Element(parent, name, anchor, size);
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    // A box too short for two lines of its text holds one: a longer text shrinks to fit it, centred
    // as it is laid out, rather than wrap a word out of the box.
    constexpr float kLineHeight = 1.2f;  // the fonts' line spacing, in font sizes
    // At font size 40 the limit is 96: a box 80 tall is held to one line, while one 100 tall keeps
    // the Text's own wrapping.
    if (size.y < 2.0f * kLineHeight * static_cast<float>(fontSize)) {
        label.wrap = false;
        label.shrinkLimit = 0.6f;
    }
    // Only red is tested: white and kWarm (1.0) get the rim, kInk (0.11) and kAccept (0.20) do
    // not.
    if (color.r > 0.5f) {
        // Light words on the water read better with the art's navy rim.
        object.AddComponent<Outline>().effectColor = kInk;
        object.AddComponent<Shadow>().effectColor = {0.0f, 0.0f, 0.0f, 0.35f};
    }
    return label;
}

}  // namespace

Text& KeyLabel(GameObject& parent, const std::string& name, const std::string& key, glm::vec2 anchor,
               glm::vec2 size, int fontSize, glm::vec4 color) {
    Text& label = Label(parent, name, "", anchor, size, fontSize, color);
    // The label starts empty because its words come from the key, not from a string passed in.
    label.gameObject().AddComponent<LocalizedText>().key = key;
    return label;
}

Text& PlainLabel(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                 glm::vec2 size, int fontSize, glm::vec4 color) {
    return Label(parent, name, text, anchor, size, fontSize, color);
}

// Caption measures follow from `size`: a 400 x 100 button gets a 350 x 80 caption box and font
// size 42. The font size is cut to a whole number, so a height of 90 gives 37.
Button& KeyButton(GameObject& parent, const std::string& name, const std::string& key, glm::vec2 anchor,
                  glm::vec2 size, glm::vec4 color) {
    GameObject& object = Element(parent, name, anchor, size);
    PillImage(object, color);
    auto& button = object.AddComponent<Button>();
    // Inside the pill's round ends, on one line: a long word shrinks rather than wraps.
    Text& caption = KeyLabel(object, "Label", key, {0.5f, 0.5f}, {size.x - size.y * 0.5f, size.y * 0.8f},
                             static_cast<int>(size.y * 0.42f));
    caption.bold = true;
    // Holds for every button, whatever Label chose from the box's height.
    caption.wrap = false;
    caption.shrinkLimit = 0.6f;
    return button;
}

// Returns the whole panel and sets `card` to the framed child, where the alert's content goes.
// Whatever `card` pointed to before is overwritten.
GameObject& AlertPanel(GameObject& canvas, const std::string& name, glm::vec2 cardSize, GameObject*& card) {
    GameObject& panel = Fill(canvas, name);
    Layer(panel, kAlertLayer);
    // The shade is the panel's own image, so it fills the canvas and the card, a child, is drawn
    // over it.
    AddImage(panel, kShade);
    card = &Element(panel, "Card", {0.5f, 0.5f}, cardSize);
    PanelImage(*card, kCard);
    return panel;
}

}  // namespace rr::ui
