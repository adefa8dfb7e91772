#pragma once
// A marker for scene tools: the int argument of a button handler that carries it stands for a value
// of `enumType`, so a tool can offer that enumeration's names instead of bare numbers. It changes
// nothing at run time.

#include <typeindex>

namespace rr {

struct EnumActionAttribute {
    std::type_index enumType;
};

}  // namespace rr
