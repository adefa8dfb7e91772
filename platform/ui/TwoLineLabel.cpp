#include "platform/ui/TwoLineLabel.h"

#include "platform/ui/Text.h"

namespace rr {

void TwoLineLabel::Start() {
    if (source != nullptr) {
        source->SetEnabled(false);
    }
    LateUpdate();
}

void TwoLineLabel::LateUpdate() {
    if (source == nullptr || first == nullptr || second == nullptr || source->text == shown) {
        return;
    }
    shown = source->text;
    std::size_t brk = shown.find('\n');
    // Spaces before the break would push the centred first line off centre.
    std::size_t end = brk == std::string::npos ? shown.size() : brk;
    while (end > 0 && shown[end - 1] == ' ') {
        --end;
    }
    first->text = shown.substr(0, end);
    second->text = brk == std::string::npos ? std::string() : shown.substr(brk + 1);
}

}  // namespace rr
