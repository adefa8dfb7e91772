/*
 * Turns the command line into options and runs the application on them; a parse error is printed
 * and exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
    // Starts at argv + 1 to leave out the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    rr::OptionsResult parsed = rr::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "rillrunner: " << parsed.error << "\n";
        return 2;
    }
    return rr::Application(std::move(parsed.options)).Run();
}
