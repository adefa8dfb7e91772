#pragma once
// Boots the game from the command line and runs its frames until it quits.

#include "app/Options.h"

namespace rr {

class Application {
public:
    explicit Application(Options options) : options(std::move(options)) {}
    // The process exit code: 0 on a normal end, 2 for bad input (option, script).
    int Run();

private:
    Options options;
};

}  // namespace rr
