// Preloaded into the windowed runs of the tests in a sanitizer build. A library the game's
// libraries load while it runs (the GL driver) is unloaded again before the leak checker looks, and
// its allocations then show as "<unknown module>", which no suppression can tell from the game's
// own. Kept loaded, each is reported under its name, and what it still holds stays reachable.
#include <dlfcn.h>

extern "C" int dlclose(void*) {
    return 0;
}
