#pragma once
// Draws a text of two lines as two labels, so each line has a size of its own (a price over its
// word): `first` shows `source` up to its first line break (spaces before it left out), `second`
// the rest. The source stays the
// text its owner writes and reads; it is switched off so only the two lines are drawn. They are
// copied when the source changes, not every frame. A source without a break shows whole in `first`.

#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class Text;

class TwoLineLabel : public Behaviour {
public:
    Text* source = nullptr;
    Text* first = nullptr;
    Text* second = nullptr;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::string shown;
};

}  // namespace rr
