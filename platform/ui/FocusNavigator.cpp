#include "platform/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusStart.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/KeyShortcut.h"

namespace rr {

namespace {

bool Within(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

// A layer that the back key answers on: the panels and alerts, each a canvas of its own.
bool IsFocusLayer(const GameObject& object) {
    const Canvas* layer = object.GetComponent<Canvas>();
    const BackTarget* back = object.GetComponent<BackTarget>();
    return layer != nullptr && layer->enabled() && back != nullptr && back->enabled();
}

}  // namespace

void FocusNavigator::Collect(const InterfaceSystem& ui, glm::vec2 screen) {
    candidates.clear();
    shortcuts.clear();
    const GameObject* top = nullptr;
    ui.Visit(screen, [&](GameObject& object, const UiRect&, float) {
        if (IsFocusLayer(object)) {
            top = &object;  // later in drawing order is on top
        }
    });
    ui.Visit(screen, [&](GameObject& object, const UiRect& rect, float) {
        Button* button = object.GetComponent<Button>();
        if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable) {
            return;
        }
        glm::vec2 centre = rect.centre();
        bool onScreen = centre.x >= 0.0f && centre.y >= 0.0f && centre.x <= screen.x && centre.y <= screen.y;
        if ((top == nullptr || Within(object, *top)) && onScreen && ui.Reaches(centre, object)) {
            if (object.GetComponent<KeyShortcut>() != nullptr) {
                shortcuts.push_back(button);
            } else {
                candidates.push_back(Candidate{button, centre});
            }
        }
    });
    if (top != scope) {
        Remember(scope, focused);
        scope = top;
        for (const Remembered& entry : remembered) {
            if (entry.scope == scope && Find(entry.focus) != nullptr) {
                focused = entry.focus;
                startFollowing = false;
            }
        }
    }
}

const FocusNavigator::Candidate* FocusNavigator::Find(const GameObject* object) const {
    for (const Candidate& candidate : candidates) {
        if (object != nullptr && &candidate.button->gameObject() == object) {
            return &candidate;
        }
    }
    return nullptr;
}

const FocusNavigator::Candidate* FocusNavigator::Start(glm::vec2 screen) const {
    const Candidate* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates) {
        if (candidate.button->gameObject().GetComponent<FocusStart>() == nullptr) {
            continue;
        }
        float distance = glm::length(candidate.centre - screen * 0.5f);
        if (distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    if (best == nullptr && !candidates.empty()) {
        best = &candidates.front();
    }
    return best;
}

const FocusNavigator::Candidate* FocusNavigator::Toward(const Candidate& from, glm::vec2 direction) const {
    // The nearest button on that side, a sideways step counting twice a straight one, so Down from
    // the end of a row goes to the row beneath rather than across.
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates) {
        glm::vec2 offset = candidate.centre - from.centre;
        float along = glm::dot(offset, direction);
        if (&candidate == &from || along <= 1.0f) {
            continue;
        }
        float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        float score = along + 2.0f * across;
        if (score < bestScore) {
            best = &candidate;
            bestScore = score;
        }
    }
    return best;
}

const FocusNavigator::Candidate* FocusNavigator::Stepped(const Candidate& from, int step) const {
    auto count = static_cast<long>(candidates.size());
    long index = &from - candidates.data();
    return &candidates[static_cast<std::size_t>((index + step + count) % count)];
}

void FocusNavigator::Remember(const GameObject* scopeRoot, GameObject* focus) {
    if (focus == nullptr) {
        return;
    }
    for (Remembered& entry : remembered) {
        if (entry.scope == scopeRoot) {
            entry.focus = focus;
            return;
        }
    }
    if (remembered.size() == remembered.capacity()) {
        remembered.erase(remembered.begin());  // the oldest goes; never grows past its reserve
    }
    remembered.push_back(Remembered{scopeRoot, focus});
}

Button* FocusNavigator::Update(const InterfaceSystem& ui, const Input& input, glm::vec2 screen,
                               bool lateralKeysFree) {
    bool up = input.GetKeyDown(Key::Up);
    bool down = input.GetKeyDown(Key::Down);
    bool left = input.GetKeyDown(Key::Left);
    bool right = input.GetKeyDown(Key::Right);
    bool next = input.GetKeyDown(Key::Next);
    bool previous = input.GetKeyDown(Key::Previous);
    bool confirm = input.GetKeyDown(Key::Confirm);
    if (!shown && !(up || down || left || right || next || previous || confirm)) {
        return nullptr;
    }
    Collect(ui, screen);
    for (Button* button : shortcuts) {
        if (input.GetKeyDown(button->gameObject().GetComponent<KeyShortcut>()->key)) {
            return button;
        }
    }
    // Over a run with no panel open the arrows are the lanes' and no ring shows; Confirm still
    // presses what it would (the pause button).
    if (!lateralKeysFree && scope == nullptr) {
        up = down = left = right = next = previous = false;
        shown = false;
    }
    const Candidate* current = Find(focused);
    bool placed = current == nullptr;
    // Until the player moves it, a focus the navigator placed keeps to the start rule, so a screen
    // that is still settling (a fade, a gliding carousel) ends with the focus where it belongs.
    if (placed || (startFollowing && shown)) {
        current = Start(screen);
        focused = current != nullptr ? &current->button->gameObject() : nullptr;
        startFollowing = true;
    }
    if (!(up || down || left || right || next || previous || confirm)) {
        return nullptr;
    }
    bool wasShown = shown;
    shown = true;
    startFollowing = false;
    if (current == nullptr) {
        return nullptr;
    }
    if (confirm) {
        return current->button;
    }
    if (!wasShown || placed) {
        return nullptr;  // the first key only shows where the focus stands
    }
    const Candidate* to = next       ? Stepped(*current, 1)
                          : previous ? Stepped(*current, -1)
                          : up       ? Toward(*current, {0.0f, 1.0f})
                          : down     ? Toward(*current, {0.0f, -1.0f})
                          : left     ? Toward(*current, {-1.0f, 0.0f})
                                     : Toward(*current, {1.0f, 0.0f});
    if (to != nullptr) {
        focused = &to->button->gameObject();
    }
    return nullptr;
}

void FocusNavigator::PointerPressed(GameObject* pressed) {
    shown = false;
    if (pressed != nullptr) {
        focused = pressed;
        startFollowing = false;
    }
}

void FocusNavigator::Forget(const GameObject& element) {
    if (focused == &element) {
        focused = nullptr;
    }
    // A remembered focus stays: the gear hides while its panel is open and is back when it closes.
    // Remembered elements are only ever compared with live ones, never followed.
    std::erase_if(remembered, [&](const Remembered& entry) { return entry.scope == &element; });
}

}  // namespace rr
