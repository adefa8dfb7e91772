#pragma once
// What the game-services screens drawn with the game's art have in common: one panel, traced when it
// opens and closes, redrawn when the language changes while it is shown.

#include "platform/engine/Behaviour.h"

namespace rr {

class ServicesPanel : public Behaviour {
public:
    // Scene reference.
    GameObject* panel = nullptr;

    void Close();

protected:
    // `traceName` names the panel in the trace.
    explicit ServicesPanel(const char* traceName) : traceName(traceName) {}

    void OnEnable() override;
    void OnDisable() override;

    // Shows the panel and draws it with what the screen holds now.
    void ShowPanel();
    bool PanelShown() const;

    virtual void Refresh() = 0;

private:
    const char* traceName;
};

}  // namespace rr
