/*
 * Returns the version text that the build supplies as RR_VERSION.
 */
#include "app/Version.h"

namespace rr {

const char* GameVersion() {
    return RR_VERSION;
}

}  // namespace rr
