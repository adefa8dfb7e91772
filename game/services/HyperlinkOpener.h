#pragma once
// Clickable links in a label. The label's links are areas of its rectangle (fractions of it, from
// the bottom left, as the scene lays out the linked words), each with its id, the target address.
// A click on the label (a Button on the same object) opens the link under the pointer through the
// URL opener, which takes web addresses only; a click on the label's plain text opens nothing.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class Text;

struct TextLink {
    std::string id;
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};

class HyperlinkOpener : public Behaviour {
public:
    Text* text = nullptr;
    std::vector<TextLink> links;

    // The id of the link at a screen point (pixels, y up); empty when there is none.
    std::string LinkAt(glm::vec2 screenPoint) const;
    void OnPointerClick();

protected:
    void Awake() override;
};

}  // namespace rr
