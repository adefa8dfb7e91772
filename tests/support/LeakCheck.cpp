#include "tests/support/LeakCheck.h"

namespace rr::test {

std::string LeakCheckedEnvironment() {
#ifdef RR_KEEP_MODULES_LOADED
    // The preloaded library comes before the sanitizer's runtime; it defines dlclose alone, so the
    // runtime's order check is switched off for it, keeping whatever else ASAN_OPTIONS says.
    return std::string("LD_PRELOAD=") + RR_KEEP_MODULES_LOADED +
           " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\""
           " LSAN_OPTIONS=\"${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=" RR_SOURCE_DIR
           "/tests/leaks/system-libraries.supp:print_suppressions=0\" ";
#else
    return {};
#endif
}

}  // namespace rr::test
