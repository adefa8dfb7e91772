#pragma once
// The environment of a windowed run of the game that a test starts: in a sanitizer build the leak
// checker stays on (it is what checks the windowed code), the libraries loaded at run time stay
// loaded so their leaks carry their names, and the suppression file names only system libraries'
// own leaks (tests/leaks/system-libraries.supp). In other builds: nothing.

#include <string>

namespace rr::test {

// Variable assignments to put before the command line, ending in a space (or empty).
std::string LeakCheckedEnvironment();

}  // namespace rr::test
