#pragma once
// Sits on a label and shows the current language's text for its key: once at start, again after
// every language load while it is enabled, and when it is switched back on (a language may have
// changed while it was hidden).

#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class Text;

class LocalizedText : public Behaviour {
public:
    std::string key;
    // The label's text element; the one on this object unless the scene sets another.
    Text* text = nullptr;

    void LoadData();
    const std::string& GetKey() const { return key; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool hasStarted = false;
};

}  // namespace rr
