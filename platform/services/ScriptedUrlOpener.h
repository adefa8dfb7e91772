#pragma once
// The opener for headless runs and tests: the same checks as the desktop's, then it only records
// what would have been opened. Nothing outside the process starts.

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace rr {

class ScriptedUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

    // Every allowed address and folder, in the order asked.
    const std::vector<std::string>& Opened() const { return opened; }

protected:
    bool Launch(const std::string& target) override {
        opened.push_back(target);
        return true;
    }

private:
    std::vector<std::string> opened;
};

}  // namespace rr
