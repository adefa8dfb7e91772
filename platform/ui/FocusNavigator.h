#pragma once
// The keyboard's and the gamepad's way through the interface. One button holds the focus; the arrow
// keys move it to the nearest button that way, Tab and Shift+Tab to the next and previous one in
// drawing order (wrapping), and Confirm presses it. The focus stays within the topmost layer that
// answers the back key (the panel or alert Back would close), among buttons that take presses and
// that nothing covers. It starts on the layer's FocusStart button; leaving a panel brings it back
// to where it stood on the layer beneath. A button with a KeyShortcut answers its key instead. The
// ring that shows the focus appears with the first key and goes at the next press of a pointer, so
// a touch player never sees it.

#include <vector>

#include <glm/glm.hpp>

namespace rr {

class Button;
class GameObject;
class Input;
class InterfaceSystem;

class FocusNavigator {
public:
    FocusNavigator() {
        candidates.reserve(64);
        shortcuts.reserve(8);
        remembered.reserve(16);
    }

    // Reads the frame's navigation keys. `lateralKeysFree` is false while a run claims Left and
    // Right for its lanes; with no panel over the run the keys then leave the focus alone and the
    // ring hides. Returns the button that Confirm (or a KeyShortcut) presses this frame, if any.
    Button* Update(const InterfaceSystem& ui, const Input& input, glm::vec2 screen, bool lateralKeysFree);
    // A pointer pressed `pressed` (or nothing that takes a press): the ring hides, the focus follows.
    void PointerPressed(GameObject* pressed);
    // The element is going away; nothing keeps pointing at it.
    void Forget(const GameObject& element);

    GameObject* Focused() const { return focused; }
    // The focused element while the ring shows, else none.
    GameObject* RingTarget() const { return shown ? focused : nullptr; }

private:
    struct Candidate {
        Button* button = nullptr;
        glm::vec2 centre{0.0f};
    };
    struct Remembered {
        const GameObject* scope = nullptr;
        GameObject* focus = nullptr;
    };

    void Collect(const InterfaceSystem& ui, glm::vec2 screen);
    const Candidate* Find(const GameObject* object) const;
    const Candidate* Start(glm::vec2 screen) const;
    const Candidate* Toward(const Candidate& from, glm::vec2 direction) const;
    const Candidate* Stepped(const Candidate& from, int step) const;
    void Remember(const GameObject* scopeRoot, GameObject* focus);

    std::vector<Candidate> candidates;  // in drawing order
    std::vector<Button*> shortcuts;     // the buttons that answer a key of their own (KeyShortcut)
    std::vector<Remembered> remembered;
    // The layer the focus is confined to (none: the whole screen). Like the remembered ones, only
    // ever compared: a closed layer stays here until the next look finds another on top.
    const GameObject* scope = nullptr;
    GameObject* focused = nullptr;
    bool shown = false;
    bool startFollowing = false;  // the focus was placed by the start rule, not moved by the player
};

}  // namespace rr
