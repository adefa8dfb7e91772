#pragma once
// The contents of one localisation file: its "items", in file order.

#include <vector>

#include "game/localization/LocalizationItem.h"

namespace rr {

struct LocalizationData {
    std::vector<LocalizationItem> items;
};

}  // namespace rr
