/*
 * Puts up a top-of-screen banner with an empty text line and hands both to the component that
 * drives them.
 */
#include "content/scenes/SaveProblemPanel.h"

#include "content/scenes/UiBuilder.h"
#include "game/progress/SaveProblemNotice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

void BuildSaveProblemNotice(Scene& scene) {
    GameObject& canvas = scene.CreateObject("SaveNoticeCanvas");
    // The 50 leaves room for canvases between the alert layer and this one.
    canvas.AddComponent<Canvas>().sortingOrder = ui::kAlertLayer + 50;
    GameObject& banner = ui::Element(canvas, "SaveNotice", {0.5f, 0.9f}, {980.0f, 200.0f});
    // Presses go through to the game beneath: a run must not stop for it.
    ui::PanelImage(banner, ui::kCard).raycastTarget = false;
    Text& message = ui::PlainLabel(banner, "Text", "", {0.5f, 0.5f}, {900.0f, 160.0f}, 40, ui::kInk);
    message.bold = true;
    // Added to the canvas rather than the banner, so switching the banner off leaves this
    // component active.
    auto& notice = canvas.AddComponent<SaveProblemNotice>();
    notice.banner = &banner;
    notice.messageText = &message;
}

}  // namespace rr
