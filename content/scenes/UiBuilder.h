#pragma once
// Small helpers the scene builders use to lay out interface elements, in reference pixels of the
// 1080x1920 canvas (y up). Every label that shows words names a localisation key.

#include <string>

#include <glm/glm.hpp>

namespace rr {

class BackTarget;
class Button;
class GameObject;
class Image;
class SwitchFace;
class Text;

namespace ui {

inline const glm::vec4 kInk{0.11f, 0.17f, 0.23f, 1.0f};    // the art's outline navy
inline const glm::vec4 kWater{0.12f, 0.42f, 0.55f, 1.0f};  // stream teal
inline const glm::vec4 kCard{0.97f, 0.95f, 0.88f, 1.0f};   // panel cream
// Where a card's content may go: inside its frame's stitched inner rule (left, bottom, right, top,
// in reference pixels, as the panel drawing's rims are drawn on any card taller and wider than 120).
inline const glm::vec4 kCardInner{24.0f, 34.0f, 26.0f, 24.0f};
inline const glm::vec4 kAccept{0.20f, 0.72f, 0.45f, 1.0f};  // confirm green
inline const glm::vec4 kWarm{1.0f, 0.78f, 0.22f, 1.0f};     // elixir gold
inline const glm::vec4 kShade{0.02f, 0.06f, 0.09f, 0.6f};   // dims what lies behind a panel

// The orders of the layers panels open in: screens (options, shop) over every canvas of a scene,
// alerts over screens, and the fade overlay over everything.
inline constexpr int kScreenLayer = 100;
inline constexpr int kAlertLayer = 200;

// Makes `panel` a layer of its own at `order`: drawn over, and taking every press from, what lies
// beneath it while it is open. The back key presses `back` while it is on top (none: the key stops
// there and does nothing).
BackTarget& Layer(GameObject& panel, int order, Button* back = nullptr);
// The button the back key presses while `panel` (a layer) is on top.
void BackPresses(GameObject& panel, Button& back);

// An element anchored at a point of its parent (0..1), of a fixed size.
GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size);
// An element that fills its parent.
GameObject& Fill(GameObject& parent, const std::string& name);
Image& AddImage(GameObject& object, glm::vec4 color, const std::string& sprite = "");

// The interface kit: light drawings (content/art/interface) that the colour given tints, nine-sliced
// so they stretch to any size with their rims and round ends whole. Before the interface package has
// loaded (the consent prompt) they are drawn as plain tinted rectangles.
// A pill: every button's face, and the small dark counters and backs at the screen's edges.
Image& PillImage(GameObject& object, glm::vec4 color);
// A framed card with a shadow: alerts, the game-over card, the shop's offers.
Image& PanelImage(GameObject& object, glm::vec4 color);
// A rounded bar: the countdown's and the loading bar's track.
Image& BarImage(GameObject& object, glm::vec4 color);
// A label showing the text of a localisation key.
Text& KeyLabel(GameObject& parent, const std::string& name, const std::string& key, glm::vec2 anchor,
               glm::vec2 size, int fontSize, glm::vec4 color = glm::vec4(1.0f));
// A label whose text is set by code (numbers, the game's name).
Text& PlainLabel(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                 glm::vec2 size, int fontSize, glm::vec4 color = glm::vec4(1.0f));
// Gives `toggle` the kit's switch: a track with its knob at the end of the state shown, and `word`
// (its ON/OFF label) beside the knob. It starts off; its owner shows the stored state.
SwitchFace& SwitchLook(GameObject& toggle, Text& word);
// A coloured pill button with a localised caption, kept on one line (shrunk to fit where needed).
Button& KeyButton(GameObject& parent, const std::string& name, const std::string& key, glm::vec2 anchor,
                  glm::vec2 size, glm::vec4 color);
// A full-screen shade with a card in the middle: the common shape of the game's alerts, each on the
// alert layer. The back key does nothing on it until `BackPresses` names its button.
GameObject& AlertPanel(GameObject& canvas, const std::string& name, glm::vec2 cardSize, GameObject*& card);

}  // namespace ui
}  // namespace rr
