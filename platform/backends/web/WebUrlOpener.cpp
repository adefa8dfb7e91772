// The page's opener (see WebUrlOpener.h).
#include "platform/backends/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, rr_page_open_address, (const char* address), { return Module.rr.openAddress(UTF8ToString(address)) ? 1 : 0; });
// clang-format on

namespace rr {

bool WebUrlOpener::Launch(const std::string& target) {
    // Folders are absolute paths; only addresses reach the browser.
    if (target.rfind("http://", 0) != 0 && target.rfind("https://", 0) != 0) {
        return false;
    }
    return rr_page_open_address(target.c_str()) != 0;
}

}  // namespace rr
