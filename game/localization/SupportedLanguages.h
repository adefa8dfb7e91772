#pragma once
// The languages the interface is offered in, in the order the language list shows them.

#include <algorithm>
#include <array>

#include "platform/device/SystemLanguage.h"

namespace rr {

struct SupportedLanguages {
    static constexpr std::array<SystemLanguage, 11> list = {
        SystemLanguage::ChineseSimplified,
        SystemLanguage::Danish,
        SystemLanguage::English,
        SystemLanguage::French,
        SystemLanguage::German,
        SystemLanguage::Italian,
        SystemLanguage::Japanese,
        SystemLanguage::Korean,
        SystemLanguage::Portuguese,
        SystemLanguage::Russian,
        SystemLanguage::Spanish,
    };

    static bool Contains(SystemLanguage language) {
        return std::find(list.begin(), list.end(), language) != list.end();
    }
};

}  // namespace rr
