#pragma once
// The page's opener: an allowed http(s) address opens in a new tab, with no link back to the game's
// page (noopener). The checks (http and https only, one plain word) are UrlOpener's. The game's own
// folders live inside the page, so there is nothing to show of them.

#include "platform/services/UrlOpener.h"

namespace rr {

class WebUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool Launch(const std::string& target) override;
};

}  // namespace rr
