/*
 * Lays panels out in a row that is dragged sideways and settles on one of them. A single offset,
 * in reference pixels, places the whole row: panel i is centred when offset is -i times the panel
 * width. Update turns a press into a drag, picks a target on release and eases the offset towards
 * it, while Layout writes the offset into the panels' positions and scales. Awake must have run
 * before panels are added, since it makes their parent.
 */
#include "platform/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void ScrollSnap::Awake() {
    content = &gameObject().CreateChild("Content");
    content->AddComponent<RectTransform>().Stretch();
    panels.reserve(16);
}

GameObject& ScrollSnap::AddPanel(const Template& build) {
    GameObject& panel = engine().Instantiate(build, content);
    // Layout uses each panel's RectTransform without a test, so every panel gets one here.
    if (panel.GetComponent<RectTransform>() == nullptr) {
        panel.AddComponent<RectTransform>();
    }
    panels.push_back(&panel);
    Layout();
    return panel;
}

void ScrollSnap::GoToPanel(int index) {
    if (panels.empty()) {
        return;
    }
    target = std::clamp(index, 0, static_cast<int>(panels.size()) - 1);
    moving = true;
}

// The row is placed at once, but moving stays set, so the next Update without a drag settles it,
// sets current and raises onPanelSelected.
void ScrollSnap::JumpToPanel(int index) {
    GoToPanel(index);
    offset = -static_cast<float>(target) * panelSize.x;
    Layout();
}

glm::vec2 ScrollSnap::Displacement(int index) const {
    return {static_cast<float>(index) * panelSize.x + offset, 0.0f};
}

int ScrollSnap::Nearest() const {
    if (panels.empty()) {
        return 0;
    }
    // With panels 400 wide, an offset of -500 gives 1.25 and so panel 1. The clamp covers a row
    // dragged past either end. The panel width must not be zero.
    int nearest = static_cast<int>(std::lround(-offset / panelSize.x));
    return std::clamp(nearest, 0, static_cast<int>(panels.size()) - 1);
}

void ScrollSnap::Update() {
    const Input& input = engine().input;
    glm::vec2 pointer = input.mousePosition();
    // Where the row is on screen matters only while a press is on it.
    if (input.GetMouseButtonDown(0) && horizontalDragging) {
        auto area = engine().ui.ElementRect(gameObject(), engine().screen);
        // A panel drawn over the row takes the press, so a drag on it never scrolls the row.
        if (area && area->first.Contains(pointer) && engine().ui.Reaches(pointer, gameObject())) {
            pressed = true;
            pressX = pointer.x;
            pressOffset = offset;
            pressScale = area->second;
        }
    }
    if (pressed && input.GetMouseButton(0)) {
        // Screen pixels become reference pixels: 30 pixels at a scale of 1.5 move the row by 20.
        float dx = (pointer.x - pressX) / pressScale;
        if (!dragging && std::fabs(dx) > dragThreshold && horizontalDragging) {
            dragging = true;
            engine().ui.CancelPress();  // the press has become a scroll, not a tap
            onSelectionChangeStart.Raise();
        }
        if (dragging) {
            // Measured from where the press began rather than added up frame by frame, so no error
            // builds up.
            offset = pressOffset + dx;
        }
    }
    if (pressed && !input.GetMouseButton(0)) {
        pressed = false;
        if (dragging) {
            dragging = false;
            float dx = offset - pressOffset;
            int from = static_cast<int>(std::lround(-pressOffset / panelSize.x));
            int to = Nearest();
            // A flick of a quarter panel goes on to the next one.
            if (to == from && std::fabs(dx) > panelSize.x * 0.25f) {
                // With panels 400 wide, a drag of -120 from panel 1 rounds back to 1 but is past
                // 100, so it goes on to panel 2. GoToPanel clamps the result at the ends.
                to = from + (dx < 0.0f ? 1 : -1);
            }
            GoToPanel(to);
        }
    }
    if (!dragging && moving) {
        float goal = -static_cast<float>(target) * panelSize.x;
        // Unscaled time keeps the row moving while the game clock stands, and the cap of 1 stops a
        // long frame from overshooting the goal.
        float step = std::min(1.0f, engine().time.UnscaledDeltaTime() * snapSpeed);
        offset += (goal - offset) * step;
        // Each step covers only a share of what is left, so the last half pixel is closed by hand.
        // The event comes last, when the row is at rest, and a handler may already choose a new
        // target.
        if (std::fabs(goal - offset) < 0.5f) {
            offset = goal;
            moving = false;
            current = target;
            Layout();
            onPanelSelected.Raise();
            return;
        }
    }
    if (dragging || moving) {
        current = Nearest();
        Layout();  // a row at rest keeps its layout
    }
}

void ScrollSnap::Layout() {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* rect = panels[i]->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = panelSize;
        float dx = Displacement(static_cast<int>(i)).x;
        rect->anchoredPosition = {dx, 0.0f};
        glm::vec3& scaleOf = panels[i]->transform().localScale;
        for (const TransitionEffect& effect : transitionEffects) {
            // Effects depend on the panel's distance from the centre, which is 0 for the centred
            // one, and the curve's value is held within the effect's limits.
            float value = std::clamp(effect.curve.Evaluate(dx), effect.minValue, effect.maxValue);
            if (effect.property == AnimatedProperty::ScaleX) {
                scaleOf.x = value;
            } else if (effect.property == AnimatedProperty::ScaleY) {
                scaleOf.y = value;
            }
        }
    }
}

}  // namespace rr
