/*
 * Builds a closed reminder card with a fixed heading and two empty labels, and hands the panel and
 * labels to a MissedReminderAlert, which the OK button calls for the next reminder.
 */
#include "content/scenes/MissedReminderPanel.h"

#include "content/scenes/UiBuilder.h"
#include "game/services/MissedReminderAlert.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rr {

void BuildMissedReminderAlert(GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& panel = ui::AlertPanel(canvas, "MissedReminderAlert", {860.0f, 620.0f}, card);
    // Sits on the canvas and not on the panel, so switching the panel off below does not
    // deactivate this component too.
    auto& alert = canvas.AddComponent<MissedReminderAlert>();
    alert.panel = &panel;
    ui::KeyLabel(*card, "Heading", "notify_missed_title", {0.5f, 0.87f}, {800.0f, 80.0f}, 42, ui::kWater);
    alert.titleText = &ui::PlainLabel(*card, "Title", "", {0.5f, 0.7f}, {800.0f, 110.0f}, 62, ui::kInk);
    alert.titleText->bold = true;
    alert.messageText = &ui::PlainLabel(*card, "Text", "", {0.5f, 0.47f}, {780.0f, 180.0f}, 44, ui::kInk);
    Button& ok = ui::KeyButton(*card, "OkButton", "ok", {0.5f, 0.15f}, {360.0f, 120.0f}, ui::kAccept);
    ok.onClick.Add([&alert] { alert.ShowNext(); });
    ui::BackPresses(panel, ok);
    panel.SetActive(false);
}

}  // namespace rr
