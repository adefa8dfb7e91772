#pragma once
// One entry of a localisation file: an interface text under its key.

#include <string>

namespace rr {

struct LocalizationItem {
    std::string key;
    std::string value;
};

}  // namespace rr
