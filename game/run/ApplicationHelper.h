#pragma once
// Names the build's platform for the asset package folder. Every build reads the packages from the
// folder the phone build uses, so the package layout is the same everywhere.

#include <string>

#include "game/run/TargetPlatform.h"

namespace rr {

struct ApplicationHelper {
    static constexpr TargetPlatform platform = TargetPlatform::Android;

    static std::string Platform() {
        switch (platform) {
            case TargetPlatform::Android:
                return "Android";
            case TargetPlatform::iOS:
                return "iOS";
            case TargetPlatform::Other:
                return "Other";
        }
        return "Other";
    }
};

}  // namespace rr
