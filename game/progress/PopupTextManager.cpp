#include "game/progress/PopupTextManager.h"

#include "platform/animation/Animator.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace rr {

void PopupTextManager::SetText(const std::string& text, bool isHighScore, bool playAnimation) {
    if (popupText != nullptr) {
        popupText->text = text;
    }
    if (playAnimation && popupAnimation != nullptr) {
        popupAnimation->Play(Animator::StringToHash("PopupTextAnimation"), 0.0f);
    }
    if (popupText != nullptr) {
        // The colour tells the kind of score; a text changed in place keeps where its fade has got to.
        glm::vec4 color = isHighScore ? highScoreColor : normalColor;
        if (!playAnimation) {
            color.a = popupText->color.a;
        }
        popupText->color = color;
    }
    if (shadow != nullptr) {
        shadow->SetEnabled(isHighScore);
    }
    if (outline != nullptr) {
        outline->SetEnabled(isHighScore);
    }
}

}  // namespace rr
