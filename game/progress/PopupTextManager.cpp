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
        // The animation owns the alpha; the colour is the kind of score.
        float alpha = popupText->color.a;
        popupText->color = isHighScore ? highScoreColor : normalColor;
        popupText->color.a = playAnimation ? popupText->color.a : alpha;
    }
    if (shadow != nullptr) {
        shadow->SetEnabled(isHighScore);
    }
    if (outline != nullptr) {
        outline->SetEnabled(isHighScore);
    }
}

}  // namespace rr
