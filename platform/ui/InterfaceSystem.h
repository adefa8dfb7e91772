#pragma once
// The interface's side of input and layout: it walks the live canvases in drawing order, places
// their elements on the screen, answers whether a point is over an element that takes presses,
// presses and clicks buttons, drags sliders, and keeps the selected element (the last one pressed).
// It handles the frame's pointer input, and hands the back key to the topmost element that answers
// it (BackTarget), before any game behaviour runs. What is drawn over an element takes its presses:
// taps, the confirm key and drags all go to the topmost element only. The keys that move the focus
// are its FocusNavigator's.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"

namespace rr {

class Button;
class Input;
class Slider;
class Trace;
struct Screen;

class InterfaceSystem {
public:
    InterfaceSystem() { canvases.reserve(16); }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Buttons and sliders call these when they go off, so no press outlives its element.
    void Forget(const Component& element);

    void ProcessInput(const Input& input, const Screen& screen);
    // Moves the last clicked button's bounce on by this frame's real time (the game clock may stand).
    void Animate(float realSeconds);
    // Raised at every click of a button, by a pointer or a key, before the button's own onClick.
    Event<Button&> onButtonClick;
    bool IsOver(glm::vec2 screenPoint) const;
    // Whether a press at that point reaches `element`: nothing drawn over it takes the press there (the
    // topmost taker is the element itself, one of its children or one of its parents, or there is none).
    bool Reaches(glm::vec2 screenPoint, const GameObject& element) const;
    GameObject* Selected() const { return selected; }
    // The element the focus ring is drawn around now (none while a pointer is in use).
    GameObject* FocusRingTarget() const { return navigator.RingTarget(); }
    GameObject* Focused() const { return navigator.Focused(); }
    // A run claims Left and Right for its lanes while it plays; over it they move the focus only
    // while a panel is open.
    void ClaimLaneKeys() { ++laneKeyClaims; }
    void ReleaseLaneKeys() { laneKeyClaims = laneKeyClaims > 0 ? laneKeyClaims - 1 : 0; }
    // True in a frame whose back key an element answered; whoever else reads the key leaves it alone.
    bool BackTaken() const { return backTaken; }

    // Centre of the element at an object path, normalised with y from the top; none when the
    // element is missing or switched off.
    std::optional<glm::vec2> ElementCentre(std::string_view path, const Screen& screen) const;
    // Centre of an element in viewport terms (0..1, y up), as a camera turns into a world point; none
    // when it is switched off.
    std::optional<glm::vec2> ViewportCentre(const GameObject& element, const Screen& screen) const;
    // The element's screen rectangle (pixels, y up) and its canvas scale; none when switched off.
    std::optional<std::pair<UiRect, float>> ElementRect(const GameObject& element,
                                                        const Screen& screen) const;
    // Lets go of the pressed button without a click: a drag that began on it has become a scroll.
    void CancelPress();
    // A "ui" trace line for every active element that takes a press, then a "focus" line.
    void Dump(Trace& trace, const Screen& screen) const;

    // Visits every active element in drawing order with its screen rectangle (pixels, y up) and the
    // canvas scale (screen pixels per reference pixel).
    template <typename F>
    void Visit(glm::vec2 screen, F&& visit) const {
        for (const Canvas* canvas : canvases) {
            float scale = 1.0f;
            UiRect area = canvas->Area(screen, scale);
            GameObject& root = canvas->gameObject();
            visit(root, UiRect{area.min * scale, area.size * scale}, scale);
            for (const auto& child : root.Children()) {
                VisitObject(*child, area, scale, visit);
            }
        }
    }

    const std::vector<Canvas*>& Canvases() const { return canvases; }

private:
    template <typename F>
    static void VisitObject(GameObject& object, const UiRect& parent, float scale, F& visit) {
        // A nested canvas is visited in its own sorting order, not as part of this tree.
        if (!object.activeInHierarchy()) {
            return;
        }
        if (const Canvas* layer = object.GetComponent<Canvas>(); layer != nullptr && layer->enabled()) {
            return;
        }
        const RectTransform* rt = object.GetComponent<RectTransform>();
        UiRect local = rt != nullptr ? rt->Place(parent) : parent;
        visit(object, UiRect{local.min * scale, local.size * scale}, scale);
        for (const auto& child : object.Children()) {
            VisitObject(*child, local, scale, visit);
        }
    }

    GameObject* TopHit(glm::vec2 screenPoint, glm::vec2 screen) const;
    bool ReachesAt(glm::vec2 point, const GameObject& element, glm::vec2 screen) const;
    bool ReachesCentre(const GameObject& element, glm::vec2 screen) const;
    std::optional<std::pair<UiRect, float>> FindRect(const GameObject& element, glm::vec2 screen) const;
    void AnswerBack(const Screen& screen);
    void Click(Button& button);

    std::vector<Canvas*> canvases;  // by sorting order, then registration
    Button* pressedButton = nullptr;
    Button* bouncing = nullptr;  // the one button whose bounce plays
    Slider* draggedSlider = nullptr;
    UiRect draggedRect;
    GameObject* selected = nullptr;
    bool backTaken = false;
    FocusNavigator navigator;
    int laneKeyClaims = 0;
    glm::vec2 lastScreen{1080.0f, 1920.0f};
};

}  // namespace rr
