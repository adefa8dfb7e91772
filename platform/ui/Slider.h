#pragma once
// A horizontal value between two bounds: its fill's right anchor follows the value and its handle
// sits at the value; dragging a press across it sets the value.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace rr {

class RectTransform;

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Event<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float v);
    float NormalizedValue() const;

protected:
    void OnDisable() override;

private:
    void Layout();
    float current = 0.0f;
};

}  // namespace rr
