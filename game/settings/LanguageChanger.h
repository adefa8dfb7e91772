#pragma once
// Relabels a chosen set of labels after every language load: each label that carries a
// LocalizedText shows that key's text in the new language; the other labels are left alone.

#include <vector>

#include "platform/engine/Behaviour.h"

namespace rr {

class Text;

class LanguageChanger : public Behaviour {
public:
    std::vector<Text*> texts;

    void ChangeText();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rr
