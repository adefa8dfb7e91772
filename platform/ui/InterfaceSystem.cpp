/*
 * Routes each frame's pointer and key input to the interface's elements, and answers where they
 * stand on the screen and what covers them. Nearly everything rests on Visit, whose drawing order
 * makes the last match the topmost: TopHit and AnswerBack overwrite their result as they walk,
 * while the lookups by path or object keep the first match. ProcessInput handles press, slider
 * drag, focus keys, back key and release in that order, and taps, Confirm and Back all end in
 * Click. Pointers to pressed, dragged, bouncing and selected elements live on between frames, so
 * Forget and Unregister have to run before those elements are gone.
 */
#include "platform/ui/InterfaceSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/Trace.h"
#include "platform/input/Input.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

glm::vec2 ScreenSize(const Screen& screen) {
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// Colour plays no part here: a fully transparent image with raycastTarget set still takes the
// press. An image that is disabled or not a target leaves the decision to the object's text.
bool TakesPointer(const GameObject& object) {
    const Image* image = object.GetComponent<Image>();
    if (image != nullptr && image->enabled() && image->raycastTarget) {
        return true;
    }
    const Text* text = object.GetComponent<Text>();
    return text != nullptr && text->enabled() && text->raycastTarget;
}

// True when `a` is `b` itself or lies anywhere beneath it; the order of the arguments matters.
bool IsInLine(const GameObject& a, const GameObject& b) {
    for (const GameObject* at = &a; at != nullptr; at = at->parent()) {
        if (at == &b) {
            return true;
        }
    }
    return false;
}

// Keeps three decimals for the trace, so 0.33333 becomes 0.333.
double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

void InterfaceSystem::Register(Canvas& canvas) {
    // upper_bound places a canvas after those of equal order, so of two with the same sortingOrder
    // the later registered one is drawn on top. Adding order 5 to 0, 5, 9 gives 0, 5, 5, 9 with
    // the new one third.
    auto at = std::upper_bound(canvases.begin(), canvases.end(), canvas.sortingOrder,
                               [](int order, const Canvas* c) { return order < c->sortingOrder; });
    canvases.insert(at, &canvas);
}

void InterfaceSystem::Unregister(Canvas& canvas) {
    std::erase(canvases, &canvas);
    // The selection may belong to another canvas that stays open, so it is dropped only once its
    // own object is no longer active.
    if (selected != nullptr && !selected->activeInHierarchy()) {
        selected = nullptr;
    }
    navigator.Forget(canvas.gameObject());
}

void InterfaceSystem::Forget(const Component& element) {
    if (pressedButton == &element) {
        pressedButton = nullptr;
    }
    if (draggedSlider == &element) {
        draggedSlider = nullptr;
    }
    if (bouncing == &element) {
        bouncing = nullptr;
    }
    if (selected == &element.gameObject()) {
        selected = nullptr;
    }
    navigator.Forget(element.gameObject());
}

GameObject* InterfaceSystem::TopHit(glm::vec2 point, glm::vec2 screen) const {
    GameObject* hit = nullptr;
    Visit(screen, [&](GameObject& object, const UiRect& rect, float) {
        if (rect.Contains(point) && TakesPointer(object)) {
            hit = &object;  // later in drawing order is on top
        }
    });
    return hit;
}

bool InterfaceSystem::IsOver(glm::vec2 point) const {
    return TopHit(point, lastScreen) != nullptr;
}

bool InterfaceSystem::Reaches(glm::vec2 point, const GameObject& element) const {
    return ReachesAt(point, element, lastScreen);
}

// With no taker at the point nothing is in the way, which counts as reaching. Both directions are
// tested because the hit may be a label inside the element or a panel that holds it.
bool InterfaceSystem::ReachesAt(glm::vec2 point, const GameObject& element, glm::vec2 screen) const {
    const GameObject* hit = TopHit(point, screen);
    return hit == nullptr || IsInLine(*hit, element) || IsInLine(element, *hit);
}

// Only the centre is tested, so an element covered just at its edge still counts as reached. One
// that the walk doesn't visit has no rectangle and gives false.
bool InterfaceSystem::ReachesCentre(const GameObject& element, glm::vec2 screen) const {
    std::optional<std::pair<UiRect, float>> placed = FindRect(element, screen);
    return placed && ReachesAt(placed->first.centre(), element, screen);
}

void InterfaceSystem::ProcessInput(const Input& input, const Screen& screen) {
    // Kept for IsOver and Reaches, which are given no screen; before the first call here they work
    // with the header's starting size.
    lastScreen = ScreenSize(screen);
    glm::vec2 point = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        // The topmost taker is found first and its parents are searched from there, so a press on
        // a button's label finds the button. What lies beneath the hit in another branch gets
        // nothing, even when no button, slider or trigger answers.
        GameObject* hit = TopHit(point, lastScreen);
        Button* button = hit != nullptr ? hit->GetComponentInParent<Button>() : nullptr;
        Slider* slider = hit != nullptr ? hit->GetComponentInParent<Slider>() : nullptr;
        if (button != nullptr && button->isActiveAndEnabled() && button->interactable) {
            pressedButton = button;
            button->pressed = true;
            selected = &button->gameObject();
        } else if (slider != nullptr && slider->isActiveAndEnabled() && slider->interactable) {
            draggedSlider = slider;
            selected = &slider->gameObject();
            // The rectangle is stored once, at the press, and the whole drag is measured against
            // it.
            Visit(lastScreen, [&](GameObject& object, const UiRect& rect, float) {
                if (&object == &slider->gameObject()) {
                    draggedRect = rect;
                }
            });
        } else if (auto* trigger = hit != nullptr ? hit->GetComponentInParent<PointerDownTrigger>() : nullptr;
                   trigger != nullptr && trigger->isActiveAndEnabled()) {
            trigger->onPointerDown.Raise();
        }
        navigator.PointerPressed(pressedButton != nullptr ? &pressedButton->gameObject() : nullptr);
    }
    // The press frame already sets the value, so a tap on the track moves the slider at once. The
    // release frame counts too, so the final position is not lost. With the track starting at x
    // 200 and 400 wide, a pointer at 300 gives t = 0.25, which is 2.5 on a range of 0 to 10; past
    // the ends t stays at 0 or 1.
    if (draggedSlider != nullptr && (input.GetMouseButton(0) || input.GetMouseButtonUp(0))) {
        float t = draggedRect.size.x > 0 ? (point.x - draggedRect.min.x) / draggedRect.size.x : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        draggedSlider->SetValue(draggedSlider->minValue +
                                (draggedSlider->maxValue - draggedSlider->minValue) * t);
    }
    if (Button* confirmed = navigator.Update(*this, input, lastScreen, laneKeyClaims == 0)) {
        // Set before the click, so its listeners already see the new selection.
        selected = &confirmed->gameObject();
        Click(*confirmed);
    }
    // Cleared on every call, so the answer holds until the next ProcessInput.
    backTaken = false;
    if (input.GetKeyDown(Key::Back)) {
        AnswerBack(screen);
    }
    if (input.GetMouseButtonUp(0)) {
        draggedSlider = nullptr;
        if (Button* button = pressedButton) {
            // Let go before Click runs, so listeners find no press under way. The click needs the
            // release to land on the same button, still interactable: sliding off and letting go
            // does nothing, and after CancelPress there is no button here to click.
            pressedButton = nullptr;
            button->pressed = false;
            GameObject* hit = TopHit(point, lastScreen);
            if (hit != nullptr && hit->GetComponentInParent<Button>() == button && button->interactable) {
                Click(*button);
            }
        }
    }
}

void InterfaceSystem::Animate(float realSeconds) {
    if (bouncing != nullptr) {
        bouncing->sinceClick += realSeconds;
        // The bounce is dropped only when the scale is exactly 1 and the button isn't held down.
        if (bouncing->PressScale() == 1.0f && !bouncing->pressed) {
            bouncing = nullptr;
        }
    }
}

void InterfaceSystem::Click(Button& button) {
    if (bouncing != nullptr && bouncing != &button) {
        bouncing->sinceClick = 1.0f;  // one bounce at a time; the older one ends at rest
    }
    bouncing = &button;
    button.sinceClick = 0.0f;
    // The button is used again after this event for its own onClick, so listeners here must leave
    // it alive.
    onButtonClick.Raise(button);
    button.onClick.Raise();
}

void InterfaceSystem::AnswerBack(const Screen& screen) {
    BackTarget* top = nullptr;
    Visit(ScreenSize(screen), [&](GameObject& object, const UiRect&, float) {
        if (BackTarget* target = object.GetComponent<BackTarget>(); target != nullptr && target->enabled()) {
            top = target;  // later in drawing order is on top
        }
    });
    if (top == nullptr) {
        return;
    }
    // The key counts as taken even when the target has no button or one that can't be pressed now.
    // Such a target swallows Back, and nothing beneath it closes.
    backTaken = true;
    Button* button = top->button;
    if (button != nullptr && button->isActiveAndEnabled() && button->interactable) {
        selected = &button->gameObject();
        Click(*button);
    }
}

std::optional<glm::vec2> InterfaceSystem::ElementCentre(std::string_view path, const Screen& screen) const {
    glm::vec2 size = ScreenSize(screen);
    std::optional<glm::vec2> centre;
    Visit(size, [&](GameObject& object, const UiRect& rect, float) {
        // Visit can't be stopped early, so the check on `centre` keeps the first match when
        // several objects share a path. On a 1080 by 1920 screen a centre at (540, 1440) becomes
        // (0.5, 0.25), since y is flipped; ViewportCentre gives (0.5, 0.75) for the same element.
        if (!centre && object.Path() == path) {
            glm::vec2 c = rect.centre();
            centre = glm::vec2(c.x / size.x, 1.0f - c.y / size.y);
        }
    });
    return centre;
}

std::optional<glm::vec2> InterfaceSystem::ViewportCentre(const GameObject& element,
                                                         const Screen& screen) const {
    glm::vec2 size = ScreenSize(screen);
    std::optional<glm::vec2> centre;
    Visit(size, [&](GameObject& object, const UiRect& rect, float) {
        if (!centre && &object == &element) {
            centre = rect.centre() / size;
        }
    });
    return centre;
}

std::optional<std::pair<UiRect, float>> InterfaceSystem::ElementRect(const GameObject& element,
                                                                     const Screen& screen) const {
    return FindRect(element, ScreenSize(screen));
}

std::optional<std::pair<UiRect, float>> InterfaceSystem::FindRect(const GameObject& element,
                                                                  glm::vec2 screen) const {
    std::optional<std::pair<UiRect, float>> found;
    Visit(screen, [&](GameObject& object, const UiRect& rect, float scale) {
        if (!found && &object == &element) {
            found = std::make_pair(rect, scale);
        }
    });
    return found;
}

void InterfaceSystem::CancelPress() {
    if (pressedButton != nullptr) {
        pressedButton->pressed = false;
        pressedButton = nullptr;
    }
}

void InterfaceSystem::Dump(Trace& trace, const Screen& screen) const {
    glm::vec2 size = ScreenSize(screen);
    Visit(size, [&](GameObject& object, const UiRect& rect, float) {
        const Button* button = object.GetComponent<Button>();
        const Slider* slider = object.GetComponent<Slider>();
        if ((button == nullptr || !button->enabled()) && (slider == nullptr || !slider->enabled())) {
            return;
        }
        const Text* label = object.GetComponentInChildren<Text>();
        // Past the return above, a null button means there is an enabled slider, so reading it is
        // valid.
        bool interactable = button != nullptr ? button->interactable : slider->interactable;
        // The rectangle is left, top, width and height as fractions of the screen, with y from the
        // top. On 1080 by 1920, a minimum of (270, 960) and a size of 540 by 192 give 0.25, 0.4,
        // 0.5, 0.1. ReachesCentre walks the canvases again for each line emitted.
        trace.Emit("ui", {{"path", object.Path()},
                          {"covered", !ReachesCentre(object, size)},
                          {"text", label != nullptr ? label->text : std::string()},
                          {"rect",
                           {Round3(rect.min.x / size.x), Round3(1.0 - rect.max().y / size.y),
                            Round3(rect.size.x / size.x), Round3(rect.size.y / size.y)}},
                          {"interactable", interactable}});
    });
    // Where the keyboard's focus stands, and whether its ring shows.
    const GameObject* focused = navigator.Focused();
    trace.Emit("focus", {{"path", focused != nullptr ? focused->Path() : std::string()},
                         {"ring", navigator.RingTarget() != nullptr}});
}

}  // namespace rr
