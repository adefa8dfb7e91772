#pragma once
// The credits' linked names: each label opens the page that settings.json gives under its name
// ("links.credits"), through the URL opener. A name without a usable address stays plain text.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace rr {

class HyperlinkOpener;

struct CreditLink {
    HyperlinkOpener* opener = nullptr;
    std::string name;  // its key in links.credits
};

class CreditsLinks : public Behaviour {
public:
    std::vector<CreditLink> labels;

protected:
    void Start() override;
};

}  // namespace rr
