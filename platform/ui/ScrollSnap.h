#pragma once
// A horizontal row of equal panels that snaps one of them into the centre of its element: drag it,
// flick it, or move it to a panel by code. Transition effects set a property of each panel from its
// distance to the centre. It tells when the user starts moving it and when a panel has settled.

#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Curve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"

namespace rr {

class ScrollSnap : public Behaviour {
public:
    struct TransitionEffect {
        AnimatedProperty property = AnimatedProperty::ScaleX;  // ScaleX or ScaleY of the panel
        Curve curve;                                           // displacement → value
        float minValue = 0.0f;
        float maxValue = 1.0f;
    };

    glm::vec2 panelSize{300.0f, 300.0f};  // reference pixels; panels stand side by side
    std::vector<TransitionEffect> transitionEffects;
    float snapSpeed = 12.0f;      // how fast the row glides to its panel (per second)
    float dragThreshold = 20.0f;  // reference pixels of travel before a press becomes a drag
    bool horizontalDragging = true;
    Event<> onSelectionChangeStart;
    Event<> onPanelSelected;

    // Clones `build` as panel `position` (appended); returns it.
    GameObject& AddPanel(const Template& build);
    const std::vector<GameObject*>& Panels() const { return panels; }
    int CurrentPanel() const { return current; }
    void GoToPanel(int index);
    // At once, without gliding (a settle notice follows all the same).
    void JumpToPanel(int index);
    // How far a panel stands from the centre, reference pixels (x to the right).
    glm::vec2 Displacement(int index) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Layout();
    int Nearest() const;

    GameObject* content = nullptr;
    std::vector<GameObject*> panels;
    float offset = 0.0f;  // the row's shift, reference pixels
    int current = 0;
    int target = 0;
    bool moving = false;
    bool pressed = false;
    bool dragging = false;
    float pressX = 0.0f;
    float pressOffset = 0.0f;
    float pressScale = 1.0f;  // screen pixels per reference pixel where the press began
};

}  // namespace rr
