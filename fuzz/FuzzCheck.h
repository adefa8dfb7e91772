#pragma once
// What the fuzz targets share: a broken promise aborts, so the fuzzer keeps the input that broke it;
// and the input seen as text.

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace rr::fuzz {

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace rr::fuzz
